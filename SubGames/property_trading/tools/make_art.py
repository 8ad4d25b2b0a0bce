#!/usr/bin/env python3
"""Draws the property-trading game's pictures into assets/PropertyTrading/.

The two boards are drawn from their authored tables (big_board.json, mini_board.json): the ring's
track is laid out with the same place sizes and corner positions the game uses (a board keeps a
25-unit margin, places are (width - 50) / 6 wide and (height - 50) / column tall), so the places
drawn on it line up with its wells, and the centre shows the table's group colours as the bands
of a small skyline. The rest are the pieces: the place card and its colour band, the corner
backgrounds and icons, the service and tax icons, the rent tag, stars and the star bar, the three
hotel levels with their roofs (drawn white, tinted by the owner's colour), the mortgage lock and
chain, the pawn (white, tinted by the seat's colour), the dice faces, the bank, the seat's glow,
timer ring and jail badge, the jail's lock-up, the hint arrow, the re-roll and menu icons, the
shine of the turn button and the dust of a new hotel; the five actions of the action phase, the
mark of a chosen place, the auto-play and quit icons, and the picture of the game's lobby.

    python3 SubGames/property_trading/tools/make_art.py
"""
import json
import math
import os
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[3]
sys.path.insert(0, str(ROOT / "ui_kit" / "tools"))
from quor_art import (ACCENT, EDGE, INK, NAVY, NEGATIVE, NEUTRAL, POSITIVE, WHITE, WINDOW, Svg, circle, darker,  # noqa: E402
                      ellipse, group, lighter, line, path, polygon, rect, shadow)

OUT = ROOT / "assets" / "PropertyTrading"
BOARDS = {"big": ("big_board.json", 8, 940), "mini": ("mini_board.json", 6, 740)}
ROWS = 6
WIDTH = 800
MARGIN = 25
GREY = "#E3E8F4"   # drawn where a tint goes: light, so the tint keeps its shading
SHADE = "#B8C4E6"


def place_rects(columns, height):
    """Each place's rectangle (x, y, w, h) in picture units, y down, as the game lays the ring."""
    pw, ph = (WIDTH - 2 * MARGIN) / ROWS, (height - 2 * MARGIN) / columns
    w, h = pw * (ROWS - 1) / 2, ph * (columns - 1) / 2
    cx, cy = WIDTH / 2, height / 2
    corners = [0, columns - 1, columns + ROWS - 2, 2 * columns + ROWS - 3]
    total = 2 * (columns + ROWS) - 4
    out = []
    for i in range(total):
        side = max(k for k in range(4) if i >= corners[k])
        step = i - corners[side]
        x, y = [(-w, -h + step * ph), (-w + step * pw, h), (w, h - step * ph), (w - step * pw, -h)][side]
        out.append((cx + x - pw / 2, cy - y - ph / 2, pw, ph))
    return out


def board(name):
    table_file, columns, height = BOARDS[name]
    table = json.loads((OUT / table_file).read_text())
    places = table["PlaceDataCollection"]
    rects = place_rects(columns, height)
    assert len(rects) == len(places), f"{table_file}: {len(places)} places for a ring of {len(rects)}"
    s = Svg(WIDTH, height)
    s.add(rect(2, 2, WIDTH - 4, height - 4, INK, 44, 0))
    s.add(rect(8, 8, WIDTH - 16, height - 16, s.shade(WINDOW, 0.12, 0.3), 38, 0))
    # The track the places stand in, and one well under each.
    s.add(rect(MARGIN - 8, MARGIN - 8, WIDTH - 2 * MARGIN + 16, height - 2 * MARGIN + 16, darker(NAVY, 0.2), 26, 0))
    for (x, y, w, h) in rects:
        s.add(rect(x + 3, y + 3, w - 6, h - 6, "#0A1228", 12, 0))
    # The felt inside the ring.
    pw, ph = rects[0][2], rects[0][3]
    ix, iy = MARGIN + pw + 10, MARGIN + ph + 10
    iw, ih = WIDTH - 2 * ix, height - 2 * iy
    s.add(rect(ix, iy, iw, ih, INK, 22, 0))
    s.add(rect(ix + 4, iy + 4, iw - 8, ih - 8, s.shade("#1F7A68", 0.2, 0.35), 18, 0))
    s.add(rect(ix + 18, iy + 18, iw - 36, ih - 36, "none", 14, 3, 'stroke="#FFFFFF" stroke-opacity="0.18"'))
    skyline(s, WIDTH / 2, iy + ih * 0.62, iw * 0.7, table["GroupColors"])
    return s


