#!/usr/bin/env python3
"""Writes the polygon-merge board (19 hexagonal cells in rows of 3, 4, 5, 4 and 3, with their
neighbours) to assets/Puzzles/PolygonMerge/board.json, and the card and cell drawings as SVG.

Cells are pointy-topped hexagons one unit across; two cells are neighbours when their centres lie
one unit apart. Neighbours are listed clockwise from the right, the order the flood fill visits.
"""
import json
import math
import os

ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "..", "..", "assets", "Puzzles", "PolygonMerge")
ROWS = [3, 4, 5, 4, 3]
STEP = 1.0


def cells():
    out = []
    for r, n in enumerate(ROWS):
        for c in range(n):
            out.append((round((c - (n - 1) / 2) * STEP, 4), round((2 - r) * STEP * math.sqrt(3) / 2, 4)))
    return out


def neighbours(points):
    result = []
    for i, (x, y) in enumerate(points):
        near = [j for j, (u, v) in enumerate(points) if j != i and abs(math.hypot(u - x, v - y) - STEP) < 1e-3]
        # Clockwise from the right (angle 0 going down), as the flood fill visits them.
        near.sort(key=lambda j: (-math.atan2(points[j][1] - y, points[j][0] - x)) % (2 * math.pi))
        result.append(near)
    return result


def hexagon(fill_top, fill_bottom, stroke, extra=""):
    pts = " ".join(f"{50 + 46 * math.cos(math.radians(90 + 60 * k)):.1f},{50 - 46 * math.sin(math.radians(90 + 60 * k)):.1f}"
                   for k in range(6))
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" width="100" height="100">'
            f'<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{fill_top}"/>'
            f'<stop offset="1" stop-color="{fill_bottom}"/></linearGradient></defs>'
            f'<polygon points="{pts}" fill="url(#g)" stroke="{stroke}" stroke-width="5" stroke-linejoin="round"/>'
            f'{extra}</svg>\n')


def main():
    os.makedirs(ASSETS, exist_ok=True)
    pts = cells()
    board = {"cells": [{"name": f"Cell{i}", "position": [x, y], "neighbours": n}
                       for i, ((x, y), n) in enumerate(zip(pts, neighbours(pts)))]}
    with open(os.path.join(ASSETS, "board.json"), "w") as f:
        json.dump(board, f, indent=1)
    # A card is drawn light so that the sprite's colour tints it; the shine stays white.
    shine = '<path d="M22 38 L50 22 L72 34" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.7"/>'
    files = {
        "card.svg": hexagon("#FFFFFF", "#C9CFDB", "#1B2240", shine),
        "card7.svg": hexagon("#FFE27A", "#C27CF2", "#1B2240", shine +
                             '<path d="M50 30 L55 44 L70 44 L58 53 L62 67 L50 58 L38 67 L42 53 L30 44 L45 44 Z" fill="#FFFFFF" opacity="0.35"/>'),
        "cell.svg": hexagon("#26396F", "#1A2854", "#3A5BA8"),
        "effect.svg": hexagon("#FFFFFF", "#FFF3B0", "#FFFFFF"),
    }
    for name, text in files.items():
        with open(os.path.join(ASSETS, name), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
