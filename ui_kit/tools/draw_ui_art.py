#!/usr/bin/env python3
"""Draws the app's shared pictures: the coin and its stack, the crown, the one icon set (close,
settings gear, back arrow, star), the social-network picture and the loading logo.
Run from the repository root; writes assets/UI/<name>.svg."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from quor_art import (ACCENT, INK, NEGATIVE, NEUTRAL, POSITIVE, SEATS, WHITE, Svg, circle, darker, ellipse, face,
                      group, lighter, line, path, polygon, rect, shadow)

OUT = "assets/UI"
GOLD = ACCENT
GOLD_EDGE = "#B7791F"


def q_mark(cx, cy, r, colour, width):
    """The coin's "Q": a ring with a tail, as strokes."""
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{colour}" stroke-width="{width}"/>'
            + line(cx + r * 0.35, cy + r * 0.35, cx + r * 1.05, cy + r * 1.05, colour, width))


def coin_parts(s, cx, cy, r):
    return [circle(cx, cy, r, s.glow(GOLD, 0.55, 0.12), r * 0.08),
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.74}" fill="none" stroke="{GOLD_EDGE}" stroke-width="{r * 0.07}"/>',
            q_mark(cx, cy - r * 0.04, r * 0.34, "#7A4E00", r * 0.13),
            path(f"M{cx - r * 0.55} {cy - r * 0.55} A{r * 0.78} {r * 0.78} 0 0 1 {cx + r * 0.2} {cy - r * 0.76}",
                 "none", r * 0.08, WHITE, 'stroke-opacity="0.7"')]


def coin():
    s = Svg(64, 64)
    for p in coin_parts(s, 32, 32, 28):
        s.add(p)
    return s


def coin_edge(s, cx, cy, rx, ry):
    """One coin lying flat, seen from the front: the rim below, the face on top."""
    s.add(ellipse(cx, cy + ry * 0.45, rx, ry, darker(GOLD, 0.25), 3))
    s.add(ellipse(cx, cy, rx, ry, s.glow(GOLD, 0.4), 3))
    s.add(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx * 0.7}" ry="{ry * 0.7}" fill="none" stroke="{GOLD_EDGE}" '
          f'stroke-width="2.5"/>')


def coin_stack():
    s = Svg(128, 128)
    s.add(shadow(64, 112, 50, 9))
    for i in range(5):
        coin_edge(s, 46, 100 - i * 11, 30, 11)
    for i in range(3):
        coin_edge(s, 86, 104 - i * 11, 26, 10)
    for p in coin_parts(s, 92, 40, 26):
        s.add(p)
    return s


def crown():
    s = Svg(128, 96)
    body = "M14 78 L8 26 L38 50 L64 12 L90 50 L120 26 L114 78 Z"
    s.add(path(body, s.shade(GOLD, 0.35, 0.2), 5))
    s.add(rect(12, 74, 104, 16, s.shade(GOLD_EDGE, 0.2, 0.2), 6, 5))
    for x, c in ((40, SEATS["red"]), (64, SEATS["blue"]), (88, SEATS["green"])):
        s.add(circle(x, 82, 5, s.glow(c), 2.5))
    for x, y in ((8, 26), (64, 12), (120, 26)):
        s.add(circle(x, y, 7, s.glow(WHITE, 0.1), 3.5))
    s.add(path("M30 66 L98 66", "none", 3, WHITE, 'stroke-opacity="0.45"'))
    return s


def round_button(s, colour):
    s.add(circle(32, 34, 28, darker(colour, 0.45), 0))
    s.add(circle(32, 31, 28, s.shade(colour, 0.3, 0.2), 4))


def close():
    s = Svg(64, 64)
    round_button(s, NEGATIVE)
    s.add(line(22, 21, 42, 41, WHITE, 7))
    s.add(line(42, 21, 22, 41, WHITE, 7))
    return s


def gear():
    s = Svg(64, 64)
    cx, cy, outer, inner = 32, 32, 26, 19
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4) - math.pi / 2
        r = outer if (i % 4) in (1, 2) else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    s.add(polygon(pts, s.shade("#E8EEFF", 0.1, 0.25), 4))
    s.add(circle(cx, cy, 8, NEUTRAL, 4))
    return s


def back():
    s = Svg(64, 64)
    round_button(s, NEUTRAL)
    s.add(path("M36 18 L22 31 L36 44", "none", 7, WHITE))
    s.add(line(23, 31, 44, 31, WHITE, 7))
    return s


def star(on):
    s = Svg(64, 64)
    pts = []
    for i in range(10):
        a = -math.pi / 2 + math.pi * i / 5
        r = 28 if i % 2 == 0 else 12.5
        pts.append((32 + r * math.cos(a), 34 + r * math.sin(a)))
    colour = GOLD if on else "#31457F"
    s.add(polygon(pts, s.shade(colour, 0.3, 0.2), 4))
    return s


def social_picture():
    """The social network's own picture: a blue badge with a white person."""
    s = Svg(128, 128)
    s.add(rect(4, 4, 120, 120, s.shade("#3B5998", 0.2, 0.25), 28))
    s.add(circle(64, 50, 20, s.shade(WHITE, 0, 0.12), 0))
    s.add(path("M26 110 C28 84 44 76 64 76 C84 76 100 84 102 110 Z", s.shade(WHITE, 0, 0.12), 0))
    s.add(rect(4, 4, 120, 120, "none", 28))
    return s