def skyline(s, cx, base, width, colours):
    """A row of towers along the felt, one per colour group, in the table's colours."""
    n = len(colours)
    tw = width / n
    heights = [0.55, 0.85, 0.7, 1.0, 0.6, 0.8, 0.65]
    for i, c in enumerate(colours):
        x = cx - width / 2 + i * tw + tw * 0.12
        h = tw * 1.6 * heights[i % len(heights)]
        s.add(rect(x, base - h, tw * 0.76, h, s.shade(c, 0.2, 0.25), 6, 3, 'fill-opacity="0.85"'))
        for wy in range(1, int(h // 22)):
            s.add(rect(x + tw * 0.2, base - h + wy * 22 - 8, tw * 0.36, 8, "#FFFFFF", 2, 0, 'fill-opacity="0.35"'))
    s.add(rect(cx - width / 2 - 10, base, width + 20, 8, INK, 4, 0, 'fill-opacity="0.5"'))


def card():
    s = Svg(125, 112)
    s.add(rect(3, 3, 119, 106, s.shade("#FFFFFF", 0, 0.12), 14, 4))
    return s


def band():
    s = Svg(125, 30)
    s.add(rect(3, 3, 119, 27, s.shade(WHITE, 0, 0.2), 12, 4))
    return s


def corner(top):
    """A corner's background, greyscale for the corner colour's tint; the top ones lit from below."""
    s = Svg(125, 112)
    s.add(rect(3, 3, 119, 106, s.shade(GREY, 0.1, 0.25), 16, 4))
    d = "M10 100 L100 10" if not top else "M10 10 L100 100"
    s.add(path(d, "none", 14, "#FFFFFF", 'stroke-opacity="0.35"'))
    return s


def icon_start():
    s = Svg(96, 96)
    s.add(circle(48, 48, 42, s.glow(ACCENT, 0.4, 0.25), 4))
    s.add(polygon([(20, 40), (54, 40), (54, 24), (80, 48), (54, 72), (54, 56), (20, 56)], s.shade("#FFFFFF", 0, 0.15), 4))
    return s


def icon_luck():
    s = Svg(96, 96)
    s.add(rect(22, 14, 52, 70, s.shade("#8E5BD8", 0.3, 0.25), 10, 4, 'transform="rotate(-12 48 48)"'))
    s.add(rect(26, 12, 52, 70, s.shade("#F5B82E", 0.3, 0.2), 10, 4, 'transform="rotate(8 48 48)"'))
    s.add(path("M40 38 C40 28 60 28 60 38 C60 46 50 46 50 54 M50 62 L50 64", "none", 7, INK,
               'transform="rotate(8 48 48)"'))
    return s


def icon_jail():
    s = Svg(96, 96)
    s.add(rect(14, 16, 68, 64, s.shade("#5D6B8A", 0.2, 0.25), 10, 4))
    for x in (28, 41, 55, 68):
        s.add(rect(x - 3, 18, 6, 60, s.shade("#D9E0F5", 0, 0.3), 3, 2))
    s.add(rect(14, 44, 68, 8, s.shade("#D9E0F5", 0, 0.3), 3, 3))
    return s


def icon_airways():
    s = Svg(96, 96)
    s.add(circle(48, 48, 42, s.shade("#3FA9F5", 0.3, 0.25), 4))
    s.add(path("M48 16 C53 16 54 24 54 30 L54 40 L80 54 L80 61 L54 54 L54 70 L63 77 L63 82 L48 78 L33 82 "
               "L33 77 L42 70 L42 54 L16 61 L16 54 L42 40 L42 30 C42 24 43 16 48 16 Z",
               s.shade("#FFFFFF", 0, 0.15), 3))
    return s


def icon_electricity():
    s = Svg(96, 96)
    s.add(circle(48, 48, 42, s.shade("#F5B82E", 0.3, 0.25), 4))
    s.add(polygon([(54, 12), (26, 54), (46, 54), (40, 84), (70, 40), (50, 40)], s.shade("#FFFFFF", 0, 0.12), 4))
    return s


def icon_water():
    s = Svg(96, 96)
    s.add(circle(48, 48, 42, s.shade("#26A69A", 0.3, 0.25), 4))
    s.add(path("M48 14 C48 14 24 44 24 58 C24 72 35 82 48 82 C61 82 72 72 72 58 C72 44 48 14 48 14 Z",
               s.shade("#E3F6FF", 0, 0.2), 4))
    s.add(path("M36 58 C36 66 41 71 48 72", "none", 5, "#FFFFFF"))
    return s


def icon_railways():
    s = Svg(96, 96)
    s.add(circle(48, 48, 42, s.shade("#D64545", 0.3, 0.25), 4))
    s.add(rect(26, 18, 44, 50, s.shade("#FFFFFF", 0, 0.15), 10, 4))
    s.add(rect(32, 25, 32, 16, "#5D6B8A", 4, 3))
    s.add(circle(36, 56, 5, INK, 0))
    s.add(circle(60, 56, 5, INK, 0))
    s.add(line(32, 80, 40, 68, INK, 4))
    s.add(line(64, 80, 56, 68, INK, 4))
    return s


def icon_tax():
    """A money bag: drawn light, tinted with the tax colour."""
    s = Svg(96, 96)
    s.add(path("M36 24 L60 24 L54 34 C72 42 80 56 80 66 C80 80 66 86 48 86 C30 86 16 80 16 66 C16 56 24 42 42 34 Z",
               s.shade(GREY, 0.1, 0.3), 4))
    s.add(path("M40 34 L56 34", "none", 4))
    s.add(path("M56 52 C52 47 40 47 40 54 C40 62 56 58 56 66 C56 73 44 74 39 69 M48 44 L48 78", "none", 5, INK))
    return s


def star():
    s = Svg(64, 64)
    pts = []
    for k in range(10):
        r = 28 if k % 2 == 0 else 12
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((32 + r * math.cos(a), 34 + r * math.sin(a)))
    s.add(polygon(pts, s.shade("#FFD54F", 0.35, 0.25), 4))
    return s


def star_bar():
    s = Svg(90, 24)
    s.add(rect(2, 2, 86, 20, s.shade(GREY, 0.1, 0.25), 10, 3))
    for x in (18, 45, 72):
        s.add(circle(x, 12, 5, "#FFFFFF", 0, 'fill-opacity="0.55"'))
    return s


def rent_tag():
    s = Svg(80, 30)
    s.add(path("M14 3 L74 3 C76 3 77 4 77 6 L77 24 C77 26 76 27 74 27 L14 27 L3 15 Z", s.shade(GREY, 0.1, 0.25), 3))
    s.add(circle(13, 15, 3.5, INK, 0))
    return s


def house(n):
    """Level 1 and 2: one or two small houses; their roofs are a picture of their own."""
    w = 34 * n + 4
    s = Svg(w, 40)
    for i in range(n):
        x = 4 + 34 * i
        s.add(shadow(x + 15, 37, 15, 3, 0.35))
        s.add(rect(x + 2, 16, 26, 20, s.shade("#FFF3E0", 0, 0.2), 3, 3))
        s.add(rect(x + 11, 24, 8, 12, "#8D6E63", 2, 2))
    return s


def house_roof(n):
    w = 34 * n + 4
    s = Svg(w, 40)
    for i in range(n):
        x = 4 + 34 * i
        s.add(polygon([(x - 1, 18), (x + 15, 3), (x + 31, 18)], s.shade(GREY, 0.1, 0.2), 3))
    return s


def hotel():
    s = Svg(44, 56)
    s.add(shadow(22, 53, 20, 3, 0.35))
    s.add(rect(4, 14, 36, 38, s.shade("#FFF3E0", 0, 0.2), 3, 3))
    for y in (20, 30):
        for x in (9, 19, 29):
            s.add(rect(x, y, 6, 6, "#5D8AC0", 1, 0))
    s.add(rect(17, 40, 10, 12, "#8D6E63", 2, 2))
    return s


def hotel_roof():
    s = Svg(44, 56)
    s.add(rect(1, 4, 42, 12, s.shade(GREY, 0.1, 0.2), 4, 3))
    return s


def _padlock(s, x, y):
    """A closed padlock whose body's top-left corner is at (x, y)."""
    shackle = f"M{x + 8} {y + 2} L{x + 8} {y - 6} C{x + 8} {y - 18} {x + 28} {y - 18} {x + 28} {y - 6} L{x + 28} {y + 2}"
    s.add(path(shackle, "none", 7, INK))
    s.add(path(shackle, "none", 3, "#D9E0F5"))
    s.add(rect(x, y, 36, 28, s.shade(ACCENT, 0.3, 0.25), 7, 4))
    s.add(circle(x + 18, y + 12, 4, INK, 0))
    s.add(rect(x + 16, y + 13, 4, 9, INK, 2, 0))


def lock():
    s = Svg(48, 56)
    _padlock(s, 6, 24)
    return s


def chain():
    s = Svg(125, 112)
    for k in range(9):
        cx, cy = 10 + k * 13, 10 + k * 11.5
        s.add(ellipse(cx, cy, 8, 5, "none", 4, f'stroke="{INK}" transform="rotate(41 {cx} {cy})"'))
        s.add(ellipse(cx, cy, 8, 5, "none", 2, f'stroke="#B0BEC5" transform="rotate(41 {cx} {cy})"'))
    return s


def pawn():
    s = Svg(100, 120)
    s.add(shadow(50, 106, 34, 10, 0.4))
    s.add(path("M20 104 C20 86 34 78 38 64 L62 64 C66 78 80 86 80 104 C68 112 32 112 20 104 Z",
               s.shade("#FFFFFF", 0, 0.2), 5))
    s.add(rect(30, 56, 40, 12, s.shade("#FFFFFF", 0, 0.25), 6, 5))
    s.add(circle(50, 34, 24, s.glow("#FFFFFF", 0, 0.22), 5))
    s.add(circle(42, 26, 7, WHITE, 0, 'fill-opacity="0.9"'))
    return s


PIPS = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)],
        4: [(-1, -1), (1, -1), (-1, 1), (1, 1)], 5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
        6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}


