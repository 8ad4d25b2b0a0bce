#!/usr/bin/env python3
"""Draws the selectable profile pictures: eight people, head and shoulders on a coloured disc,
each with their own skin, hair and shirt. Run from the repository root; writes
assets/avatars/<n>.svg."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "ui_kit", "tools"))
from quor_art import INK, WHITE, Svg, circle, darker, ellipse, lighter, path, rect

SKIN = ["#F6D2B0", "#E8B48A", "#C98B5E", "#8D5A3B", "#F2C9A0", "#B97A50", "#FFE0C2", "#6E4330"]
PEOPLE = [  # background, skin, hair colour, hair style, shirt
    ("#3F6FD8", 0, "#3B2A1E", "short", "#F5B82E"),
    ("#2FA84F", 3, "#1A1A1A", "curly", "#FFFFFF"),
    ("#D64545", 4, "#E0A23A", "long", "#3F6FD8"),
    ("#9B59B6", 1, "#5A3A22", "bun", "#FFD6A0"),
    ("#1ABC9C", 6, "#C0392B", "spiky", "#34495E"),
    ("#E67E22", 5, "#2C1E14", "cap", "#F4F6FF"),
    ("#EC407A", 2, "#1A1A1A", "ponytail", "#2FA84F"),
    ("#34495E", 7, "#B0B0B0", "beard", "#F5B82E"),
]


def hair_back(s, style, colour):
    if style == "long":
        s.add(path("M68 96 C64 150 70 178 82 192 L174 192 C186 178 192 150 188 96 Z", s.shade(colour, 0.2, 0.2), 5))
    if style == "ponytail":
        s.add(path("M176 92 C206 100 212 148 196 176 C190 150 184 128 170 114 Z", s.shade(colour, 0.2, 0.2), 5))
    if style == "bun":
        s.add(circle(128, 50, 26, s.shade(colour, 0.25, 0.2), 5))


def hair_front(s, style, colour):
    fill = s.shade(colour, 0.25, 0.2)
    if style in ("short", "long", "ponytail", "bun"):
        s.add(path("M80 108 C76 66 100 50 128 50 C156 50 180 66 176 108 C166 90 150 80 128 80 C108 80 92 90 80 108 Z",
                   fill, 5))
    elif style == "curly":
        for x, y, r in ((92, 80, 20), (112, 64, 22), (138, 62, 22), (162, 78, 20), (174, 100, 14), (82, 100, 14)):
            s.add(circle(x, y, r, fill, 5))
    elif style == "spiky":
        s.add(path("M80 106 L78 70 L96 80 L100 50 L118 72 L130 44 L142 72 L160 52 L162 80 L180 70 L176 106 "
                   "C164 90 148 84 128 84 C108 84 92 90 80 106 Z", fill, 5))
    elif style == "cap":
        s.add(path("M78 100 C76 64 100 48 128 48 C156 48 180 64 178 100 Z", s.shade("#D64545", 0.25, 0.2), 5))
        s.add(path("M128 94 L196 94 C200 94 200 104 194 106 L128 106 Z", s.shade("#D64545", 0.1, 0.3), 5))
    elif style == "beard":
        s.add(path("M84 98 C82 70 102 58 128 58 C154 58 174 70 172 98 C162 86 146 82 128 82 C110 82 94 86 84 98 Z",
                   fill, 5))


def face(s, skin, style, hair):
    s.add(ellipse(82, 118, 10, 14, skin, 5))
    s.add(ellipse(174, 118, 10, 14, skin, 5))
    s.add(ellipse(128, 112, 48, 56, s.shade(skin, 0.15, 0.12), 5))
    if style == "beard":
        s.add(path("M82 116 C84 160 104 172 128 172 C152 172 172 160 174 116 C166 140 150 146 128 146 "
                   "C106 146 90 140 82 116 Z", s.shade(hair, 0.25, 0.2), 5))
    for x in (110, 146):
        s.add(ellipse(x, 114, 6, 7.5, INK, 0))
        s.add(circle(x + 2, 111, 2, WHITE, 0))
    s.add(ellipse(96, 132, 8, 5, "#FF8A80", 0, 'fill-opacity="0.45"'))
    s.add(ellipse(160, 132, 8, 5, "#FF8A80", 0, 'fill-opacity="0.45"'))
    s.add(path("M114 140 C120 148 136 148 142 140", "none", 5))


def person(back, skin, hair, style, shirt):
    s = Svg(256, 256)
    s.add(circle(128, 128, 124, s.shade(back, 0.25, 0.25), 0))
    s.add(circle(128, 128, 110, lighter(back, 0.15), 0, 'fill-opacity="0.35"'))
    hair_back(s, style, hair)
    # Shoulders, cut by the disc's edge.
    s.add(path("M27 200 C40 176 84 166 128 166 C172 166 216 176 229 200 A124 124 0 0 1 27 200 Z",
               s.shade(shirt, 0.15, 0.25), 5))
    s.add(path("M106 168 L128 190 L150 168", "none", 5, darker(shirt, 0.4)))
    s.add(rect(114, 150, 28, 24, s.shade(skin, 0, 0.2), 8, 5))
    face(s, skin, style, hair)
    hair_front(s, style, hair)
    s.add(f'<circle cx="128" cy="128" r="124" fill="none" stroke="{INK}" stroke-width="6"/>')
    return s


def main():
    for n, (back, skin, hair, style, shirt) in enumerate(PEOPLE, start=1):
        person(back, SKIN[skin], hair, style, shirt).save(f"assets/avatars/{n}.svg")


if __name__ == "__main__":
    main()
