#!/usr/bin/env python3
"""Draws the app's shared pictures: the coin and its stack, the crown, the one icon set (close,
settings gear, back arrow, star), the social-network picture, the loading logo, the spin wheel
(face, rim, pointer and cap), the winner's glow, the padlock, the stake medallions, the seat
picture of a player without one and the searching ring of the matchmaking screen.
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


def gear_shape(s, cx, cy, outer, inner, hub, width):
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4) - math.pi / 2
        r = outer if (i % 4) in (1, 2) else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    s.add(polygon(pts, s.shade("#E8EEFF", 0.1, 0.25), width))
    s.add(circle(cx, cy, hub, NEUTRAL, width))


def gear():
    s = Svg(64, 64)
    gear_shape(s, 32, 32, 26, 19, 8, 4)
    return s


def gear_button():
    """The gear on the round button the back arrow and the close cross are drawn on, for headers
    that set it beside them without a frame of their own."""
    s = Svg(64, 64)
    round_button(s, NEUTRAL)
    gear_shape(s, 32, 31, 18, 13, 5.5, 3)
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


def chevron(pointing_left):
    """A carousel's step button: a chevron on the round blue button."""
    s = Svg(64, 64)
    round_button(s, NEUTRAL)
    d = "M36 19 L24 31 L36 43" if pointing_left else "M28 19 L40 31 L28 43"
    s.add(path(d, "none", 7, WHITE))
    return s


def tick():
    s = Svg(64, 64)
    round_button(s, POSITIVE)
    s.add(path("M19 32 L28 41 L45 22", "none", 7, WHITE))
    return s


def exclamation(s, cx, top, bottom, colour):
    s.add(line(cx, top, cx, bottom, colour, 7))
    s.add(circle(cx, bottom + 10, 4, colour, 0))


def notice_warning():
    """The warning mark of a notice: an amber triangle with rounded corners and a "!"."""
    s = Svg(64, 64)
    body = "M32 8 L59 55 L5 55 Z"
    s.add(path("M32 11 L59 58 L5 58 Z", darker(GOLD, 0.45), 0))
    s.add(path(body, s.shade(GOLD, 0.3, 0.2), 4))
    exclamation(s, 32, 24, 38, INK)
    return s


def notice_error():
    """The error mark of a notice: a red round badge with a "!"."""
    s = Svg(64, 64)
    round_button(s, NEGATIVE)
    exclamation(s, 32, 17, 33, WHITE)
    return s


def hand():
    """A pointing hand, finger down: the hint that shows where to tap."""
    s = Svg(64, 64)
    finger = ("M40 20 C40 12 52 12 52 20 V48 L56 44 C58 38 68 38 68 46 L70 48 C72 42 82 44 82 52 V70 "
              "C82 84 72 94 58 94 H52 C42 94 34 88 28 80 L16 62 C12 56 20 48 26 54 L40 66 Z")
    s.add(group([path(finger, s.shade("#F6C39E", 0.25, 0.2), 5)], "translate(64 64) scale(-0.62) translate(-6 -2)"))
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


def radial(s, stops, cx, cy, r):
    """A radial gradient in the drawing's own units; `stops` are (offset, colour, opacity)."""
    gid = s._id("r")
    s.defs.append(
        f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{cx}" cy="{cy}" r="{r}">'
        + "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
        + "</radialGradient>")
    return f"url(#{gid})"


def on_circle(cx, cy, r, degrees):
    """The point `degrees` clockwise from the top of a circle (y grows downwards)."""
    a = math.radians(degrees)
    return cx + r * math.sin(a), cy - r * math.cos(a)


# The wheel's slices, clockwise from the top; the same order as the prizes the wheel is given.
WHEEL_SLICES = ("#E74C3C", "#3F6FD8", "#2FA84F", "#9B59B6", "#E67E22", "#1ABC9C")


def wheel_face():
    """The turning part of the spin wheel: six shaded slices with gold seams and an inner ring."""
    size = 460
    c, r = size / 2, size / 2 - 3
    s = Svg(size, size)
    step = 360 / len(WHEEL_SLICES)
    for j, colour in enumerate(WHEEL_SLICES):
        fill = radial(s, [(0, lighter(colour, 0.3), 1), (0.65, colour, 1), (1, darker(colour, 0.28), 1)], c, c, r)
        x1, y1 = on_circle(c, c, r, step * j - step / 2)
        x2, y2 = on_circle(c, c, r, step * j + step / 2)
        s.add(path(f"M{c} {c} L{x1:.2f} {y1:.2f} A{r} {r} 0 0 1 {x2:.2f} {y2:.2f} Z", fill, 0))
    # A soft sheen over the upper half, as if lit from above.
    s.add(circle(c, c, r, radial(s, [(0, WHITE, 0.16), (0.7, WHITE, 0.05), (1, WHITE, 0)], c, c * 0.55, r), 0))
    for j in range(len(WHEEL_SLICES)):
        x, y = on_circle(c, c, r, step * j + step / 2)
        s.add(line(c, c, x, y, INK, 7))
        s.add(line(c, c, x, y, "#FFE38A", 3))
    s.add(circle(c, c, r - 8, "none", 0, f'stroke="{WHITE}" stroke-opacity="0.35" stroke-width="3"'))
    s.add(circle(c, c, r, "none", 6))
    return s


