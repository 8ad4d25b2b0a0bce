#!/usr/bin/env python3
"""Draws the local social identities' profile pictures: a head and shoulders on a coloured
disc, 256 x 256 RGBA PNG. Run from the repository root; writes assets/avatars/<n>.png."""
import math
import os
import struct
import zlib

SIZE = 256
COLOURS = [((63, 111, 216), (245, 184, 46)), ((47, 168, 79), (255, 236, 200)),
           ((214, 69, 69), (250, 250, 250)), ((155, 89, 182), (255, 214, 160)),
           ((26, 188, 156), (255, 240, 214)), ((230, 126, 34), (250, 250, 250)),
           ((236, 64, 122), (255, 226, 190)), ((52, 73, 94), (245, 184, 46))]


def coverage(d):
    """Edge smoothing: 1 inside, 0 outside, a one-pixel ramp between."""
    return max(0.0, min(1.0, 0.5 - d))


def pixel(x, y, back, face):
    cx = cy = SIZE / 2
    r = math.hypot(x - cx, y - cy)
    disc = coverage(r - (SIZE / 2 - 2))
    if disc <= 0:
        return (0, 0, 0, 0)
    head = coverage(math.hypot(x - cx, y - 100) - 46)
    body = coverage(math.hypot((x - cx) / 1.35, y - 250) - 78)
    person = max(head, body)
    rgb = tuple(round(b * (1 - person) + f * person) for b, f in zip(back, face))
    return rgb + (round(255 * disc),)


def png(rows):
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    os.makedirs("assets/avatars", exist_ok=True)
    for n, (back, face) in enumerate(COLOURS, start=1):
        rows = [[pixel(x + 0.5, y + 0.5, back, face) for x in range(SIZE)] for y in range(SIZE)]
        with open(f"assets/avatars/{n}.png", "wb") as f:
            f.write(png(rows))


if __name__ == "__main__":
    main()
