#!/usr/bin/env python3
"""Draws the ludo board themes' pictures as SVG: the whole board (field, bases, cells, stars and
centre, from the cells of assets/Ludo/board.json so the picture lines up with the points the game
uses), the play-area background, the frame behind the board (some themes have none) and the
menu's preview (the background, the frame and the same board, small).
Run from the repository root; writes assets/Ludo/Themes/<code>_<picture>.svg."""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "ui_kit", "tools"))
from quor_art import INK, WHITE, Svg, circle, darker, lighter, mix, polygon, rect

OUT = "assets/Ludo/Themes"
BOARD = "assets/Ludo/board.json"
CELL = 40          # board units per cell: a 15-cell board is 600 units
GAP = 1.2          # half the line between two cells, where the field shows through
PLAIN = 0.74       # how much white covers the field on a plain cell
LINE = 2.5         # outline width on the board


def load_board():
    with open(BOARD) as f:
        return json.load(f)


# ---- fields: what shows under the cells, on a square of `size` units

def classic_field(s, size):
    out = [rect(0, 0, size, size, gradient(s, "#949EB2", "#AAB3C5", diagonal=True), 0, 0)]
    rnd = random.Random(1)
    for opacity in (0.05, 0.08):  # soft mottling, kept inside the board (the rasteriser has no clipping)
        blots = []
        for _ in range(13):
            r = rnd.uniform(size * 0.04, size * 0.12)
            blots.append((rnd.uniform(r, size - r), rnd.uniform(r, size - r), r))
        out.append(discs(blots, "#FFFFFF", opacity))
    return out


def wood_field(s, size):
    out = [rect(0, 0, size, size, "#A6703E", 0, 0)]
    rnd = random.Random(2)
    band = size / 22
    for k in range(23):  # grain: wavy boards of alternating tone
        y = k * band
        tone = mix("#A6703E", "#CE9960", 0.35 + 0.65 * rnd.random())
        a, b = rnd.uniform(-band * 0.45, band * 0.45), rnd.uniform(-band * 0.45, band * 0.45)
        top = f"M0 {y:.1f} C{size * 0.3:.1f} {y + a:.1f} {size * 0.7:.1f} {y + b:.1f} {size} {y:.1f}"
        out.append(f'<path d="{top} L{size} {y + band * 0.62:.1f} C{size * 0.7:.1f} {y + band * 0.62 + b:.1f} '
                   f'{size * 0.3:.1f} {y + band * 0.62 + a:.1f} 0 {y + band * 0.62:.1f} Z" fill="{tone}"/>')
    for _ in range(5):  # knots
        cx, cy = rnd.uniform(band * 2, size - band * 2), rnd.uniform(band, size - band)
        out.append(f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{band * 1.4:.1f}" ry="{band * 0.5:.1f}" fill="none" '
                   f'stroke="#7A4F2A" stroke-width="2" stroke-opacity="0.5"/>')
    return out


def ocean_field(s, size):
    out = [rect(0, 0, size, size, gradient(s, "#78D4E2", "#40AAC4"), 0, 0)]
    step = size / 14
    for k in range(15):  # wave crests
        y = k * step + step * 0.3
        d = f"M0 {y:.1f}"
        for i in range(6):
            x0 = i * size / 6
            d += f" Q{x0 + size / 24:.1f} {y - step * 0.3:.1f} {x0 + size / 12:.1f} {y:.1f} T{x0 + size / 6:.1f} {y:.1f}"
        out.append(f'<path d="{d}" fill="none" stroke="#FFFFFF" stroke-width="{step * 0.16:.1f}" '
                   'stroke-opacity="0.3" stroke-linecap="round"/>')
    return out


def night_field(s, size):
    out = [rect(0, 0, size, size, gradient(s, "#161C40", "#2C245C"), 0, 0)]
    rnd = random.Random(4)
    stars = []
    for _ in range(70):
        r = rnd.uniform(0.6, 1.6) * size / 256
        stars.append((rnd.uniform(r, size - r), rnd.uniform(r, size - r), r))
    out.append(discs(stars, "#EBEBFF"))
    return out


