#!/usr/bin/env python3
"""Writes the authored tile-puzzle levels to assets/Puzzles/TileMatching/levels.json.

Each level's shape is drawn here by hand, layer by layer ('#' a tile, '.' none; layer i is
MaxRow - i rows of MaxColumn - i cells). Tile types are dealt to the shape in triples with a
fixed seed, so the file is the same on every run; the tests check that every level can be
cleared. Level 1 is fixed: ids 2, 3 and 4 make the tutorial's triple.
"""
import json
import os
import random

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "..", "..", "assets", "Puzzles", "TileMatching", "levels.json")

# (types used, seed, layers); each layer a list of rows.
LEVELS = [
    (None, 0, [["BBA", "AAB"]]),
    (4, 2, [["####", "####", "####"]]),
    (6, 3, [["####", "#..#", "#..#", "####"], ["###", "...", "###"]]),
    (6, 4, [["#####", "#####", "#####", "#####"], ["####", "#..#", "####"]]),
    (7, 5, [[".###.", "#####", "#####", "#####", ".###."], ["####", "####", "####", "####"], ["#.#", ".#.", "#.#"]]),
    (9, 6, [["######", "######", "######", "######", "######"], ["#####", "#...#", "#...#", "#####"],
            ["####", "#..#", "####"]]),
    (10, 7, [[".####.", "######", "######", "######", "######", ".####."], ["#####"] * 5,
             ["####", "#..#", "#..#", "####"], ["###", "###", "###"]]),
    (12, 8, [["#######"] * 6, ["######"] * 5, ["#####", "#...#", "#...#", "#####"], ["####", "#..#", "####"]]),
    (13, 9, [[".#####.", "#######", "#######", "#######", "#######", "#######", ".#####."], ["######"] * 6,
             ["#####", "#####", "##.##", "#####", "#####"], ["#..#", ".##.", ".##.", "#..#"], ["#.#", "...", "#.#"]]),
    (16, 10, [["########"] * 7, ["#######"] * 6, ["######", "#....#", "#....#", "#....#", "######"], ["#####"] * 4,
              ["####", "....", "####"]]),
]


def build(types, seed, layers):
    rows, cols = len(layers[0]), len(layers[0][0])
    grid = []
    for i, layer in enumerate(layers):
        assert len(layer) == rows - i and all(len(r) == cols - i for r in layer), (seed, i)
        grid.append([[0 if ch == '.' else (1 if ch == 'A' else 2 if ch == 'B' else -1) for ch in row] for row in layer])
    cells = [(i, r, c) for i, layer in enumerate(grid) for r, row in enumerate(layer) for c, v in enumerate(row) if v == -1]
    if types:
        assert len(cells) % 3 == 0, (seed, len(cells))
        rng = random.Random(seed)
        rng.shuffle(cells)
        pool = [1 + (k // 3) % types for k in range(len(cells))]
        for (i, r, c), t in zip(cells, pool):
            grid[i][r][c] = t
    return {"MaxRow": rows, "MaxColumn": cols,
            "Layers": [{"Row": [{"Col": row} for row in layer]} for layer in grid]}


def main():
    levels = [build(*spec) for spec in LEVELS]
    with open(OUT, "w") as f:
        f.write('{"levels": [\n')
        f.write(",\n".join("  " + json.dumps(level, separators=(",", ":")) for level in levels))
        f.write("\n]}\n")


if __name__ == "__main__":
    main()