def die(n):
    """Face n; face 0 is the die at rest, its pips faint."""
    s = Svg(128, 128)
    s.add(rect(8, 12, 112, 112, SHADE, 26, 0))
    s.add(rect(8, 6, 112, 112, s.shade(WHITE, 0, 0.07), 26, 5))
    for dx, dy in PIPS[n or 5]:
        colour = "#B0BAD6" if n == 0 else "#D32F2F" if n == 1 else "#263238"
        s.add(circle(64 + dx * 30, 62 + dy * 30, 11, s.glow(colour, 0.25), 0))
    return s


def bank():
    s = Svg(120, 110)
    s.add(shadow(60, 104, 52, 6, 0.35))
    s.add(polygon([(8, 36), (60, 6), (112, 36)], s.shade(ACCENT, 0.3, 0.25), 4))
    s.add(rect(14, 36, 92, 10, s.shade("#FFF3E0", 0, 0.2), 2, 3))
    for x in (22, 44, 66, 88):
        s.add(rect(x, 48, 10, 40, s.shade("#FFF3E0", 0, 0.25), 2, 3))
    s.add(rect(8, 88, 104, 14, s.shade("#FFF3E0", 0, 0.3), 3, 4))
    s.add(circle(60, 24, 6, INK, 0))
    return s


