#!/usr/bin/env python3
"""Draws the tile puzzle's own tile icons as SVG files into assets/Puzzles/TileMatching/.

The same style as the riddle pictures (which the puzzle uses as well): a 100 x 100 view box,
a soft radial gradient, a dark navy outline of 4 units and a white highlight.
"""
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "..", "..", "assets", "Puzzles", "TileMatching")
INK = "#1B2240"


def grad(light, dark):
    return (f'<radialGradient id="g" cx="0.35" cy="0.3" r="0.8">'
            f'<stop offset="0" stop-color="{light}"/><stop offset="1" stop-color="{dark}"/></radialGradient>')


def svg(light, dark, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" width="100" height="100">'
            f'<defs>{grad(light, dark)}</defs>{body}</svg>\n')


S = f'stroke="{INK}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'
HI = '<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="#fff" opacity="0.55"/>'

ICONS = {
    "gem": svg("#8EF0FF", "#1C8FD6",
               f'<path d="M28 18 H72 L90 40 L50 88 L10 40 Z" fill="url(#g)" {S}/>'
               f'<path d="M10 40 H90 M28 18 L40 40 L50 88 L60 40 L72 18 M40 40 L50 18 L60 40" fill="none" stroke="{INK}" stroke-width="2.5" opacity="0.6"/>'),
    "drop": svg("#9AD8FF", "#2A6FD6",
                f'<path d="M50 10 C62 30 80 48 80 64 C80 80 66 90 50 90 C34 90 20 80 20 64 C20 48 38 30 50 10 Z" fill="url(#g)" {S}/>'
                + HI.format(x=38, y=62, rx=6, ry=10)),
    "leaf": svg("#A6F08A", "#2E8B3E",
                f'<path d="M18 82 C18 40 44 16 86 14 C84 56 60 82 18 82 Z" fill="url(#g)" {S}/>'
                f'<path d="M18 82 C38 62 56 44 76 24" fill="none" stroke="{INK}" stroke-width="3"/>'),
    "sun": svg("#FFE98A", "#F59E0B",
               "".join(f'<path d="M50 4 L56 20 L44 20 Z" fill="#F7B733" {S} transform="rotate({a} 50 50)"/>'
                       for a in range(0, 360, 45))
               + f'<circle cx="50" cy="50" r="24" fill="url(#g)" {S}/>' + HI.format(x=42, y=42, rx=6, ry=4)),
    "bolt": svg("#FFF27A", "#F2A900",
                f'<path d="M58 8 L20 56 H46 L38 92 L80 40 H54 Z" fill="url(#g)" {S}/>'),
    "clover": svg("#8FE89A", "#1F8A4C",
                  "".join(f'<circle cx="{x}" cy="{y}" r="17" fill="url(#g)" {S}/>'
                          for x, y in [(50, 30), (30, 50), (70, 50), (50, 70)])
                  + f'<circle cx="50" cy="50" r="8" fill="#1F8A4C" {S}/>'),
    "crown": svg("#FFE27A", "#E0A100",
                 f'<path d="M14 74 L20 30 L38 52 L50 22 L62 52 L80 30 L86 74 Z" fill="url(#g)" {S}/>'
                 f'<rect x="14" y="74" width="72" height="12" rx="4" fill="#E0A100" {S}/>'
                 '<circle cx="50" cy="60" r="6" fill="#E53935"/>'),
    "key": svg("#FFD98A", "#C9852C",
               f'<circle cx="32" cy="36" r="20" fill="url(#g)" {S}/><circle cx="32" cy="36" r="7" fill="#1B2240"/>'
               f'<path d="M46 50 L84 88 M66 70 L74 62 M76 80 L84 72" fill="none" {S} stroke-width="9"/>'
               f'<path d="M46 50 L84 88 M66 70 L74 62 M76 80 L84 72" fill="none" stroke="#F2B84B" stroke-width="4" stroke-linecap="round"/>'),
    "hand": svg("#FFE0C2", "#F2A97E",
                f'<path d="M40 20 C40 12 52 12 52 20 V48 L56 44 C58 38 68 38 68 46 L70 48 C72 42 82 44 82 52 V70 '
                f'C82 84 72 94 58 94 H52 C42 94 34 88 28 80 L16 62 C12 56 20 48 26 54 L40 66 Z" fill="url(#g)" {S}/>'),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, text in ICONS.items():
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