def wheel_rim():
    """The still gold ring around the wheel, studded with lights."""
    size = 520
    c = size / 2
    s = Svg(size, size)
    s.add(circle(c, c + 6, c - 2, "#000000", 0, 'fill-opacity="0.3"'))
    s.add(circle(c, c, c - 4, s.shade(GOLD, 0.35, 0.3), 5))
    s.add(circle(c, c, c - 32, darker(GOLD_EDGE, 0.35), 3))
    lights = 18
    for i in range(lights):
        x, y = on_circle(c, c, c - 18, 360 * i / lights)
        warm = "#FFF3B0" if i % 2 == 0 else "#FFD54F"
        s.add(circle(x, y, 12, radial(s, [(0, warm, 0.75), (1, warm, 0)], x, y, 12), 0))
        s.add(circle(x, y, 6.5, radial(s, [(0, WHITE, 1), (0.5, warm, 1), (1, darker(warm, 0.2), 1)], x - 2, y - 2, 8),
                     2.5))
    return s


def wheel_icon():
    """The lobby's small spin wheel: the wheel's slices in a gold ring with a coin hub."""
    s = Svg(128, 128)
    c, r = 64, 50
    s.add(circle(c, c, 60, s.shade(GOLD, 0.35, 0.3), 4))
    step = 360 / len(WHEEL_SLICES)
    for j, colour in enumerate(WHEEL_SLICES):
        x1, y1 = on_circle(c, c, r, step * j - step / 2)
        x2, y2 = on_circle(c, c, r, step * j + step / 2)
        s.add(path(f"M{c} {c} L{x1:.2f} {y1:.2f} A{r} {r} 0 0 1 {x2:.2f} {y2:.2f} Z", s.shade(colour, 0.4, 0.05), 0))
    for j in range(len(WHEEL_SLICES)):
        x, y = on_circle(c, c, r, step * j + step / 2)
        s.add(line(c, c, x, y, "#FFE38A", 2.5))
    s.add(circle(c, c, r, "none", 4))
    for i in range(8):
        x, y = on_circle(c, c, 55, 45 * i + 22.5)
        s.add(circle(x, y, 2.6, "#FFF3B0", 0))
    for part in coin_parts(s, c, c, 15):
        s.add(part)
    return s


def glow():
    """The light behind a winner: soft rays around a bright centre, fading to nothing."""
    size = 256
    c = size / 2
    s = Svg(size, size)
    rays = radial(s, [(0, "#FFF6C8", 0.8), (0.45, "#FFE38A", 0.38), (1, "#FFE38A", 0)], c, c, c)
    for i in range(12):
        x1, y1 = on_circle(c, c, c - 2, 30 * i - 6)
        x2, y2 = on_circle(c, c, c - 2, 30 * i + 6)
        s.add(path(f"M{c} {c} L{x1:.2f} {y1:.2f} L{x2:.2f} {y2:.2f} Z", rays, 0))
    s.add(circle(c, c, c * 0.7, radial(s, [(0, WHITE, 0.85), (0.45, "#FFE9A0", 0.45), (1, "#FFE9A0", 0)], c, c,
                                          c * 0.7), 0))
    return s


def padlock():
    """A closed padlock: a steel shackle over a gold body with a keyhole."""
    s = Svg(128, 128)
    shackle = "M38 62 L38 42 C38 24 50 14 64 14 C78 14 90 24 90 42 L90 62"
    s.add(path(shackle, "none", 22))
    s.add(path(shackle, "none", 13, "#C9D2E6"))
    s.add(path("M44 58 L44 42 C44 30 52 21 64 21", "none", 3, WHITE, 'stroke-opacity="0.6"'))
    s.add(rect(20, 56, 88, 62, s.shade(GOLD, 0.3, 0.25), 14))
    s.add(rect(28, 62, 72, 10, WHITE, 5, 0, 'fill-opacity="0.25"'))
    s.add(circle(64, 84, 9, INK, 0))
    s.add(path("M60 86 L57 104 L71 104 L68 86 Z", INK, 0))
    return s


# The stake medallions' colours, from the smallest stake up.
ARENAS = ("#C77B3A", "#9FB3C8", "#F5B82E", "#2FBF8F", "#E0457B")


