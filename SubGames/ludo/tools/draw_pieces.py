#!/usr/bin/env python3
"""Draws ludo's pieces: the dice faces (0 is the waiting die, 1 to 6 the faces), the pawn (white,
tinted by its seat's colour when drawn, standing on its shadow) and the four emoji faces.
Run from the repository root; writes assets/Ludo/Art/<name>.svg."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "ui_kit", "tools"))
from quor_art import ACCENT, INK, WHITE, Svg, circle, face, path, polygon, rect, shadow

OUT = "assets/Ludo/Art"
PIPS = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)],
        4: [(-1, -1), (1, -1), (-1, 1), (1, 1)], 5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
        6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}


def die_face(n):
    s = Svg(128, 128)
    s.add(rect(8, 12, 112, 112, "#B8C4E6", 26, 0))  # the die's lower edge, for depth
    s.add(rect(8, 6, 112, 112, s.shade(WHITE, 0, 0.07), 26, 5))
    for dx, dy in PIPS[n]:
        cx, cy = 64 + dx * 30, 62 + dy * 30
        s.add(circle(cx, cy, 11, s.glow("#263238", 0.25), 0))
    return s


def waiting_die():
    """A die seen from a corner: three faces showing one, two and three."""
    s = Svg(128, 128)
    top = [(64, 10), (114, 36), (64, 62), (14, 36)]
    left = [(14, 36), (64, 62), (64, 120), (14, 92)]
    right = [(64, 62), (114, 36), (114, 92), (64, 120)]
    s.add(polygon(left, "#D9E0F5", 5))
    s.add(polygon(right, "#B8C4E6", 5))
    s.add(polygon(top, s.shade(WHITE, 0, 0.05), 5))
    s.add(path("M64 10 L114 36 L64 62 L14 36 Z M14 36 L14 92 L64 120 L114 92 L114 36", "none", 5))
    s.add(f'<ellipse cx="64" cy="36" rx="9" ry="5" fill="{INK}"/>')
    for x, y in ((28, 58), (50, 98)):
        s.add(f'<ellipse cx="{x}" cy="{y}" rx="6" ry="7.5" fill="{INK}"/>')
    for x, y in ((78, 98), (89, 77), (100, 56)):
        s.add(f'<ellipse cx="{x}" cy="{y}" rx="6" ry="7.5" fill="{INK}"/>')
    s.add(path("M30 30 L60 16", "none", 4, WHITE, 'stroke-opacity="0.8"'))
    return s


def pawn():
    """Drawn white and grey so the seat's colour tints it; the shadow and outline stay dark."""
    s = Svg(100, 120)
    s.add(shadow(50, 106, 36, 10, 0.4))
    s.add(path("M18 104 C18 84 34 76 38 62 L62 62 C66 76 82 84 82 104 C70 112 30 112 18 104 Z",
               s.shade("#FFFFFF", 0, 0.18), 5))
    s.add(rect(30, 56, 40, 12, s.shade("#FFFFFF", 0, 0.22), 6, 5))
    s.add(circle(50, 34, 24, s.glow("#FFFFFF", 0, 0.2), 5))
    s.add(circle(42, 26, 7, WHITE, 0, 'fill-opacity="0.9"'))
    return s


def emoji(mood):
    s = Svg(128, 128)
    face(s, mood)
    return s


def main():
    for n in range(1, 7):
        die_face(n).save(os.path.join(OUT, f"dice_{n}.svg"))
    waiting_die().save(os.path.join(OUT, "dice_0.svg"))
    pawn().save(os.path.join(OUT, "pawn.svg"))
    for name, mood in (("angry", "angry"), ("cry", "cry"), ("laugh", "laugh"), ("wink", "wink")):
        emoji(mood).save(os.path.join(OUT, f"emoji_{name}.svg"))


if __name__ == "__main__":
    main()
