#!/usr/bin/env python3
"""Draws the ludo board themes' pictures: the field under the board's cells, the play-area
background, the frame behind the board (some themes have none) and the menu's preview.
Run from the repository root; writes assets/Ludo/Themes/<code>_<picture>.png."""
import math
import os
import random
import struct
import zlib

OUT = "assets/Ludo/Themes"
SEATS = [(229, 57, 53), (67, 160, 71), (253, 216, 53), (30, 136, 229)]  # corners from the top-left, clockwise


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def coverage(d):
    """Edge smoothing: 1 inside, 0 outside, a one-pixel ramp between."""
    return max(0.0, min(1.0, 0.5 - d))


def rounded_box_distance(x, y, w, h, r):
    """Signed distance to a rounded rectangle filling 0..w, 0..h."""
    qx = abs(x - w / 2) - (w / 2 - r)
    qy = abs(y - h / 2) - (h / 2 - r)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def png(width, height, pixel):
    rows = []
    for y in range(height):
        row = bytearray(b"\x00")
        for x in range(width):
            p = pixel(x + 0.5, y + 0.5)
            row += bytes(p if len(p) == 4 else p + (255,))
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")


def noise(seed, size=64):
    """A smooth value-noise lookup tiled over `size` cells."""
    rnd = random.Random(seed)
    grid = [[rnd.random() for _ in range(size)] for _ in range(size)]

    def at(x, y):
        x0, y0 = int(math.floor(x)) % size, int(math.floor(y)) % size
        x1, y1 = (x0 + 1) % size, (y0 + 1) % size
        fx, fy = x - math.floor(x), y - math.floor(y)
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        top = grid[y0][x0] + (grid[y0][x1] - grid[y0][x0]) * fx
        bottom = grid[y1][x0] + (grid[y1][x1] - grid[y1][x0]) * fx
        return top + (bottom - top) * fy

    return at


# ---- fields (256 x 256)

def classic_field():
    n = noise(1)
    return lambda x, y: mix((148, 158, 178), (170, 179, 197), n(x / 16, y / 16))


def wood_field():
    n = noise(2)
    def pixel(x, y):
        grain = math.sin((x + 18 * n(x / 40, y / 40)) / 5.5) * 0.5 + 0.5
        return mix((166, 112, 62), (206, 153, 96), grain * 0.7 + n(x / 8, y / 30) * 0.3)
    return pixel


def ocean_field():
    def pixel(x, y):
        wave = math.sin(x / 11 + math.sin(y / 17) * 2) * math.cos(y / 13) * 0.5 + 0.5
        return mix((64, 170, 196), (120, 212, 226), wave)
    return pixel


def night_field():
    rnd = random.Random(4)
    stars = [(rnd.uniform(0, 256), rnd.uniform(0, 256), rnd.uniform(0.6, 1.6)) for _ in range(70)]
    def pixel(x, y):
        base = mix((22, 28, 64), (44, 36, 92), y / 256)
        glow = max((coverage(math.hypot(x - sx, y - sy) - r) for sx, sy, r in stars), default=0)
        return mix(base, (235, 235, 255), glow)
    return pixel


def candy_field():
    def pixel(x, y):
        stripe = (math.sin((x + y) / 6.0) > 0)
        return (247, 170, 200) if stripe else (252, 222, 234)
    return pixel


def royal_field():
    n = noise(6)
    return lambda x, y: mix((24, 98, 62), (40, 128, 82), n(x / 6, y / 6) * 0.6 + n(x / 30, y / 30) * 0.4)


# ---- play-area backgrounds (144 x 256, vertical gradients with a soft pattern)

def gradient(top, bottom, pattern=None):
    def pixel(x, y):
        c = mix(top, bottom, y / 256)
        return mix(c, pattern[0], pattern[1](x, y)) if pattern else c
    return pixel


