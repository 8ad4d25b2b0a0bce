#!/usr/bin/env python3
"""Draws the riddle pictures as SVG files into assets/Puzzles/Riddles/.

One style for all: a 100 x 100 view box, shapes filled with a soft radial gradient (lighter at
the top left), a dark navy outline of 4 units, a white highlight, and a soft ground shadow.
Run it again after changing a drawing; the SVG files are what the app loads.
"""
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "..", "..", "assets", "Puzzles", "Riddles")
INK = "#1B2240"


def grad(gid, light, dark):
    return (f'<radialGradient id="{gid}" cx="0.35" cy="0.3" r="0.8">'
            f'<stop offset="0" stop-color="{light}"/><stop offset="1" stop-color="{dark}"/></radialGradient>')


def svg(defs, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" width="100" height="100">'
            f'<defs>{defs}</defs>'
            '<ellipse cx="50" cy="92" rx="30" ry="5" fill="#000" opacity="0.22"/>'
            f'{body}</svg>\n')


def stroke(w=4):
    return f'stroke="{INK}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"'


def shine(x, y, rx, ry, rot=-30):
    return f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="#fff" opacity="0.55" transform="rotate({rot} {x} {y})"/>'


PICTURES = {
    "apple": svg(grad("g", "#FF7B72", "#C62828") + grad("l", "#9CE37D", "#2E7D32"),
                 f'<path d="M50 30 C38 20 16 24 16 50 C16 72 32 88 42 86 C46 85 48 83 50 83 C52 83 54 85 58 86 '
                 f'C68 88 84 72 84 50 C84 24 62 20 50 30 Z" fill="url(#g)" {stroke()}/>'
                 f'<path d="M50 30 C50 22 53 15 58 10" fill="none" {stroke(4)}/>'
                 f'<path d="M56 20 C62 8 76 8 80 14 C74 22 62 24 56 20 Z" fill="url(#l)" {stroke(3)}/>'
                 + shine(32, 44, 7, 12)),
    "banana": svg(grad("g", "#FFF176", "#F9A825"),
                  f'<path d="M24 22 C14 52 30 80 62 82 C74 83 84 78 88 72 C80 72 70 72 60 68 C44 62 36 46 36 24 Z" '
                  f'fill="url(#g)" {stroke()}/>'
                  f'<path d="M36 30 C38 50 48 62 70 70" fill="none" stroke="#E0A000" stroke-width="3" stroke-linecap="round"/>'
                  f'<path d="M24 22 L26 12 L36 12 L36 24 Z" fill="#7A5230" {stroke(3)}/>'
                  f'<path d="M86 70 L92 72 L88 76 Z" fill="#5D4037" {stroke(2)}/>'
                  + shine(28, 50, 3, 10, 10)),
    "cherry": svg(grad("g", "#FF6E8A", "#B0103A") + grad("l", "#9CE37D", "#2E7D32"),
                  f'<path d="M34 62 C38 40 48 24 60 14 M66 66 C64 44 62 28 60 14" fill="none" {stroke(4)}/>'
                  f'<path d="M60 14 C70 6 84 10 86 18 C76 24 66 22 60 14 Z" fill="url(#l)" {stroke(3)}/>'
                  f'<circle cx="32" cy="70" r="16" fill="url(#g)" {stroke()}/>'
                  f'<circle cx="68" cy="72" r="16" fill="url(#g)" {stroke()}/>'
                  + shine(26, 64, 4, 6) + shine(62, 66, 4, 6)),
    "lemon": svg(grad("g", "#FFF59D", "#FBC02D"),
                 f'<path d="M14 52 C14 36 30 22 50 22 C70 22 86 36 86 52 C86 68 70 82 50 82 C30 82 14 68 14 52 Z" '
                 f'fill="url(#g)" {stroke()} transform="rotate(-20 50 52)"/>'
                 f'<path d="M10 60 L16 56 M90 44 L84 48" {stroke(4)}/>'
                 + shine(36, 40, 8, 5)),
    "strawberry": svg(grad("g", "#FF6F61", "#C2185B") + grad("l", "#9CE37D", "#2E7D32"),
                      f'<path d="M50 88 C30 76 16 56 20 40 C24 28 40 28 50 32 C60 28 76 28 80 40 C84 56 70 76 50 88 Z" '
                      f'fill="url(#g)" {stroke()}/>'
                      f'<path d="M30 30 L40 20 L50 28 L60 20 L70 30 C62 36 38 36 30 30 Z" fill="url(#l)" {stroke(3)}/>'
                      + "".join(f'<ellipse cx="{x}" cy="{y}" rx="1.8" ry="2.6" fill="#FFF3B0"/>'
                                for x, y in [(36, 46), (50, 44), (64, 46), (42, 58), (58, 58), (50, 70), (32, 56), (68, 56)])
                      + shine(32, 42, 4, 7)),
    "star": svg(grad("g", "#FFE680", "#F5A623"),
                f'<path d="M50 10 L61 36 L89 38 L67 56 L74 84 L50 68 L26 84 L33 56 L11 38 L39 36 Z" '
                f'fill="url(#g)" {stroke()}/>' + shine(40, 36, 5, 9, -20)),
    "heart": svg(grad("g", "#FF7AA8", "#D81B60"),
                 f'<path d="M50 84 C22 64 10 48 12 34 C14 20 30 14 40 20 C45 23 48 27 50 31 C52 27 55 23 60 20 '
                 f'C70 14 86 20 88 34 C90 48 78 64 50 84 Z" fill="url(#g)" {stroke()}/>' + shine(30, 34, 6, 10)),
    "moon": svg(grad("g", "#FFF6C2", "#F4C542"),
                f'<path d="M62 12 C40 14 24 32 24 52 C24 72 40 88 62 88 C70 88 78 85 84 80 C62 80 46 66 46 48 '
                f'C46 32 56 18 70 13 C67 12 65 12 62 12 Z" fill="url(#g)" {stroke()}/>'
                f'<circle cx="40" cy="60" r="4" fill="#E0A82E" opacity="0.7"/><circle cx="36" cy="40" r="3" fill="#E0A82E" opacity="0.7"/>'),
    "clock": svg(grad("g", "#8FD3FF", "#2F7BD8") + grad("f", "#FFFFFF", "#E3ECF7"),
                 f'<circle cx="50" cy="52" r="36" fill="url(#g)" {stroke()}/>'
                 f'<circle cx="50" cy="52" r="27" fill="url(#f)" {stroke(3)}/>'
                 + "".join(f'<circle cx="{50 + 21 * dx}" cy="{52 + 21 * dy}" r="2.2" fill="{INK}"/>'
                           for dx, dy in [(0, -1), (1, 0), (0, 1), (-1, 0)])
                 + f'<path d="M50 52 L50 36 M50 52 L62 58" {stroke(4)}/><circle cx="50" cy="52" r="3" fill="{INK}"/>'
                 f'<path d="M30 16 L22 24 M70 16 L78 24" {stroke(5)}/>'),
    "fish": svg(grad("g", "#7FE7D6", "#0E9384"),
                f'<path d="M14 52 C28 30 58 28 74 50 C58 72 28 74 14 52 Z" fill="url(#g)" {stroke()}/>'
                f'<path d="M72 50 L90 34 L88 66 Z" fill="url(#g)" {stroke()}/>'
                f'<circle cx="30" cy="48" r="5" fill="#fff" {stroke(2)}/><circle cx="31" cy="48" r="2.2" fill="{INK}"/>'
                f'<path d="M44 40 C48 46 48 56 44 62 M54 40 C58 46 58 56 54 62" fill="none" stroke="{INK}" stroke-width="2.5" opacity="0.5"/>'),
    "flower": svg(grad("g", "#F6A5FF", "#B548C6") + grad("c", "#FFE680", "#F5A623"),
                  "".join(f'<ellipse cx="50" cy="28" rx="12" ry="18" fill="url(#g)" {stroke(3)} transform="rotate({a} 50 48)"/>'
                          for a in range(0, 360, 72))
                  + f'<circle cx="50" cy="48" r="11" fill="url(#c)" {stroke(3)}/>' + shine(46, 44, 3, 4)),
    "cupcake": svg(grad("g", "#FFC1E3", "#F06292") + grad("w", "#FFD59E", "#E08E2B"),
                   f'<path d="M26 56 L34 86 L66 86 L74 56 Z" fill="url(#w)" {stroke()}/>'
                   f'<path d="M42 58 L45 86 M58 58 L55 86" stroke="{INK}" stroke-width="2.5" opacity="0.45"/>'
                   f'<path d="M22 58 C18 44 30 36 38 38 C40 26 60 26 62 38 C70 36 82 44 78 58 Z" fill="url(#g)" {stroke()}/>'
                   f'<circle cx="50" cy="26" r="6" fill="#E53935" {stroke(3)}/>' + shine(36, 46, 4, 6)),
    "question": svg(grad("g", "#9BB6FF", "#3F6FD8"),
                    f'<circle cx="50" cy="50" r="38" fill="url(#g)" {stroke()}/>'
                    f'<path d="M38 40 C38 28 62 26 62 40 C62 50 50 50 50 60" fill="none" stroke="#fff" stroke-width="8" stroke-linecap="round"/>'
                    f'<circle cx="50" cy="73" r="5" fill="#fff"/>'),
    "right": svg(grad("g", "#7BE38E", "#1E9E4A"),
                 f'<circle cx="50" cy="50" r="38" fill="url(#g)" {stroke()}/>'
                 f'<path d="M32 52 L45 65 L70 38" fill="none" stroke="#fff" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>'),
    "wrong": svg(grad("g", "#FF8A80", "#D32F2F"),
                 f'<circle cx="50" cy="50" r="38" fill="url(#g)" {stroke()}/>'
                 f'<path d="M36 36 L64 64 M64 36 L36 64" stroke="#fff" stroke-width="9" stroke-linecap="round"/>'),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, text in PICTURES.items():
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
