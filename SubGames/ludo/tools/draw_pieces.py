#!/usr/bin/env python3
"""Draws ludo's pieces: the dice faces (0 is the waiting die, 1 to 6 the faces) and the die
tumbling while it rolls, the pawn (white, tinted by its seat's colour when drawn, standing on its
shadow), the four emoji faces and their speech bubble, and the effects of play: the ring round a
pawn that may move, the arrow over the seat to roll, the glow a moving pawn leaves, the soul that
rises where a pawn is killed, the burst and sparks when one reaches home, and the theme menu's
padlock.
Run from the repository root; writes assets/Ludo/Art/<name>.svg."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "ui_kit", "tools"))
from quor_art import ACCENT, INK, WHITE, Svg, circle, ellipse, face, group, line, path, polygon, rect, shadow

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


def tumbling_die(turn):
    """The die mid-roll: tipped on an edge, a corner-on view with motion streaks behind it."""
    s = Svg(128, 128)
    for k, (y, w) in enumerate(((34, 26), (58, 34), (82, 22))):
        s.add(line(4 + k * 4, y, 4 + k * 4 + w, y, "#FFFFFF", 5).replace("/>", ' stroke-opacity="0.55"/>'))
    faces = [[(70, 14), (118, 40), (92, 78), (44, 52)], [(44, 52), (92, 78), (80, 122), (32, 96)],
             [(92, 78), (118, 40), (108, 86), (80, 122)]]
    fills = [s.shade(WHITE, 0, 0.05), "#D9E0F5", "#B8C4E6"]
    inner = []
    for pts, fill in zip(faces, fills):
        inner.append(polygon(pts, fill, 5))
    pips = {0: [(81, 46)], 1: [(52, 72), (70, 96)], 2: [(95, 70), (101, 86), (90, 100)]}
    if turn:
        pips = {0: [(70, 36), (92, 56)], 1: [(62, 87)], 2: [(96, 72), (103, 88), (92, 104), (88, 80)]}
    for face_pips in pips.values():
        for x, y in face_pips:
            inner.append(f'<ellipse cx="{x}" cy="{y}" rx="5.5" ry="6.5" fill="{INK}"/>')
    s.add(group(inner, "rotate(-12 76 68)"))
    return s


def bubble():
    """The speech bubble behind an emoji face; its tail points down and right, flipped per corner."""
    s = Svg(128, 128)
    d = ("M40 6 H88 A34 34 0 0 1 122 40 V70 A34 34 0 0 1 100 102 L110 124 L78 104 H40 "
         "A34 34 0 0 1 6 70 V40 A34 34 0 0 1 40 6 Z")
    s.add(path(d, s.shade(WHITE, 0, 0.1), 5))
    s.add(path("M30 22 Q44 14 60 14", "none", 5, "#FFFFFF", 'stroke-opacity="0.9"'))
    return s


def ring(cx, cy, r, colour, width, opacity=1):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{colour}" stroke-width="{width}" '
            f'stroke-opacity="{opacity}"/>')


def halo(s, colour, stops):
    """A disc filling the canvas that fades by `stops` (offset, opacity). Given in the picture's
    own units: the rasteriser drops a fading gradient given relative to its shape."""
    c = s.w / 2
    body = "".join(f'<stop offset="{o}" stop-color="{colour}" stop-opacity="{a}"/>' for o, a in stops)
    gid = s._id("h")
    s.defs.append(f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{c}" cy="{c}" r="{c}">{body}'
                  "</radialGradient>")
    s.add(circle(c, c, c, f"url(#{gid})", 0))


def selection_ring():
    """Round a pawn that may move: a gold ring with a soft glow."""
    s = Svg(128, 128)
    halo(s, "#FFE082", ((0.55, 0), (0.78, 0.75), (1, 0)))
    s.add(ring(64, 64, 46, INK, 16))
    s.add(ring(64, 64, 46, ACCENT, 9))
    s.add(path("M30 46 A40 40 0 0 1 52 24", "none", 4, "#FFFFFF", 'stroke-opacity="0.9"'))
    for a in (45, 135, 225, 315):  # four sparkles on the ring
        x, y = 64 + 46 * math.cos(math.radians(a)), 64 + 46 * math.sin(math.radians(a))
        s.add(circle(x, y, 5, WHITE, 2.5))
    return s


def turn_arrow():
    """Over the seat whose turn it is: a gold arrow pointing down at its dice."""
    s = Svg(96, 96)
    pts = [(30, 6), (66, 6), (66, 44), (86, 44), (48, 90), (10, 44), (30, 44)]
    s.add(polygon(pts, s.shade(ACCENT, 0.3, 0.2), 5))
    s.add(path("M38 14 V48", "none", 5, "#FFFFFF", 'stroke-opacity="0.7"'))
    return s


def move_trail():
    """The glow a moving pawn leaves on the cells it passes; white, tinted by the seat's colour."""
    s = Svg(128, 128)
    halo(s, "#FFFFFF", ((0, 0.95), (0.55, 0.75), (1, 0)))
    s.add(ring(64, 64, 40, "#FFFFFF", 6, 0.9))
    return s


