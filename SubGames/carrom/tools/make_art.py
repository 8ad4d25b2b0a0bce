#!/usr/bin/env python3
"""Draws the carrom board from the authored table geometry (assets/Carrom/table.json), so the
picture and the physics agree, and the men and the striker. Writes into assets/Carrom/.

    python3 SubGames/carrom/tools/make_art.py
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[3]
OUT = ROOT / "assets" / "Carrom"
PX = 100  # pixels per world unit in the board drawing
OUTLINE = "#05070D"


def board(g):
    a, w = g["fieldHalfWidth"], g["borderWidth"]
    size = 2 * (a + w) * PX
    c = size / 2

    def at(x, y):  # world (y up) to picture (y down)
        return c + x * PX, c - y * PX

    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{size:.0f}" height="{size:.0f}" '
             f'viewBox="0 0 {size:.0f} {size:.0f}">',
             '<defs>'
             '<linearGradient id="frame" x1="0" y1="0" x2="1" y2="1">'
             '<stop offset="0" stop-color="#7A4E2C"/><stop offset="1" stop-color="#3E2514"/></linearGradient>'
             '<linearGradient id="field" x1="0" y1="0" x2="0.4" y2="1">'
             '<stop offset="0" stop-color="#F3DFB4"/><stop offset="1" stop-color="#D9B97E"/></linearGradient>'
             '<radialGradient id="hole" cx="0.5" cy="0.5" r="0.5">'
             '<stop offset="0" stop-color="#000000"/><stop offset="1" stop-color="#1A2033"/></radialGradient>'
             '</defs>']
    parts.append(f'<rect x="4" y="4" width="{size - 8:.0f}" height="{size - 8:.0f}" rx="36" fill="url(#frame)" '
                 f'stroke="{OUTLINE}" stroke-width="8"/>')
    x0, y0 = at(-a, a)
    parts.append(f'<rect x="{x0:.1f}" y="{y0:.1f}" width="{2 * a * PX:.1f}" height="{2 * a * PX:.1f}" rx="6" '
                 f'fill="url(#field)" stroke="#2A1A0E" stroke-width="6"/>')
    ink = 'stroke="#4A3020" stroke-width="3" fill="none"'
    # Baselines on all four sides: two lines a striker apart, closed by red circles.
    r = g["strikerDiameter"] / 2
    yb, xl = g["baselineY"], abs(g["boundaryLeft"])
    for rot in (0, 90, 180, 270):
        grp = [f'<g transform="rotate({rot} {c:.1f} {c:.1f})">']
        for dy in (-r, r):
            xa, ya = at(-xl, -yb + dy)
            xb, _ = at(xl, -yb + dy)
            grp.append(f'<line x1="{xa:.1f}" y1="{ya:.1f}" x2="{xb:.1f}" y2="{ya:.1f}" {ink}/>')
        for sx in (-xl, xl):
            cx, cy = at(sx, -yb)
            grp.append(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r * PX:.1f}" fill="#B3262E" '
                       f'stroke="#4A3020" stroke-width="3"/>')
            grp.append(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r * PX * 0.45:.1f}" fill="#F3DFB4"/>')
        # The diagonal arrow from the baseline's corner toward the pocket.
        ax, ay = at(-xl + 0.4, -yb + 0.9)
        bx, by = at(-a + 1.1, -a + 1.1)
        grp.append(f'<line x1="{ax:.1f}" y1="{ay:.1f}" x2="{bx:.1f}" y2="{by:.1f}" {ink}/>')
        grp.append(f'<path d="M{bx:.1f} {by:.1f} l26 -4 M{bx:.1f} {by:.1f} l4 -26" {ink}/>')
        grp.append('</g>')
        parts += grp
    # The centre circle with its rosette.
    parts.append(f'<circle cx="{c:.1f}" cy="{c:.1f}" r="{1.55 * PX:.1f}" {ink}/>')
    parts.append(f'<circle cx="{c:.1f}" cy="{c:.1f}" r="{1.45 * PX:.1f}" {ink}/>')
    for i in range(8):
        parts.append(f'<ellipse cx="{c:.1f}" cy="{c - 0.42 * PX:.1f}" rx="{0.12 * PX:.1f}" ry="{0.34 * PX:.1f}" '
                     f'fill="#B3262E" opacity="0.85" transform="rotate({i * 45} {c:.1f} {c:.1f})"/>')
    parts.append(f'<circle cx="{c:.1f}" cy="{c:.1f}" r="{0.16 * PX:.1f}" fill="#B3262E" stroke="#4A3020" stroke-width="3"/>')
    # Pockets, as drawn at the sensors' centres.
    pr, inset = g["pocketRadius"], a - g["pocketRadius"]
    for sx in (-1, 1):
        for sy in (-1, 1):
            cx, cy = at(sx * inset, sy * inset)
            parts.append(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{pr * PX + 6:.1f}" fill="#2A1A0E"/>')
            parts.append(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{pr * PX:.1f}" fill="url(#hole)" '
                         f'stroke="{OUTLINE}" stroke-width="4"/>')
    parts.append('</svg>')
    return "\n".join(parts) + "\n"


def disc(name, light, dark, ring, mark=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">\n'
            f'<defs><linearGradient id="{name}" x1="0.2" y1="0" x2="0.55" y2="1">'
            f'<stop offset="0" stop-color="{light}"/><stop offset="1" stop-color="{dark}"/></linearGradient></defs>\n'
            f'<circle cx="50" cy="50" r="46" fill="url(#{name})" stroke="{OUTLINE}" stroke-width="4"/>\n'
            f'<circle cx="50" cy="50" r="33" fill="none" stroke="{ring}" stroke-width="3.5"/>\n'
            f'<circle cx="50" cy="50" r="21" fill="none" stroke="{ring}" stroke-width="2.5" opacity="0.7"/>\n'
            f'{mark}'
            f'<ellipse cx="38" cy="32" rx="13" ry="7" fill="#FFFFFF" opacity="0.22" transform="rotate(-30 38 32)"/>\n'
            '</svg>\n')


def aim_arrow():
    # Drawn pointing right from its left edge; the striker stretches it along x to show the force.
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="400" height="60" viewBox="0 0 400 60">'
            '<defs><linearGradient id="a" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.15"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0.95"/></linearGradient></defs>'
            '<path d="M0 24 L330 20 L330 6 L396 30 L330 54 L330 40 L0 36 Z" fill="url(#a)" '
            f'stroke="{OUTLINE}" stroke-opacity="0.6" stroke-width="3" stroke-linejoin="round"/></svg>')


def drag_ring():
    # Dashes, so its spin shows.
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">'
            '<circle cx="100" cy="100" r="92" fill="#FFFFFF" fill-opacity="0.08" stroke="#FFFFFF" '
            'stroke-opacity="0.85" stroke-width="6" stroke-dasharray="22 14"/></svg>')


def glow():
    # Soft rings fading outwards.
    rings = "".join(f'<circle cx="100" cy="100" r="{r}" fill="#7CF2A0" fill-opacity="{a}"/>'
                    for r, a in [(98, 0.12), (86, 0.18), (74, 0.3), (64, 0.45)])
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">'
            + rings + '<circle cx="100" cy="100" r="64" fill="none" stroke="#C8FFD8" stroke-width="4"/></svg>')


def invalid_hint():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">'
            '<circle cx="100" cy="100" r="92" fill="#D64545" fill-opacity="0.35" stroke="#D64545" stroke-width="10"/>'
            '<path d="M62 62 L138 138 M138 62 L62 138" stroke="#FFFFFF" stroke-width="16" stroke-linecap="round"/>'
            f'<circle cx="100" cy="100" r="97" fill="none" stroke="{OUTLINE}" stroke-width="4"/></svg>')


def slider_track():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="440" height="64" viewBox="0 0 440 64">'
            '<defs><linearGradient id="t" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#10214A"/><stop offset="1" stop-color="#1F3A7A"/></linearGradient></defs>'
            '<rect x="3" y="14" width="434" height="36" rx="18" fill="url(#t)" stroke="#3A5BA8" stroke-width="4"/>'
            '<line x1="40" y1="32" x2="400" y2="32" stroke="#B8C4E6" stroke-opacity="0.5" stroke-width="4" '
            'stroke-dasharray="2 16" stroke-linecap="round"/></svg>')


def main():
    g = json.loads((OUT / "table.json").read_text())
    (OUT / "board.svg").write_text(board(g))
    (OUT / "pawn_white.svg").write_text(disc("w", "#FFF8E6", "#D8C8A4", "#B59F74"))
    (OUT / "pawn_black.svg").write_text(disc("b", "#4A4F63", "#15171F", "#6B7290"))
    (OUT / "pawn_red.svg").write_text(disc("r", "#F0626A", "#8E1620", "#5E0C14"))
    star = ('<path d="M50 31 L55 45 L69 45 L58 54 L62 68 L50 59 L38 68 L42 54 L31 45 L45 45 Z" '
            'fill="#3D6FD8" stroke="#10244F" stroke-width="2.5" stroke-linejoin="round"/>\n')
    (OUT / "striker.svg").write_text(disc("s", "#F4F7FF", "#B9C3DE", "#3D6FD8", star))
    for name, draw in [("aim_arrow", aim_arrow), ("drag_ring", drag_ring), ("glow", glow),
                       ("invalid_hint", invalid_hint), ("slider_track", slider_track)]:
        (OUT / f"{name}.svg").write_text(draw())


if __name__ == "__main__":
    main()