def seat_glow():
    s = Svg(200, 200)
    gid = "g"
    s.defs.append(f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="100" cy="100" r="100">'
                  f'<stop offset="0.62" stop-color="#FFE38A" stop-opacity="0"/>'
                  f'<stop offset="0.74" stop-color="#FFE38A" stop-opacity="0.95"/>'
                  f'<stop offset="1" stop-color="#FFE38A" stop-opacity="0"/></radialGradient>')
    s.add(f'<circle cx="100" cy="100" r="100" fill="url(#{gid})"/>')
    return s


def timer_ring():
    s = Svg(160, 160)
    s.add(circle(80, 80, 72, "none", 10, f'stroke="{WHITE}"'))
    return s


def jail_badge():
    """A dark disc with faint bars, for the count of turns still to skip written over it."""
    s = Svg(56, 56)
    s.add(circle(28, 28, 25, s.shade("#3A4560", 0.2, 0.3), 4))
    for x in (17, 28, 39):
        s.add(line(x, 9, x, 47, "#D9E0F5", 3).replace("/>", ' stroke-opacity="0.3"/>'))
    return s


def lock_up():
    """Bars over the jail corner, with a padlock; the lock-up animation closes them."""
    s = Svg(125, 112)
    s.add(rect(4, 4, 117, 104, INK, 14, 0, 'fill-opacity="0.35"'))
    for x in (22, 44, 63, 82, 103):
        s.add(rect(x - 4, 6, 8, 100, s.shade("#CFD8DC", 0.1, 0.35), 4, 3))
    s.add(rect(6, 50, 113, 10, s.shade("#CFD8DC", 0.1, 0.35), 4, 3))
    s.add(path("M52 62 L52 54 C52 44 72 44 72 54 L72 62", "none", 6, INK))
    s.add(rect(46, 60, 32, 26, s.shade(ACCENT, 0.3, 0.25), 6, 4))
    s.add(circle(62, 72, 3.5, INK, 0))
    return s


