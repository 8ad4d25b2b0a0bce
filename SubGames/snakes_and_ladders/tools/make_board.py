#!/usr/bin/env python3
"""Writes the snakes-and-ladders board: assets/SnakesAndLadders/board.json (cells, ladders and
snakes with the waypoints a pawn follows), board_art.svg (the ladders and snakes drawn along
the same waypoints, over a transparent 10 x 10 board) and the four pawns, pawn_<colour>.svg. Board units: one cell is 1, the origin is
the bottom-left corner, y up."""
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "ui_kit", "tools"))
from quor_art import SEATS, WHITE, Svg, circle, path, rect, shadow

LADDERS = {4: 25, 8: 31, 13: 46, 33: 49, 42: 63, 50: 69, 62: 81, 74: 92}
SNAKES = {27: 7, 40: 3, 43: 18, 56: 37, 66: 45, 76: 58, 89: 53, 99: 41}
SNAKE_COLOURS = [("#2FA84F", "#1D6E33"), ("#E8782E", "#A04C14"), ("#8E5BD8", "#5A3391"), ("#D64545", "#8C2424"),
                 ("#3F9FD8", "#1F6690"), ("#C9A227", "#806512"), ("#2FA8A0", "#1B6E68"), ("#D6458C", "#8C2459")]


def centre(cell):
    row, col = divmod(cell - 1, 10)
    if row % 2:
        col = 9 - col
    return (col + 0.5, row + 0.5)


def ladder_points(a, b):
    (x0, y0), (x1, y1) = centre(a), centre(b)
    n = max(2, round(math.hypot(x1 - x0, y1 - y0) / 0.7))
    return [(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n) for i in range(1, n + 1)]


def snake_points(a, b):
    (x0, y0), (x1, y1) = centre(a), centre(b)
    length = math.hypot(x1 - x0, y1 - y0)
    nx, ny = -(y1 - y0) / length, (x1 - x0) / length
    n = max(6, round(length / 0.45))
    waves = max(1, round(length / 2.2))
    pts = []
    for i in range(1, n + 1):
        t = i / n
        w = math.sin(t * waves * 2 * math.pi) * 0.32 * math.sin(t * math.pi)
        pts.append((x0 + (x1 - x0) * t + nx * w, y0 + (y1 - y0) * t + ny * w))
    return pts


def pawn(colour):
    """A pawn in a seat's colour, standing on its shadow."""
    s = Svg(100, 120)
    s.add(shadow(50, 106, 36, 10, 0.4))
    s.add(path("M18 104 C18 84 34 76 38 62 L62 62 C66 76 82 84 82 104 C70 112 30 112 18 104 Z", s.shade(colour, 0.25, 0.25), 5))
    s.add(rect(30, 56, 40, 12, s.shade(colour, 0.35, 0.2), 6, 5))
    s.add(circle(50, 34, 24, s.glow(colour, 0.45, 0.3), 5))
    s.add(circle(42, 26, 7, WHITE, 0, 'fill-opacity="0.85"'))
    return s


def r(v):
    return round(v, 3)


def board_json():
    cells = []
    for c in range(1, 101):
        if c in LADDERS:
            cells.append({"cell": c, "pointType": "Ladder", "nextPoint": LADDERS[c],
                          "waypoints": [[r(x), r(y)] for x, y in ladder_points(c, LADDERS[c])]})
        elif c in SNAKES:
            cells.append({"cell": c, "pointType": "Snake", "nextPoint": SNAKES[c],
                          "waypoints": [[r(x), r(y)] for x, y in snake_points(c, SNAKES[c])]})
    return {"size": 10, "cells": cells}


def svg_point(p):
    return (p[0] * 100, 1000 - p[1] * 100)