def candy_field(s, size):
    out = [rect(0, 0, size, size, "#FCDEEA", 0, 0)]
    period = size * 0.147  # stripe and gap, along x + y
    for k in range(int(2 * size / period) + 1):
        a = k * period
        band = [(a, 0), (a + period / 2, 0), (a + period / 2 - size, size), (a - size, size)]
        pts = clip_to_square(band, size)
        if len(pts) >= 3:
            out.append(polygon(pts, "#F7AAC8", 0))
    return out


def clip_to_square(points, size):
    """The part of a convex polygon inside 0..size on both axes."""
    for axis, keep_above in ((0, True), (0, False), (1, True), (1, False)):
        limit = 0 if keep_above else size
        inside = (lambda p: p[axis] >= limit) if keep_above else (lambda p: p[axis] <= limit)
        out = []
        for i, cur in enumerate(points):
            prev = points[i - 1]
            if inside(cur) != inside(prev):
                f = (limit - prev[axis]) / (cur[axis] - prev[axis])
                out.append((prev[0] + (cur[0] - prev[0]) * f, prev[1] + (cur[1] - prev[1]) * f))
            if inside(cur):
                out.append(cur)
        points = out
        if not points:
            break
    return points


def royal_field(s, size):
    out = [rect(0, 0, size, size, gradient(s, "#18623E", "#288052", diagonal=True), 0, 0)]
    step = size / 10  # a damask lattice
    for k in range(-10, 21):
        for slope in (1, -1):
            x0 = k * step  # the line x = x0 + slope * y, cut to the board
            ys = sorted(((0 - x0) * slope, (size - x0) * slope))
            y1, y2 = max(0, ys[0]), min(size, ys[1])
            if y2 - y1 < 1:
                continue
            out.append(f'<line x1="{x0 + slope * y1:.1f}" y1="{y1:.1f}" x2="{x0 + slope * y2:.1f}" y2="{y2:.1f}" '
                       'stroke="#5CB07E" stroke-width="2" stroke-opacity="0.35"/>')
    return out


def disc(cx, cy, r):
    """A circle as a subpath, so many of one look make a single path."""
    return f"M{cx - r:.2f} {cy:.2f} a{r:.2f} {r:.2f} 0 1 0 {2 * r:.2f} 0 a{r:.2f} {r:.2f} 0 1 0 {-2 * r:.2f} 0 Z"


def discs(circles, fill, opacity=1):
    return f'<path d="{" ".join(disc(*c) for c in circles)}" fill="{fill}" fill-opacity="{opacity}"/>'


