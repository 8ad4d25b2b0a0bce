#!/usr/bin/env python3
"""Draws the lobby's game icons: one small picture of each game on the app's navy tile.
Run from the repository root; writes assets/Lobby/icons/<game id>.svg."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "ui_kit", "tools"))
from quor_art import (ACCENT, INK, NEGATIVE, NEUTRAL, POSITIVE, SEATS, WHITE, Svg, circle, darker, ellipse,
                      group, lighter, line, number, path, polygon, rect, shadow, stroke, tile)

OUT = "assets/Lobby/icons"


def ludo_board(s, x, y, size):
    """A small ludo board: four coloured bases round a cross with a four-colour centre."""
    q = size / 2
    s.add(rect(x, y, size, size, "#F4F6FF", 8))
    corners = [("red", x, y), ("green", x + q, y), ("blue", x, y + q), ("yellow", x + q, y + q)]
    for colour, cx, cy in corners:
        s.add(rect(cx + 3, cy + 3, q * 0.62, q * 0.62, s.shade(SEATS[colour]), 6, 3))
    m = (x + size / 2, y + size / 2)
    d = size * 0.16
    tris = [("red", [(m[0] - d, m[1] - d), (m[0] + d, m[1] - d), m]),
            ("green", [(m[0] + d, m[1] - d), (m[0] + d, m[1] + d), m]),
            ("yellow", [(m[0] + d, m[1] + d), (m[0] - d, m[1] + d), m]),
            ("blue", [(m[0] - d, m[1] + d), (m[0] - d, m[1] - d), m])]
    for colour, pts in tris:
        s.add(polygon(pts, SEATS[colour], 2))


def pawn(s, cx, base, h, colour):
    """A ludo pawn standing on its shadow."""
    s.add(shadow(cx, base, h * 0.42, h * 0.12))
    w = h * 0.36
    body = (f"M{cx - w} {base} C{cx - w} {base - h * 0.3} {cx - w * 0.35} {base - h * 0.45} {cx - w * 0.35} {base - h * 0.6} "
            f"L{cx + w * 0.35} {base - h * 0.6} C{cx + w * 0.35} {base - h * 0.45} {cx + w} {base - h * 0.3} {cx + w} {base} Z")
    s.add(path(body, s.shade(colour), 3.5))
    s.add(circle(cx, base - h * 0.72, h * 0.22, s.glow(colour), 3.5))


def die(s, x, y, size, pips, angle=0):
    cx, cy = x + size / 2, y + size / 2
    parts = [rect(x, y, size, size, s.shade(WHITE, 0, 0.12), size * 0.22)]
    spots = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)],
             4: [(-1, -1), (1, -1), (-1, 1), (1, 1)], 5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
             6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}[pips]
    for dx, dy in spots:
        parts.append(circle(cx + dx * size * 0.26, cy + dy * size * 0.26, size * 0.09, INK, 0))
    s.add(group(parts, f"rotate({angle} {cx} {cy})"))


def icon_ludo(s):
    ludo_board(s, 18, 18, 92)
    pawn(s, 88, 106, 40, SEATS["red"])


def icon_rush_ludo(s):
    ludo_board(s, 18, 18, 92)
    bolt = "M74 14 L48 66 L66 66 L54 114 L92 52 L72 52 L86 14 Z"
    s.add(path(bolt, s.shade(ACCENT, 0.3, 0.2), 4))


def icon_tic_tac_toe(s):
    for i in (1, 2):
        s.add(line(24 + 80 * i / 3, 24, 24 + 80 * i / 3, 104, "#B8C4E6", 6))
        s.add(line(24, 24 + 80 * i / 3, 104, 24 + 80 * i / 3, "#B8C4E6", 6))

    def cross(cx, cy):
        d = 9
        s.add(line(cx - d, cy - d, cx + d, cy + d, NEGATIVE, 8))
        s.add(line(cx - d, cy + d, cx + d, cy - d, NEGATIVE, 8))

    def nought(cx, cy):
        s.add(f'<circle cx="{cx}" cy="{cy}" r="10" fill="none" stroke="{NEUTRAL}" stroke-width="7"/>')

    c = [24 + 80 * (i + 0.5) / 3 for i in range(3)]
    cross(c[0], c[0]); nought(c[1], c[0]); cross(c[2], c[0])
    nought(c[0], c[1]); cross(c[1], c[1])
    nought(c[2], c[2]); cross(c[0], c[2])


def icon_four_in_a_row(s):
    s.add(rect(16, 24, 96, 84, s.shade(NEUTRAL), 14))
    s.add(rect(10, 104, 108, 10, darker(NEUTRAL, 0.3), 5, 3))
    grid = ["r.yr", "yryy", "ryrr"]
    for row, cells in enumerate(grid):
        for col, v in enumerate(cells):
            cx, cy = 31 + col * 22, 44 + row * 24
            fill = {"r": s.glow(SEATS["red"]), "y": s.glow(SEATS["yellow"]), ".": "#0B1633"}[v]
            s.add(circle(cx, cy, 9, fill, 3))


def board_lines(s, pts, pairs, colour="#7A4E00", width=3):
    for a, b in pairs:
        s.add(line(*pts[a], *pts[b], colour, width))


def icon_sixteen_beads(s):
    s.add(rect(14, 14, 100, 100, s.shade("#E8C07A", 0.2, 0.25), 14))
    g = [(24 + 20 * i, 24 + 20 * j) for j in range(5) for i in range(5)]
    for k in range(5):
        s.add(line(24, 24 + 20 * k, 104, 24 + 20 * k, "#7A4E00", 3))
        s.add(line(24 + 20 * k, 24, 24 + 20 * k, 104, "#7A4E00", 3))
    s.add(line(24, 24, 104, 104, "#7A4E00", 3))
    s.add(line(104, 24, 24, 104, "#7A4E00", 3))
    for i, (x, y) in enumerate(g):
        row = i // 5
        if row < 2:
            s.add(circle(x, y, 7, s.glow(SEATS["red"]), 2.5))
        elif row > 2:
            s.add(circle(x, y, 7, s.glow(SEATS["blue"]), 2.5))


def icon_three_beads(s):
    s.add(rect(14, 14, 100, 100, s.shade("#E8C07A", 0.2, 0.25), 14))
    for k in range(3):
        s.add(line(28, 28 + 36 * k, 100, 28 + 36 * k, "#7A4E00", 4))
        s.add(line(28 + 36 * k, 28, 28 + 36 * k, 100, "#7A4E00", 4))
    s.add(line(28, 28, 100, 100, "#7A4E00", 4))
    s.add(line(100, 28, 28, 100, "#7A4E00", 4))
    for x, y in [(28, 28), (64, 64), (100, 100)]:
        s.add(circle(x, y, 10, s.glow(SEATS["green"]), 3))
    for x, y in [(100, 28), (28, 100), (64, 28)]:
        s.add(circle(x, y, 10, s.glow(WHITE, 0.1), 3))


def icon_dots_and_boxes(s):
    step = 26
    o = 25
    s.add(rect(o, o, step, step, s.shade(SEATS["red"]), 2, 0))
    s.add(rect(o + step, o + step * 2, step, step, s.shade(SEATS["blue"]), 2, 0))
    edges = [((0, 0), (1, 0)), ((0, 0), (0, 1)), ((1, 0), (1, 1)), ((0, 1), (1, 1)), ((1, 1), (2, 1)),
             ((1, 2), (2, 2)), ((1, 2), (1, 3)), ((2, 2), (2, 3)), ((1, 3), (2, 3)), ((2, 0), (3, 0)),
             ((3, 1), (3, 2)), ((0, 2), (0, 3))]
    for (a, b), (c, d) in edges:
        s.add(line(o + a * step, o + b * step, o + c * step, o + d * step, "#F4F6FF", 5))
    for i in range(4):
        for j in range(4):
            s.add(circle(o + i * step, o + j * step, 5.5, ACCENT, 2.5))


def domino(s, cx, cy, angle, top, bottom):
    w, h = 40, 78
    x, y = cx - w / 2, cy - h / 2
    parts = [rect(x, y, w, h, s.shade("#F4F6FF", 0, 0.15), 9), line(x + 7, cy, x + w - 7, cy, INK, 3)]

    def pips(n, py):
        spots = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)], 4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
                 5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)], 6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}[n]
        for dx, dy in spots:
            parts.append(circle(cx + dx * 10, py + dy * 10, 4, INK, 0))

    pips(top, cy - h / 4)
    pips(bottom, cy + h / 4)
    s.add(group(parts, f"rotate({angle} {cx} {cy})"))


def icon_domino(s):
    domino(s, 48, 66, -16, 6, 3)
    domino(s, 82, 62, 14, 5, 2)


def icon_chess(s):
    s.add(shadow(64, 108, 34, 8))
    knight = ("M40 104 L88 104 L86 92 L80 88 C80 74 84 64 92 56 C98 48 98 34 88 26 C80 20 70 18 62 20 "
              "L56 12 L52 24 C44 28 36 38 32 50 C30 58 32 62 38 64 C44 66 50 60 56 58 C58 64 52 72 46 80 "
              "C42 84 42 88 44 88 L40 92 Z")
    s.add(path(knight, s.shade("#F4F6FF", 0, 0.25), 4))
    s.add(circle(62, 36, 3.5, INK, 0))
    s.add(path("M38 50 C36 52 36 54 38 55", "none", 3))
    s.add(path("M86 30 C92 38 92 48 84 58", "none", 3, lighter(INK, 0.3)))


def icon_carrom(s):
    s.add(rect(12, 12, 104, 104, s.shade("#8D5A2B", 0.2, 0.3), 12))
    s.add(rect(20, 20, 88, 88, s.shade("#F1D39A", 0.15, 0.15), 4, 3))
    for x, y in [(26, 26), (102, 26), (26, 102), (102, 102)]:
        s.add(circle(x, y, 7, "#0B1633", 2))
    s.add(f'<circle cx="64" cy="64" r="18" fill="none" stroke="#A23B2A" stroke-width="2.5"/>')
    for i in range(6):
        a = math.radians(60 * i - 90)
        fill = s.glow("#2A2A2A" if i % 2 else "#F4F6FF", 0.3)
        s.add(circle(64 + 12.5 * math.cos(a), 64 + 12.5 * math.sin(a), 6, fill, 2))
    s.add(circle(64, 64, 6, s.glow("#D64545"), 2))
    s.add(circle(64, 95, 8.5, s.glow(NEUTRAL), 2.5))


def icon_snakes_and_ladders(s):
    s.add(rect(14, 14, 100, 100, s.shade("#F4F6FF", 0, 0.2), 14))
    for i in range(4):
        for j in range(4):
            if (i + j) % 2 == 0 and (i, j) not in ((0, 0), (3, 3)):  # the rounded corners stay plain
                s.add(rect(14 + i * 25, 14 + j * 25, 25, 25, "#FFE7A8", 0, 0))
    s.add(rect(14, 14, 100, 100, "none", 14))
    # A ladder on the left, a snake down the right.
    s.add(line(28, 100, 46, 30, "#8D5A2B", 5))
    s.add(line(42, 104, 60, 34, "#8D5A2B", 5))
    for t in (0.2, 0.45, 0.7):
        s.add(line(28 + 18 * t + 0, 100 - 70 * t, 42 + 18 * t, 104 - 70 * t, "#8D5A2B", 4))
    body = "M90 30 C110 40 70 56 88 70 C104 82 78 96 66 104"
    s.add(path(body, "none", 14, INK))
    s.add(path(body, "none", 9, POSITIVE))
    s.add(circle(90, 30, 9, s.glow(POSITIVE), 3.5))
    s.add(circle(88, 27, 2, INK, 0))
    s.add(circle(94, 29, 2, INK, 0))


def icon_2048(s):
    s.add(rect(16, 16, 96, 96, s.shade("#EDC22E", 0.2, 0.2), 16))
    s.add(number("2048", 30, 52, 22, WHITE, 4.5))
    s.add(rect(22, 92, 20, 12, "#FFFFFF", 4, 0, 'fill-opacity="0.25"'))


def icon_tile_matching(s):
    def piece(x, y, symbol, angle=0):
        cx, cy = x + 24, y + 30
        parts = [rect(x, y + 6, 48, 60, darker("#C9B27A", 0.2), 9, 3), rect(x, y, 48, 60, s.shade("#FFF6DD", 0, 0.1), 9)]
        if symbol == "dot":
            parts += [circle(cx, cy, 12, s.glow(NEGATIVE), 3), circle(cx, cy, 4, WHITE, 0)]
        elif symbol == "bamboo":
            for dx in (-8, 8):
                parts += [rect(cx + dx - 4, cy - 16, 8, 32, s.shade(POSITIVE), 4, 2.5)]
        else:
            parts += [polygon([(cx, cy - 14), (cx + 13, cy + 10), (cx - 13, cy + 10)], s.shade(NEUTRAL), 3)]
        s.add(group(parts, f"rotate({angle} {cx} {cy})"))

    piece(14, 20, "dot", -8)
    piece(66, 20, "dot", 8)
    piece(40, 52, "bamboo")


def icon_polygon_merge(s):
    def regular(cx, cy, r, n, colour, rot=-90):
        pts = [(cx + r * math.cos(math.radians(rot + 360 * i / n)), cy + r * math.sin(math.radians(rot + 360 * i / n)))
               for i in range(n)]
        s.add(polygon(pts, s.shade(colour), 4))

    regular(42, 82, 24, 3, SEATS["green"])
    regular(86, 82, 24, 4, SEATS["blue"], -45)
    regular(64, 44, 28, 6, "#A46BE0")
    s.add(path("M48 58 L56 52 M80 58 L72 52", "none", 4, ACCENT))


def icon_riddles(s):
    s.add(circle(64, 58, 40, s.glow(ACCENT, 0.5), 4))
    s.add(rect(50, 96, 28, 18, s.shade("#B8C4E6", 0.1, 0.2), 6))
    s.add(line(52, 103, 76, 103, INK, 3))
    q = "M50 48 C50 36 58 30 66 30 C76 30 82 36 82 44 C82 54 70 56 66 64 L66 70"
    s.add(path(q, "none", 14, INK))
    s.add(path(q, "none", 8, WHITE))
    s.add(circle(66, 83, 6, WHITE, 3.5))


def icon_property_trading(s):
    s.add(rect(18, 72, 92, 34, s.shade(POSITIVE, 0.2, 0.2), 8))
    s.add(circle(64, 89, 10, "none", 3))
    s.add(rect(36, 50, 56, 44, s.shade("#F4F6FF", 0, 0.15), 4))
    s.add(polygon([(28, 54), (64, 22), (100, 54)], s.shade(NEGATIVE), 4))
    s.add(rect(56, 70, 16, 24, s.shade("#8D5A2B"), 3, 3))
    s.add(rect(42, 60, 10, 10, "#7FA6FF", 2, 2.5))
    s.add(rect(76, 60, 10, 10, "#7FA6FF", 2, 2.5))
    s.add(circle(98, 96, 14, s.glow(ACCENT), 3.5))
    s.add(circle(98, 96, 7, "none", 2.5))


def icon_pen_fight(s):
    def pen(cx, cy, angle, colour):
        parts = [rect(cx - 46, cy - 8, 78, 16, s.shade(colour), 6),
                 polygon([(cx + 32, cy - 8), (cx + 48, cy), (cx + 32, cy + 8)], s.shade("#F4F6FF", 0, 0.2), 3.5),
                 circle(cx + 47, cy, 2, INK, 0), rect(cx - 30, cy - 11, 8, 22, s.shade("#B8C4E6", 0.1, 0.2), 3, 3)]
        s.add(group(parts, f"rotate({angle} {cx} {cy})"))

    s.add(shadow(64, 104, 40, 8))
    pen(60, 62, 30, SEATS["blue"])
    pen(68, 62, 150, SEATS["red"])
    for a in range(0, 360, 60):
        x, y = 64 + 40 * math.cos(math.radians(a + 30)), 62 + 36 * math.sin(math.radians(a + 30))
        s.add(circle(x, y, 2.5, ACCENT, 0))


def card(s, cx, cy, angle, suit_colour, suit):
    parts = [rect(cx - 22, cy - 32, 44, 64, s.shade("#FFFFFF", 0, 0.12), 7)]
    if suit == "spade":
        parts.append(path(f"M{cx} {cy - 16} C{cx - 6} {cy - 6} {cx - 16} {cy - 2} {cx - 14} {cy + 6} C{cx - 12} {cy + 12} "
                          f"{cx - 4} {cy + 12} {cx - 1} {cy + 7} L{cx - 5} {cy + 16} L{cx + 5} {cy + 16} L{cx + 1} {cy + 7} "
                          f"C{cx + 4} {cy + 12} {cx + 12} {cy + 12} {cx + 14} {cy + 6} C{cx + 16} {cy - 2} {cx + 6} {cy - 6} "
                          f"{cx} {cy - 16} Z", suit_colour, 0))
    else:
        parts.append(path(f"M{cx} {cy + 14} C{cx - 20} {cy} {cx - 14} {cy - 16} {cx} {cy - 6} "
                          f"C{cx + 14} {cy - 16} {cx + 20} {cy} {cx} {cy + 14} Z", suit_colour, 0))
    s.add(group(parts, f"rotate({angle} {cx} {cy + 40})"))


def icon_call_break(s):
    card(s, 64, 60, -24, NEGATIVE, "heart")
    card(s, 64, 60, 0, INK, "spade")
    card(s, 64, 60, 24, NEGATIVE, "heart")


def icon_default(s):
    pad = ("M30 56 C30 46 38 42 48 42 L80 42 C90 42 98 46 98 56 L104 86 C106 98 92 102 86 92 L80 84 "
           "L48 84 L42 92 C36 102 22 98 24 86 Z")
    s.add(path(pad, s.shade("#B8C4E6", 0.2, 0.3), 4))
    s.add(rect(40, 56, 18, 6, INK, 2, 0))
    s.add(rect(46, 50, 6, 18, INK, 2, 0))
    s.add(circle(82, 54, 5, s.glow(NEGATIVE), 2.5))
    s.add(circle(90, 64, 5, s.glow(POSITIVE), 2.5))


ICONS = {
    "ludo": icon_ludo, "rush_ludo": icon_rush_ludo, "tic_tac_toe": icon_tic_tac_toe,
    "four_in_a_row": icon_four_in_a_row, "sixteen_beads": icon_sixteen_beads, "three_beads": icon_three_beads,
    "dots_and_boxes": icon_dots_and_boxes, "domino": icon_domino, "chess": icon_chess, "carrom": icon_carrom,
    "snakes_and_ladders": icon_snakes_and_ladders, "2048": icon_2048, "tile_matching": icon_tile_matching,
    "polygon_merge": icon_polygon_merge, "riddles": icon_riddles, "property_trading": icon_property_trading,
    "pen_fight": icon_pen_fight, "call_break": icon_call_break, "default": icon_default,
}


# The empty "your choice" slot: a dashed tile with a plus, in four colours.
ADD_SLOTS = {"blue": "#3F6FD8", "green": "#2FA84F", "purple": "#9B59B6", "orange": "#E67E22"}


def add_slot(s, colour):
    s.add(rect(8, 8, 112, 112, colour, 26, 0, 'fill-opacity="0.18"'))
    s.add(f'<rect x="8" y="8" width="112" height="112" rx="26" fill="none" stroke="{colour}" stroke-width="5" '
          f'stroke-dasharray="14 10"/>')
    s.add(circle(64, 64, 28, s.shade(colour), 4))
    s.add(line(64, 50, 64, 78, WHITE, 8))
    s.add(line(50, 64, 78, 64, WHITE, 8))


def main():
    for name, draw in ICONS.items():
        s = Svg()
        tile(s)
        draw(s)
        s.save(os.path.join(OUT, name + ".svg"))
    for name, colour in ADD_SLOTS.items():
        s = Svg()
        add_slot(s, colour)
        s.save(os.path.join(OUT, f"add_slot_{name}.svg"))


if __name__ == "__main__":
    main()