def arrow():
    s = Svg(64, 72)
    s.add(polygon([(20, 4), (44, 4), (44, 34), (60, 34), (32, 68), (4, 34), (20, 34)], s.shade(ACCENT, 0.35, 0.2), 4))
    return s


def reroll():
    s = Svg(96, 96)
    s.add(path("M72 40 C68 26 58 20 48 20 C32 20 20 32 20 48 C20 64 32 76 48 76 C60 76 70 68 74 58",
               "none", 10, INK))
    s.add(path("M72 40 C68 26 58 20 48 20 C32 20 20 32 20 48 C20 64 32 76 48 76 C60 76 70 68 74 58",
               "none", 5, WHITE))
    s.add(polygon([(62, 38), (80, 44), (80, 24)], WHITE, 4))
    return s


def menu():
    s = Svg(96, 96)
    s.add(circle(48, 48, 44, INK, 0))
    s.add(circle(48, 48, 40, s.shade(EDGE, 0.25, 0.25), 0))
    for y in (34, 48, 62):
        s.add(rect(28, y - 4, 40, 8, WHITE, 4, 0))
    return s


def shine():
    s = Svg(200, 60)
    gid = "s"
    s.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="60">'
                  f'<stop offset="0" stop-color="#FFFFFF" stop-opacity="0"/>'
                  f'<stop offset="0.5" stop-color="#FFFFFF" stop-opacity="0.55"/>'
                  f'<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient>')
    s.add(f'<rect x="0" y="0" width="200" height="60" fill="url(#{gid})"/>')
    return s


def dust():
    s = Svg(48, 48)
    s.defs.append('<radialGradient id="d" gradientUnits="userSpaceOnUse" cx="24" cy="24" r="24"><stop offset="0" stop-color="#FFFFFF" '
                  'stop-opacity="0.9"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>')
    s.add('<circle cx="24" cy="24" r="24" fill="url(#d)"/>')
    return s


def luck_card():
    s = Svg(420, 300)
    s.add(rect(4, 4, 412, 292, INK, 30, 0))
    s.add(rect(10, 10, 400, 280, s.shade("#8E5BD8", 0.25, 0.3), 26, 0))
    s.add(rect(24, 24, 372, 252, "none", 18, 4, 'stroke="#FFFFFF" stroke-opacity="0.35"'))
    for (x, y, r) in ((60, 60, 10), (360, 60, 10), (60, 240, 10), (360, 240, 10)):
        s.add(circle(x, y, r, ACCENT, 3))
    return s


# ---- The action phase, auto-play and the game's lobby

def _hotel_at(s, x, y, k=1.0, roof="#D64545"):
    """A small hotel with its roof, its base at (x, y), k times the size of a 40-unit one."""
    w, h = 36 * k, 30 * k
    s.add(rect(x - w / 2, y - h, w, h, s.shade("#FFF3E0", 0, 0.2), 3 * k, 3))
    for wx in (-0.28, 0.28):
        s.add(rect(x + wx * w - 4 * k, y - h + 7 * k, 8 * k, 7 * k, "#5D8AC0", 1.5, 0))
    s.add(rect(x - 5 * k, y - 11 * k, 10 * k, 11 * k, "#8D6E63", 2, 2))
    s.add(polygon([(x - w / 2 - 5 * k, y - h + 1), (x, y - h - 18 * k), (x + w / 2 + 5 * k, y - h + 1)], s.shade(roof, 0.3, 0.2), 3))


def _coin_at(s, cx, cy, r):
    s.add(circle(cx, cy, r, s.glow(ACCENT, 0.4, 0.3), 3))
    s.add(circle(cx, cy, r * 0.55, "none", 2.5))