def soul():
    """The soul that rises where a pawn is killed."""
    s = Svg(100, 120)
    d = ("M50 8 C76 8 88 30 88 56 V104 L76 94 L64 108 L50 94 L36 108 L24 94 L12 104 V56 C12 30 24 8 50 8 Z")
    s.add(path(d, s.shade("#E8F0FF", 0.2, 0.18), 5))
    s.add(ellipse(37, 50, 7, 10, INK))
    s.add(ellipse(63, 50, 7, 10, INK))
    s.add(circle(39, 46, 2.5, WHITE, 0))
    s.add(circle(65, 46, 2.5, WHITE, 0))
    s.add(ellipse(50, 74, 7, 8, INK))
    s.add(path("M28 24 Q36 16 48 15", "none", 4, "#FFFFFF"))
    return s


def star(cx, cy, outer, inner, n=5):
    pts = []
    for i in range(n * 2):
        a = math.radians(-90 + i * 180 / n)
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def reach_burst():
    """Where a pawn reaches home: gold rays round a star."""
    s = Svg(128, 128)
    for i in range(12):
        a0, a1 = math.radians(i * 30 - 6), math.radians(i * 30 + 6)
        r = 62 if i % 2 == 0 else 48
        colour = ACCENT if i % 2 == 0 else "#FFFFFF"
        s.add(polygon([(64, 64), (64 + r * math.cos(a0), 64 + r * math.sin(a0)), (64 + r * math.cos(a1), 64 + r * math.sin(a1))],
                      colour, 0, 'fill-opacity="0.85"'))
    s.add(polygon(star(64, 66, 34, 15), s.shade(ACCENT, 0.35, 0.2), 5))
    s.add(path("M52 50 L60 40", "none", 4, "#FFFFFF"))
    return s


def spark():
    """One spark of the home burst: a four-pointed star, white so the burst can tint it."""
    s = Svg(64, 64)
    s.add(polygon(star(32, 32, 30, 9, 4), s.shade(WHITE, 0, 0.12), 3))
    return s


def padlock():
    """On a theme that no tap can unlock."""
    s = Svg(96, 112)
    s.add(path("M26 52 V34 A22 22 0 0 1 70 34 V52", "none", 18))
    s.add(path("M26 52 V34 A22 22 0 0 1 70 34 V52", "none", 9, "#B0BEC5"))
    s.add(rect(10, 48, 76, 58, s.shade(ACCENT, 0.25, 0.25), 14, 5))
    s.add(circle(48, 72, 8, INK, 0))
    s.add(rect(44, 74, 8, 18, INK, 3, 0))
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
    for turn in (0, 1):
        tumbling_die(turn).save(os.path.join(OUT, f"dice_roll_{turn}.svg"))
    for name, draw in (("emoji_bubble", bubble), ("selection_ring", selection_ring), ("turn_arrow", turn_arrow),
                       ("move_trail", move_trail), ("soul", soul), ("reach_burst", reach_burst), ("spark", spark),
                       ("padlock", padlock)):
        draw().save(os.path.join(OUT, f"{name}.svg"))


if __name__ == "__main__":
    main()
