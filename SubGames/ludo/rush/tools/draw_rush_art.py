#!/usr/bin/env python3
"""Draws rush ludo's pictures: the four coloured beads, the ring's points, the board under the
ring (a coloured band under each side, turned by the colour picker), the safe-point star, the marker over a bead that
may move and the burst where a bead is knocked back. Run from the repository root; writes
assets/Ludo/Rush/<name>.svg."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "..", "ui_kit", "tools"))
from quor_art import ACCENT, INK, SEATS, WHITE, WINDOW, Svg, circle, darker, lighter, path, polygon, rect, shadow

OUT = "assets/Ludo/Rush"
# The side under each seat's start when Red is chosen: seat 0 bottom, 1 left, 2 top, 3 right.
SIDES = {"bottom": SEATS["red"], "left": SEATS["green"], "top": SEATS["yellow"], "right": SEATS["blue"]}


def bead(colour):
    s = Svg(100, 110)
    s.add(shadow(50, 98, 34, 9, 0.4))
    s.add(circle(50, 52, 38, s.glow(colour, 0.5, 0.35), 5))
    s.add(circle(50, 52, 20, s.glow(lighter(colour, 0.25), 0.4, 0.2), 4))
    s.add(circle(40, 40, 8, WHITE, 0, 'fill-opacity="0.85"'))
    return s


def star_points(cx, cy, outer, inner, n=5, turn=-90):
    pts = []
    for i in range(n * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / n)
        pts.append((round(cx + r * math.cos(a), 1), round(cy + r * math.sin(a), 1)))
    return pts


def star():
    s = Svg(64, 64)
    s.add(polygon(star_points(32, 33, 28, 12), s.shade(ACCENT, 0.3, 0.2), 3))
    return s


def point():
    """A ring point: a white stone with a dark rim, tinted by a seat's colour at its start."""
    s = Svg(64, 64)
    s.add(circle(32, 33, 28, s.shade(WHITE, 0, 0.12), 4))
    s.add(path("M16 24 Q22 12 34 10", "none", 4, WHITE, 'stroke-opacity="0.9"'))
    return s


def marker():
    """A gold arrow pointing down at a bead."""
    s = Svg(64, 64)
    s.add(path("M32 60 L8 30 L22 30 L22 6 L42 6 L42 30 L56 30 Z", s.shade(ACCENT, 0.35, 0.2), 4))
    return s


def burst():
    s = Svg(128, 128)
    s.add(polygon(star_points(64, 64, 60, 26, 8, -90), s.glow("#FFFFFF", 0, 0.3), 4, 'fill-opacity="0.9"'))
    s.add(circle(64, 64, 18, s.glow(ACCENT, 0.4, 0.2), 3))
    return s


def board():
    """660 x 660: a navy tile, a coloured band under each side of the ring, a dark centre."""
    s = Svg(660, 660)
    s.add(rect(4, 4, 652, 652, s.shade(WINDOW, 0.12, 0.25), 48, 6))
    outer, inner = 20, 92
    bands = {
        "bottom": [(outer + 40, 660 - outer), (660 - outer - 40, 660 - outer), (660 - inner, 660 - inner), (inner, 660 - inner)],
        "top": [(outer + 40, outer), (660 - outer - 40, outer), (660 - inner, inner), (inner, inner)],
        "left": [(outer, outer + 40), (outer, 660 - outer - 40), (inner, 660 - inner), (inner, inner)],
        "right": [(660 - outer, outer + 40), (660 - outer, 660 - outer - 40), (660 - inner, 660 - inner), (660 - inner, inner)],
    }
    for side, pts in bands.items():
        s.add(polygon(pts, s.shade(SIDES[side], 0.1, 0.25), 4, 'fill-opacity="0.85"'))
    s.add(rect(inner + 14, inner + 14, 660 - 2 * (inner + 14), 660 - 2 * (inner + 14), s.shade("#13245A", 0.08, 0.2), 30, 4))
    return s


def clock():
    s = Svg(64, 64)
    s.add(circle(32, 32, 27, s.glow("#FFFFFF", 0, 0.2), 4))
    s.add(path("M32 14 L32 32 L45 40", "none", 5))
    s.add(rect(26, 1, 12, 8, ACCENT, 3, 3))
    return s


def main():
    for name, colour in SEATS.items():
        bead(colour).save(os.path.join(OUT, f"bead_{name}.svg"))
    star().save(os.path.join(OUT, "star.svg"))
    point().save(os.path.join(OUT, "point.svg"))
    marker().save(os.path.join(OUT, "marker.svg"))
    burst().save(os.path.join(OUT, "burst.svg"))
    board().save(os.path.join(OUT, "board.svg"))
    clock().save(os.path.join(OUT, "clock.svg"))


if __name__ == "__main__":
    main()