def star_points(cx, cy, outer, inner):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + math.pi * i / 5
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def arena(stage):
    """The medallion of a stake: a shield in the stake's colour with one small star per stage."""
    s = Svg(160, 160)
    fill = ARENAS[stage]
    shield = [(80, 6), (148, 32), (139, 106), (80, 154), (21, 106), (12, 32)]
    s.add(polygon([(x, y + 4) for x, y in shield], "#000000", 0, 'fill-opacity="0.3"'))
    s.add(polygon(shield, s.shade(lighter(fill, 0.55), 0.2, 0.2), 5))
    inner = [(80 + (x - 80) * 0.82, 80 + (y - 80) * 0.82) for x, y in shield]
    s.add(polygon(inner, s.shade(fill, 0.3, 0.3), 3))
    # The left half catches the light.
    s.add(polygon([inner[0], (80, 80 + (154 - 80) * 0.82), inner[4], inner[5]], WHITE, 0, 'fill-opacity="0.16"'))
    s.add(polygon(star_points(80, 70, 34, 14), s.shade(WHITE, 0, 0.12), 3.5))
    stars = stage + 1
    for i in range(stars):
        x = 80 + (i - (stars - 1) / 2) * 17
        s.add(polygon(star_points(x, 118, 8, 3.6), s.shade("#FFE38A", 0.2, 0.1), 2))
    return s


def seat_avatar():
    """The picture of a seat that has none of its own: a figure on a slate disc."""
    s = Svg(128, 128)
    s.add(circle(64, 64, 60, s.shade("#56607A", 0.15, 0.25), 0))
    figure = s.shade("#C9D3EE", 0.1, 0.15)
    s.add(circle(64, 50, 21, figure, 4))
    s.add(path("M22 112 C26 88 44 78 64 78 C84 78 102 88 106 112 C96 120 80 124 64 124 C48 124 32 120 22 112 Z",
               figure, 4))
    s.add(circle(64, 64, 60, "none", 4))
    return s


def seat_unknown():
    """A seat still being filled: a shadowy figure behind a question mark."""
    s = Svg(128, 128)
    s.add(circle(64, 64, 60, s.shade("#22346E", 0.12, 0.25), 0))
    figure = "#31467F"
    s.add(circle(64, 50, 21, figure, 0))
    s.add(path("M22 112 C26 88 44 78 64 78 C84 78 102 88 106 112 C96 120 80 124 64 124 C48 124 32 120 22 112 Z",
               figure, 0))
    mark = "M50 44 C50 34 57 28 65 28 C74 28 80 34 80 42 C80 50 74 53 69 57 C66 59 65 62 65 67"
    s.add(path(mark, "none", 13))
    s.add(path(mark, "none", 7.5, "#D6DEF5"))
    s.add(circle(65, 84, 7, "#D6DEF5", 3))
    s.add('<circle cx="64" cy="64" r="60" fill="none" stroke="#7FA6FF" stroke-width="5"/>')
    return s


def searching():
    """A ring that fades round its circle; the matchmaking screen turns and tints it."""
    s = Svg(128, 128)
    parts = 24
    for i in range(parts):
        a0, a1 = 360 * i / parts, 360 * (i + 1) / parts + 0.5
        x1, y1 = on_circle(64, 64, 54, a0)
        x2, y2 = on_circle(64, 64, 54, a1)
        alpha = 0.12 + 0.88 * (i + 1) / parts
        s.add(f'<path d="M{x1:.2f} {y1:.2f} A54 54 0 0 1 {x2:.2f} {y2:.2f}" fill="none" stroke="{WHITE}" '
              f'stroke-width="9" stroke-opacity="{alpha:.2f}"/>')
    return s


PICTURES = {
    "wheel_pointer": wheel_pointer, "wheel_cap": wheel_cap, "wheel_face": wheel_face, "wheel_rim": wheel_rim,
    "wheel_icon": wheel_icon, "previous": lambda: chevron(True), "next": lambda: chevron(False),
    "glow": glow, "padlock": padlock, "seat_avatar": seat_avatar, "seat_unknown": seat_unknown, "searching": searching,
    **{f"arena_{i}": (lambda i=i: arena(i)) for i in range(len(ARENAS))},
    "nav_games": lambda: nav("games"), "nav_rate": lambda: nav("rate"), "nav_profile": lambda: nav("profile"),
    "nav_share": lambda: nav("share"), "nav_chat": lambda: nav("chat"), "tick": tick, "pencil": pencil,
    "notice_warning": notice_warning, "notice_error": notice_error, "hand": hand,
    "play": play,
    "face_wonder": lambda: rate_face("wonder"), "face_angry": lambda: rate_face("angry"),
    "face_sad": lambda: rate_face("sad"), "face_meh": lambda: rate_face("meh"),
    "face_smile": lambda: rate_face("smile"), "face_grin": lambda: rate_face("grin"),
    "coin": coin, "coin_stack": coin_stack, "crown": crown, "close": close, "gear": gear, "gear_button": gear_button, "back": back,
    "star_on": lambda: star(True), "star_off": lambda: star(False), "social_picture": social_picture,
    "logo": logo,
}


def main():
    for name, draw in PICTURES.items():
        draw().save(os.path.join(OUT, name + ".svg"))


if __name__ == "__main__":
    main()