def action_sell():
    """A hotel sold back: the hotel and the coin it brings."""
    s = Svg(96, 96)
    _hotel_at(s, 40, 78, 1.3)
    _coin_at(s, 70, 68, 15)
    return s


def action_mortgage():
    """A deed held by the bank: the paper under a padlock."""
    s = Svg(96, 96)
    s.add(rect(18, 12, 50, 64, s.shade("#FFFFFF", 0, 0.18), 6, 4, 'transform="rotate(-8 43 44)"'))
    for y in (26, 36, 46):
        s.add(line(28, y, 56, y - 4, "#B0BAD6", 4))
    _padlock(s, 44, 54)
    return s


def action_build():
    """A hotel going up: the hotel and a green plus."""
    s = Svg(96, 96)
    _hotel_at(s, 42, 82, 1.4, "#2FA84F")
    s.add(circle(72, 26, 16, s.shade(POSITIVE, 0.3, 0.25), 3))
    s.add(rect(64, 23, 16, 6, WHITE, 2, 0))
    s.add(rect(69, 18, 6, 16, WHITE, 2, 0))
    return s


def action_reclaim():
    """A mortgage lifted: the padlock open and its key."""
    s = Svg(96, 96)
    s.add(path("M30 44 L30 30 C30 14 54 14 54 28", "none", 8, INK))
    s.add(path("M30 44 L30 30 C30 14 54 14 54 28", "none", 4, "#D9E0F5"))
    s.add(rect(18, 42, 44, 38, s.shade(ACCENT, 0.3, 0.25), 8, 4))
    s.add(circle(40, 58, 5, INK, 0))
    s.add(rect(38, 59, 4, 11, INK, 2, 0))
    s.add(circle(72, 52, 10, s.shade("#CFD8DC", 0.2, 0.3), 3))
    s.add(rect(69, 60, 6, 26, s.shade("#CFD8DC", 0.2, 0.3), 2, 3))
    s.add(rect(74, 74, 8, 5, s.shade("#CFD8DC", 0.2, 0.3), 1, 2))
    return s


def action_trade():
    """Two places changing hands: two arrows, one each way."""
    s = Svg(96, 96)
    s.add(polygon([(14, 34), (38, 14), (38, 26), (74, 26), (74, 42), (38, 42), (38, 54)], s.shade(NEUTRAL, 0.3, 0.2), 4))
    s.add(polygon([(82, 62), (58, 42), (58, 54), (22, 54), (22, 70), (58, 70), (58, 82)], s.shade(POSITIVE, 0.3, 0.2), 4))
    return s


def sign(plus):
    """The round minus and plus buttons of the level panel and the trade amounts."""
    s = Svg(64, 64)
    s.add(circle(32, 32, 28, s.shade(POSITIVE if plus else NEGATIVE, 0.3, 0.25), 4))
    s.add(rect(16, 28, 32, 8, WHITE, 3, 0))
    if plus:
        s.add(rect(28, 16, 8, 32, WHITE, 3, 0))
    return s


def mark():
    """The tick on a place chosen in the highlight layer."""
    s = Svg(64, 64)
    s.add(circle(32, 32, 28, s.shade(POSITIVE, 0.3, 0.25), 4))
    s.add(path("M18 33 L28 43 L47 22", "none", 9, INK))
    s.add(path("M18 33 L28 43 L47 22", "none", 5, WHITE))
    return s


def auto_play():
    """The computer at the wheel: a robot's head."""
    s = Svg(96, 96)
    s.add(line(48, 10, 48, 22, INK, 5))
    s.add(circle(48, 10, 6, s.glow(NEGATIVE, 0.4, 0.3), 3))
    s.add(rect(8, 40, 10, 22, s.shade("#9FB0D8", 0.2, 0.3), 4, 3))
    s.add(rect(78, 40, 10, 22, s.shade("#9FB0D8", 0.2, 0.3), 4, 3))
    s.add(rect(16, 22, 64, 58, s.shade("#D9E0F5", 0.1, 0.3), 16, 4))
    s.add(rect(24, 32, 48, 26, INK, 9, 0))
    s.add(circle(38, 45, 6, s.glow("#4DD0E1", 0.5, 0.2), 0))
    s.add(circle(58, 45, 6, s.glow("#4DD0E1", 0.5, 0.2), 0))
    s.add(rect(34, 64, 28, 7, "#9FB0D8", 3, 2))
    return s