def ladder_svg(a, b):
    (x0, y0), (x1, y1) = svg_point(centre(a)), svg_point(centre(b))
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    nx, ny = -uy * 20, ux * 20
    out = []
    rungs = int(length // 34)
    for i in range(1, rungs + 1):
        t = i / (rungs + 1)
        cx, cy = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        out.append(f'<line x1="{cx - nx:.1f}" y1="{cy - ny:.1f}" x2="{cx + nx:.1f}" y2="{cy + ny:.1f}" '
                   'stroke="#6B3F1D" stroke-width="14" stroke-linecap="round"/>')
        out.append(f'<line x1="{cx - nx:.1f}" y1="{cy - ny:.1f}" x2="{cx + nx:.1f}" y2="{cy + ny:.1f}" '
                   'stroke="#E9B872" stroke-width="8" stroke-linecap="round"/>')
    for s in (-1, 1):
        ax, ay, bx, by = x0 + s * nx - ux * 18, y0 + s * ny - uy * 18, x1 + s * nx + ux * 18, y1 + s * ny + uy * 18
        out.append(f'<line x1="{ax:.1f}" y1="{ay:.1f}" x2="{bx:.1f}" y2="{by:.1f}" stroke="#4A2A10" '
                   'stroke-width="16" stroke-linecap="round"/>')
        out.append(f'<line x1="{ax:.1f}" y1="{ay:.1f}" x2="{bx:.1f}" y2="{by:.1f}" stroke="#C98A45" '
                   'stroke-width="9" stroke-linecap="round"/>')
    return out


def snake_svg(a, b, colours):
    body, edge = colours
    pts = [svg_point(centre(a))] + [svg_point(p) for p in snake_points(a, b)]
    d = "M " + " L ".join(f"{x:.1f} {y:.1f}" for x, y in pts)
    out = [f'<path d="{d}" fill="none" stroke="{edge}" stroke-width="30" stroke-linecap="round" stroke-linejoin="round"/>',
           f'<path d="{d}" fill="none" stroke="{body}" stroke-width="21" stroke-linecap="round" stroke-linejoin="round"/>',
           f'<path d="{d}" fill="none" stroke="#FFFFFF" stroke-opacity="0.28" stroke-width="5" stroke-dasharray="10 16" stroke-linecap="round"/>']
    hx, hy = pts[0]
    nx, ny = pts[1]
    ang = math.degrees(math.atan2(hy - ny, hx - nx))
    out.append(f'<g transform="translate({hx:.1f} {hy:.1f}) rotate({ang:.1f})">'
               f'<ellipse cx="4" cy="0" rx="27" ry="21" fill="{body}" stroke="{edge}" stroke-width="5"/>'
               '<circle cx="12" cy="-9" r="6" fill="#FFFFFF" stroke="#0E1A3D" stroke-width="2"/>'
               '<circle cx="12" cy="9" r="6" fill="#FFFFFF" stroke="#0E1A3D" stroke-width="2"/>'
               '<circle cx="14" cy="-9" r="3" fill="#0E1A3D"/><circle cx="14" cy="9" r="3" fill="#0E1A3D"/>'
               '<path d="M 30 0 L 44 0 M 44 0 L 50 -5 M 44 0 L 50 5" stroke="#D64545" stroke-width="3" '
               'stroke-linecap="round" fill="none"/></g>')
    return out


def board_svg():
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="1000" viewBox="0 0 1000 1000">']
    for a, b in LADDERS.items():
        parts += ladder_svg(a, b)
    for i, (a, b) in enumerate(SNAKES.items()):
        parts += snake_svg(a, b, SNAKE_COLOURS[i % len(SNAKE_COLOURS)])
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


if __name__ == "__main__":
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "assets", "SnakesAndLadders")
    os.makedirs(root, exist_ok=True)
    with open(os.path.join(root, "board.json"), "w") as f:
        data = board_json()
        cells = ",\n  ".join(json.dumps(c) for c in data["cells"])
        f.write('{"size": 10,\n "cells": [\n  ' + cells + "\n ]}\n")
    with open(os.path.join(root, "board_art.svg"), "w") as f:
        f.write(board_svg())
    for name, colour in SEATS.items():
        pawn(colour).save(os.path.join(root, f"pawn_{name}.svg"))