def dots(colour, strength, step=18):
    return colour, lambda x, y: strength * coverage(math.hypot((x % step) - step / 2, (y % step) - step / 2) - 2.2)


# ---- frames (353 x 353): a rounded rim, clear inside where the board covers it

def frame(outer, inner, rim=6):
    size = 353

    def pixel(x, y):
        d = rounded_box_distance(x, y, size, size, 14)
        alpha = coverage(d)
        if alpha <= 0:
            return (0, 0, 0, 0)
        depth = min(1.0, -d / rim)
        return mix(outer, inner, depth) + (round(255 * alpha),)
    return size, pixel


# ---- previews (200 x 200): the background, the frame and a small board in the field

def preview(field, background, rim):
    size = 200
    board = (30, 30, 170, 170)  # left, top, right, bottom

    def pixel(x, y):
        bg = background(x * 144 / size, y * 256 / size)
        if rim:
            d = rounded_box_distance(x - 22, y - 22, 156, 156, 8)
            if d < 0 and not (board[0] <= x < board[2] and board[1] <= y < board[3]):
                return mix(rim[0], rim[1], min(1.0, -d / 6))
        if not (board[0] <= x < board[2] and board[1] <= y < board[3]):
            return bg
        u, v = (x - board[0]) / 140 * 15, (y - board[1]) / 140 * 15  # cells of the 15 x 15 board
        under = field(u * 256 / 15, v * 256 / 15)
        cu, cv = int(u), int(v)
        corner = (0 if cu < 6 else 1 if cu >= 9 else None, 0 if cv < 6 else 1 if cv >= 9 else None)
        if corner[0] is not None and corner[1] is not None:
            seat = {(0, 0): 0, (1, 0): 1, (1, 1): 2, (0, 1): 3}[corner]
            yard = 1 <= (cu % 9 if cu >= 9 else cu) <= 4 and 1 <= (cv % 9 if cv >= 9 else cv) <= 4
            return (250, 250, 246) if yard else SEATS[seat]
        if 6 <= cu < 9 and 6 <= cv < 9:
            dx, dy = u - 7.5, v - 7.5
            if abs(dx) > abs(dy):
                return SEATS[0] if dx < 0 else SEATS[2]
            return SEATS[1] if dy < 0 else SEATS[3]
        fu, fv = u - cu, v - cv
        if fu < 0.08 or fv < 0.08:
            return under
        return mix(under, (255, 255, 255), 0.72)
    return size, pixel


THEMES = {
    "classic": (classic_field(), gradient((26, 74, 117), (11, 37, 64), dots((255, 255, 255), 0.06)), ((59, 42, 26), (120, 84, 50))),
    "wood": (wood_field(), gradient((92, 58, 32), (46, 28, 16)), ((70, 40, 20), (150, 98, 52))),
    "ocean": (ocean_field(), gradient((20, 120, 150), (8, 54, 86), dots((255, 255, 255), 0.1, 22)), None),
    "night": (night_field(), gradient((38, 20, 70), (8, 6, 24), dots((200, 180, 255), 0.12, 26)), ((120, 60, 200), (220, 160, 255))),
    "candy": (candy_field(), gradient((250, 196, 220), (214, 110, 160)), None),
    "royal": (royal_field(), gradient((20, 70, 44), (6, 30, 18)), ((150, 110, 20), (245, 210, 90))),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for code, (field, background, rim) in THEMES.items():
        with open(f"{OUT}/{code}_board.png", "wb") as f:
            f.write(png(256, 256, field))
        with open(f"{OUT}/{code}_background.png", "wb") as f:
            f.write(png(144, 256, background))
        if rim:
            size, pixel = frame(*rim)
            with open(f"{OUT}/{code}_frame.png", "wb") as f:
                f.write(png(size, size, pixel))
        size, pixel = preview(field, background, rim)
        with open(f"{OUT}/{code}_preview.png", "wb") as f:
            f.write(png(size, size, pixel))


if __name__ == "__main__":
    main()