def logo():
    """The loading screen's mark: a die and a pawn on a gold ring, the name in tiles below."""
    s = Svg(256, 256)
    s.add(circle(128, 110, 92, s.shade("#24396F", 0.15, 0.3), 6))
    s.add(f'<circle cx="128" cy="110" r="80" fill="none" stroke="{GOLD}" stroke-width="8"/>')
    # A die tilted to the left.
    die = [rect(60, 70, 70, 70, s.shade(WHITE, 0, 0.15), 16)]
    for dx, dy in ((-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)):
        die.append(circle(95 + dx * 18, 105 + dy * 18, 6.5, INK, 0))
    s.add(group(die, "rotate(-14 95 105)"))
    # A red pawn on the right.
    s.add(shadow(168, 156, 26, 7))
    s.add(path("M146 156 C146 138 158 130 158 118 L178 118 C178 130 190 138 190 156 Z", s.shade(SEATS["red"]), 5))
    s.add(circle(168, 104, 17, s.glow(SEATS["red"]), 5))
    # Four coloured tiles under the ring.
    for i, c in enumerate(("red", "green", "yellow", "blue")):
        s.add(rect(72 + i * 30, 214, 22, 22, s.shade(SEATS[c]), 6, 3.5))
    return s


def nav(kind):
    """The lobby footer's tab icons, gold on the navy bar."""
    s = Svg(64, 64)
    fill = s.shade(ACCENT, 0.3, 0.2)
    if kind == "games":
        for i in range(2):
            for j in range(2):
                s.add(rect(8 + i * 26, 8 + j * 26, 22, 22, fill, 6, 3.5))
    elif kind == "rate":
        pts = []
        for i in range(10):
            a = -math.pi / 2 + math.pi * i / 5
            r = 28 if i % 2 == 0 else 12.5
            pts.append((32 + r * math.cos(a), 34 + r * math.sin(a)))
        s.add(polygon(pts, fill, 3.5))
    elif kind == "profile":
        s.add(circle(32, 22, 13, fill, 3.5))
        s.add(path("M8 58 C10 42 20 37 32 37 C44 37 54 42 56 58 Z", fill, 3.5))
    elif kind == "share":
        for x, y in ((16, 32), (48, 14), (48, 50)):
            s.add(circle(x, y, 9, fill, 3.5))
        s.add(line(22, 28, 41, 18, ACCENT, 5))
        s.add(line(22, 36, 41, 46, ACCENT, 5))
    elif kind == "chat":
        s.add(path("M8 14 C8 10 10 8 14 8 L50 8 C54 8 56 10 56 14 L56 40 C56 44 54 46 50 46 L26 46 L14 56 L16 46 "
                   "L14 46 C10 46 8 44 8 40 Z", fill, 3.5))
        for x in (20, 32, 44):
            s.add(circle(x, 27, 4, INK, 0))
    return s


def tick():
    s = Svg(64, 64)
    round_button(s, POSITIVE)
    s.add(path("M19 32 L28 41 L45 22", "none", 7, WHITE))
    return s


def pencil():
    s = Svg(64, 64)
    round_button(s, NEUTRAL)
    s.add(group([rect(14, 26, 30, 10, s.shade(ACCENT), 2, 3), polygon([(44, 26), (54, 31), (44, 36)], "#F4F6FF", 3),
                 rect(10, 26, 6, 10, NEGATIVE, 2, 3)], "rotate(-40 32 31)"))
    return s


def rate_face(mood):
    s = Svg(128, 128)
    face(s, mood)
    return s


def play():
    s = Svg(64, 64)
    s.add(path("M20 12 L52 32 L20 52 Z", s.shade(WHITE, 0, 0.15), 4))
    return s


def wheel_pointer():
    """The spin wheel's pointer: a gold drop pointing down with a jewel."""
    s = Svg(60, 80)
    s.add(path("M30 76 C22 60 6 44 6 28 C6 14 16 4 30 4 C44 4 54 14 54 28 C54 44 38 60 30 76 Z",
               s.shade(GOLD, 0.35, 0.2), 4))
    s.add(circle(30, 28, 10, s.glow(NEGATIVE), 3))
    return s


def wheel_cap():
    s = Svg(110, 110)
    s.add(circle(55, 55, 50, s.glow("#24396F", 0.3), 5))
    for p in coin_parts(s, 55, 55, 30):
        s.add(p)
    return s


PICTURES = {
    "wheel_pointer": wheel_pointer, "wheel_cap": wheel_cap,
    "nav_games": lambda: nav("games"), "nav_rate": lambda: nav("rate"), "nav_profile": lambda: nav("profile"),
    "nav_share": lambda: nav("share"), "nav_chat": lambda: nav("chat"), "tick": tick, "pencil": pencil,
    "play": play,
    "face_wonder": lambda: rate_face("wonder"), "face_angry": lambda: rate_face("angry"),
    "face_sad": lambda: rate_face("sad"), "face_meh": lambda: rate_face("meh"),
    "face_smile": lambda: rate_face("smile"), "face_grin": lambda: rate_face("grin"),
    "coin": coin, "coin_stack": coin_stack, "crown": crown, "close": close, "gear": gear, "back": back,
    "star_on": lambda: star(True), "star_off": lambda: star(False), "social_picture": social_picture,
    "logo": logo,
}


def main():
    for name, draw in PICTURES.items():
        draw().save(os.path.join(OUT, name + ".svg"))


if __name__ == "__main__":
    main()