def quit_icon():
    """The power sign on the round button the back arrow is drawn on."""
    s = Svg(96, 96)
    s.add(circle(48, 48, 44, INK, 0))
    s.add(circle(48, 48, 40, s.shade(NEGATIVE, 0.25, 0.25), 0))
    s.add(path("M34 32 C24 40 24 58 34 66 C42 72 54 72 62 66 C72 58 72 40 62 32", "none", 7, WHITE))
    s.add(line(48, 22, 48, 48, WHITE, 7))
    return s


def lobby_hero():
    """The game's lobby picture: a small ring of places round a hotel, coins and two dice."""
    s = Svg(360, 360)
    s.add(shadow(180, 330, 150, 16, 0.35))
    s.add(rect(20, 20, 320, 300, INK, 36, 0))
    s.add(rect(26, 26, 308, 288, s.shade(WINDOW, 0.12, 0.3), 32, 0))
    table = json.loads((OUT / "mini_board.json").read_text())
    colours = table["GroupColors"]
    # The ring: five places a side, coloured bands on the cities.
    cell, gap = 54, 4
    x0, y0 = 180 - 2.5 * cell - 2 * gap, 170 - 2.5 * cell - 2 * gap
    k = 0
    for i in range(5):
        for j in range(5):
            if 0 < i < 4 and 0 < j < 4:
                continue
            x, y = x0 + j * (cell + gap), y0 + i * (cell + gap)
            corner = i in (0, 4) and j in (0, 4)
            s.add(rect(x, y, cell, cell, s.shade(EDGE if corner else "#FFFFFF", 0.1, 0.25), 8, 3))
            if not corner:
                s.add(rect(x + 5, y + 5, cell - 10, 12, s.shade(colours[k % len(colours)], 0.2, 0.2), 4, 2))
                k += 1
    s.add(rect(x0 + cell + gap + 6, y0 + cell + gap + 6, 3 * cell + 2 * gap - 12, 3 * cell + 2 * gap - 12,
               s.shade("#1F7A68", 0.2, 0.35), 14, 3))
    _hotel_at(s, 166, 214, 2.2)
    _coin_at(s, 226, 206, 20)
    _coin_at(s, 240, 182, 16)
    for (cx, cy, a, n) in ((96, 262, -14, 5), (146, 280, 10, 3)):
        g = [rect(cx - 26, cy - 26, 52, 52, s.shade(WHITE, 0, 0.1), 11, 4)]
        for dx, dy in PIPS[n]:
            g.append(circle(cx + dx * 13, cy + dy * 13, 5, "#263238", 0))
        s.add(group(g, f"rotate({a} {cx} {cy})"))
    return s


PIECES = {
    "place_card": card, "place_band": band,
    "corner_bottom": lambda: corner(False), "corner_top": lambda: corner(True),
    "icon_start": icon_start, "icon_luck_card": icon_luck, "icon_jail": icon_jail,
    "icon_airways": icon_airways, "icon_electricity": icon_electricity, "icon_water_works": icon_water,
    "icon_railways": icon_railways, "icon_tax": icon_tax,
    "star": star, "star_bar": star_bar, "rent_tag": rent_tag,
    "hotel_1": lambda: house(1), "hotel_1_roof": lambda: house_roof(1),
    "hotel_2": lambda: house(2), "hotel_2_roof": lambda: house_roof(2),
    "hotel_3": hotel, "hotel_3_roof": hotel_roof,
    "lock": lock, "chain": chain, "pawn": pawn, "bank": bank,
    "seat_glow": seat_glow, "timer_ring": timer_ring, "jail_badge": jail_badge, "lock_up": lock_up,
    "arrow": arrow, "reroll": reroll, "menu": menu, "shine": shine, "dust": dust, "luck_card": luck_card,
    "action_sell": action_sell, "action_mortgage": action_mortgage, "action_build": action_build,
    "action_reclaim": action_reclaim, "action_trade": action_trade, "mark": mark, "auto_play": auto_play,
    "quit": quit_icon, "lobby_hero": lobby_hero, "minus": lambda: sign(False), "plus": lambda: sign(True),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name in BOARDS:
        board(name).save(str(OUT / f"board_{name}.svg"))
    for name, draw in PIECES.items():
        draw().save(str(OUT / f"{name}.svg"))
    for n in range(7):
        die(n).save(str(OUT / f"dice_{n}.svg"))


if __name__ == "__main__":
    main()