def gradient(s, top, bottom, diagonal=False):
    """A plain two-colour gradient (the house shade() lightens and darkens; fields keep their colours)."""
    key = ("plain", top, bottom, diagonal)
    if key in s.made:
        return s.made[key]
    gid = s._id("p")
    s.made[key] = f"url(#{gid})"
    end = 'x2="1" y2="1"' if diagonal else 'x2="0" y2="1"'
    s.defs.append(f'<linearGradient id="{gid}" x1="0" y1="0" {end}><stop offset="0" stop-color="{top}"/>'
                  f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')
    return f"url(#{gid})"


# ---- the board

def star(cx, cy, r):
    """The six-pointed star of a safe point, as a closed path."""
    pts = []
    for i in range(12):
        a = math.radians(-90 + i * 30)
        rr = r if i % 2 == 0 else r * 0.58
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return "M" + " L".join(f"{x:.2f} {y:.2f}" for x, y in pts) + " Z"


def board(s, data, field):
    n = data["gridSize"]
    size = n * CELL
    colours = data["colorList"]  # by colour: red, yellow, green, blue
    # The seats' colours by board position when the person plays red: bottom-left red, top-left
    # green, top-right yellow, bottom-right blue.
    seat_colour = [colours[0], colours[2], colours[1], colours[3]]
    seats = data["seats"]
    out = list(field(s, size))

    # Cells of one look are one path each: the rasteriser's cost grows with every shape's height
    # across the whole picture, so seventy small shapes cost far more than a handful of paths.
    plain, owned, stars = [], [[] for _ in seats], {True: [], False: []}
    w = CELL - 2 * GAP
    for i, p in enumerate(data["points"]):
        owner = None
        for k, seat in enumerate(seats):
            if i == seat["start"] or seat["home"] <= i < seat["home"] + 5:
                owner = k
        if i >= 52 and (i - 52) % 6 == 5:
            continue  # the column's last point is the centre
        x, y = (p["x"] - 0.5) * CELL + GAP, (p["y"] - 0.5) * CELL + GAP
        (plain if owner is None else owned[owner]).append(rounded_box(x, y, w, w, 3))
        if p["star"]:
            stars[owner is not None].append(star(p["x"] * CELL, p["y"] * CELL, CELL * 0.34))
    out.append(f'<path d="{" ".join(plain)}" fill="{WHITE}" fill-opacity="{PLAIN}"/>')
    for k, cells in enumerate(owned):
        out.append(f'<path d="{" ".join(cells)}" fill="{seat_colour[k]}"/>')
    for on_colour, paths in stars.items():
        fill = WHITE if on_colour else "#8D96A8"
        out.append(f'<path d="{" ".join(paths)}" fill="{fill}" stroke="{INK}" stroke-width="1.5" '
                   'stroke-opacity="0.55" stroke-linejoin="round"/>')

    for k, seat in enumerate(seats):
        c = seat_colour[k]
        bx, by = seat["base"]
        x0, y0 = (bx - 3) * CELL, (by - 3) * CELL
        out.append(rect(x0, y0, 6 * CELL, 6 * CELL, s.shade(c, 0.12, 0.08), 0, 0))
        out.append(rect(x0 + 0.85 * CELL + 3, y0 + 0.85 * CELL + 5, 4.3 * CELL, 4.3 * CELL, darker(c, 0.3), CELL * 0.5, 0,
                        'fill-opacity="0.55"'))  # the yard's shadow
        out.append(rect(x0 + 0.85 * CELL, y0 + 0.85 * CELL, 4.3 * CELL, 4.3 * CELL, s.shade("#FBFBF7", 0.2, 0.06),
                        CELL * 0.5, LINE))
        for sx, sy in data["pawnPositions"]:
            cx, cy = (bx + sx) * CELL, (by + sy) * CELL
            out.append(circle(cx, cy, CELL * 0.625, s.shade(c, 0.1, 0.15), LINE))
            out.append(circle(cx, cy + 1, CELL * 0.475, s.glow(lighter(c, 0.55), 0.1, 0.12), 0))

    # The centre: a triangle of each seat's colour pointing in from the arm its column runs along.
    a, b, m = 6 * CELL, 9 * CELL, 7.5 * CELL
    tris = [[(a, b), (m, m), (b, b)], [(a, a), (m, m), (a, b)], [(a, a), (b, a), (m, m)], [(b, a), (b, b), (m, m)]]
    for k, tri in enumerate(tris):
        out.append(polygon(tri, s.shade(seat_colour[k], 0.12, 0.08), LINE))
    out.append(circle(m, m, CELL * 0.28, s.glow("#FFFFFF", 0.2, 0.15), LINE))
    out.append(rect(LINE / 2, LINE / 2, size - LINE, size - LINE, "none", 0, LINE))
    return out, size


# ---- play-area backgrounds (144 x 256, vertical gradients with a soft pattern)

def background(s, top, bottom, dots=None):
    out = [rect(0, 0, 144, 256, gradient(s, top, bottom), 0, 0)]
    if dots:
        colour, strength, step = dots
        dots = [(gx * step + step / 2, gy * step + step / 2, 2.2)
                for gy in range(int(256 // step) + 1) for gx in range(int(144 // step) + 1)]
        out.append(discs(dots, colour, f"{strength:.2f}"))
    return out


# ---- frames: a rounded rim, lighter towards the board it holds

def rounded_box(x, y, w, h, r):
    """A rounded rectangle as a closed path, to cut holes with."""
    return (f"M{x + r:.2f} {y:.2f} H{x + w - r:.2f} A{r:.2f} {r:.2f} 0 0 1 {x + w:.2f} {y + r:.2f} "
            f"V{y + h - r:.2f} A{r:.2f} {r:.2f} 0 0 1 {x + w - r:.2f} {y + h:.2f} H{x + r:.2f} "
            f"A{r:.2f} {r:.2f} 0 0 1 {x:.2f} {y + h - r:.2f} V{y + r:.2f} A{r:.2f} {r:.2f} 0 0 1 {x + r:.2f} {y:.2f} Z")


def frame(s, outer, inner, x=0, y=0, size=353, radius=14, rim=6):
    """Only the rim is painted: the board covers the middle, and a hole there is far cheaper to
    rasterise than layers of fill under it."""
    steps = 2
    hole = 1.5 + rim + 1
    cut = rounded_box(x + hole, y + hole, size - 2 * hole, size - 2 * hole, 2)
    out = [f'<path d="{rounded_box(x, y, size, size, radius + 1)} {cut}" fill="{INK}" fill-rule="evenodd"/>']
    for i in range(steps + 1):
        d = 1.5 + rim * i / steps
        box = rounded_box(x + d, y + d, size - 2 * d, size - 2 * d, max(radius - d, 2))
        out.append(f'<path d="{box} {cut}" fill="{mix(outer, inner, i / steps)}" fill-rule="evenodd"/>')
    return out


THEMES = {
    # code: field, background (top, bottom, dots), frame rim (outer, inner) or none
    "classic": (classic_field, ("#1A4A75", "#0B2540", ("#FFFFFF", 0.06, 18)), ("#3B2A1A", "#785432")),
    "wood": (wood_field, ("#5C3A20", "#2E1C10", None), ("#462814", "#966234")),
    "ocean": (ocean_field, ("#147896", "#083656", ("#FFFFFF", 0.1, 22)), None),
    "night": (night_field, ("#261446", "#080618", ("#C8B4FF", 0.12, 26)), ("#783CC8", "#DCA0FF")),
    "candy": (candy_field, ("#FAC4DC", "#D66EA0", None), None),
    "royal": (royal_field, ("#14462C", "#061E12", None), ("#966E14", "#F5D25A")),
}


def write_theme(code, field, back, rim, data):
    s = Svg(600, 600)
    elements, size = board(s, data, field)
    s.w = s.h = size
    s.body = elements
    s.save(f"{OUT}/{code}_board.svg")

    s = Svg(144, 256)
    s.body = background(s, *back)
    s.save(f"{OUT}/{code}_background.svg")

    if rim:
        s = Svg(353, 353)
        s.body = frame(s, *rim)
        s.save(f"{OUT}/{code}_frame.svg")

    # The preview: the background, the frame and the board as the game shows them, small.
    s = Svg(200, 200)
    s.add(f'<g transform="scale({200 / 144:.4f} {200 / 256:.4f})">' + "".join(background(s, *back)) + "</g>")
    if rim:
        s.body += frame(s, *rim, x=22, y=22, size=156, radius=8)
    elements, size = board(s, data, field)
    s.add(f'<g transform="translate(30 30) scale({140 / size:.5f})">' + "".join(elements) + "</g>")
    s.save(f"{OUT}/{code}_preview.svg")


def main():
    data = load_board()
    for code, (field, back, rim) in THEMES.items():
        write_theme(code, field, back, rim, data)


if __name__ == "__main__":
    main()
