#!/usr/bin/env python3
"""Draws the domino pictures into assets/Domino/: the 28 tile faces, the tile's back, the table,
the aquarium, the clown fish (body, closed eye, open jaw), a bubble, the round-end ribbons and
the lobby icon. Run from the repository root: python3 SubGames/domino/tools/make_art.py"""

import math
import os

OUT = os.path.join("assets", "Domino")

# The hub's palette and the app's strokes.
NAVY = "#0B1633"
WINDOW = "#1C2C5B"
EDGE = "#3A5BA8"
ACCENT = "#F5B82E"
OUTLINE = "#1A2238"
STROKE = 4
# A tile is shown twice as tall as wide.
TILE_SHOWN_H = 224

PIPS = {
    0: [],
    1: [(50, 50)],
    2: [(27, 27), (73, 73)],
    3: [(27, 27), (50, 50), (73, 73)],
    4: [(27, 27), (73, 27), (27, 73), (73, 73)],
    5: [(27, 27), (73, 27), (50, 50), (27, 73), (73, 73)],
    6: [(27, 24), (73, 24), (27, 50), (73, 50), (27, 76), (73, 76)],
}


def write(name, body, w, h, shown_h=None):
    """`shown_h`: the height the picture is shown at, its drawing of height `h` stretched to it, so the
    picture has the proportions of the box it fills."""
    out_h = shown_h or h
    with open(os.path.join(OUT, name), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{out_h}" viewBox="0 0 {w} {out_h}">\n')
        if shown_h:
            f.write(f'<g transform="scale(1 {shown_h / h:.6f})">\n')
        f.write(body)
        if shown_h:
            f.write("</g>\n")
        f.write("</svg>\n")


def pips(value, top):
    out = []
    for x, y in PIPS[value]:
        cy = y + (6 if top else 106)
        cx = x + 6
        out.append(f'<circle cx="{cx}" cy="{cy + 1.5}" r="9" fill="#FFFFFF" opacity="0.7"/>')
        out.append(f'<circle cx="{cx}" cy="{cy}" r="9" fill="url(#pip)"/>')
    return "\n".join(out) + "\n"


def face(u, l):
    # An ivory tile 112 x 212 seen from above: upper half shows u, lower half l. Shown on a tile
    # of half its height in width, as 112 x 224.
    body = """<defs>
<linearGradient id="ivory" x1="0%" y1="0%" x2="100%" y2="100%">
<stop offset="0" stop-color="#FFFFFF"/><stop offset="0.55" stop-color="#F4EFE2"/><stop offset="1" stop-color="#DCD3BE"/>
</linearGradient>
<radialGradient id="pip" cx="40%" cy="35%" r="70%">
<stop offset="0" stop-color="#4A4F63"/><stop offset="1" stop-color="#12151F"/>
</radialGradient>
<linearGradient id="pin" x1="0%" y1="0%" x2="0%" y2="100%">
<stop offset="0" stop-color="#FFE7A3"/><stop offset="1" stop-color="#B9891F"/>
</linearGradient>
</defs>
"""
    body += f'<rect x="2" y="2" width="108" height="208" rx="16" fill="url(#ivory)" stroke="{OUTLINE}" stroke-width="{STROKE}"/>\n'
    body += '<rect x="9" y="9" width="94" height="194" rx="11" fill="none" stroke="#FFFFFF" stroke-width="2" opacity="0.8"/>\n'
    body += '<line x1="14" y1="106" x2="98" y2="106" stroke="#8F8672" stroke-width="4" stroke-linecap="round"/>\n'
    body += '<circle cx="56" cy="106" r="6" fill="url(#pin)" stroke="#6E5313" stroke-width="1.5"/>\n'
    body += pips(u, True) + pips(l, False)
    write(f"tile_{u}{l}.svg", body, 112, 212, TILE_SHOWN_H)


def back():
    body = f"""<defs>
<linearGradient id="b" x1="0%" y1="0%" x2="100%" y2="100%">
<stop offset="0" stop-color="{EDGE}"/><stop offset="1" stop-color="{WINDOW}"/>
</linearGradient>
</defs>
<rect x="2" y="2" width="108" height="208" rx="16" fill="url(#b)" stroke="{OUTLINE}" stroke-width="{STROKE}"/>
<rect x="12" y="12" width="88" height="188" rx="10" fill="none" stroke="{ACCENT}" stroke-width="3" opacity="0.75"/>
<path d="M56 62 L82 106 L56 150 L30 106 Z" fill="{ACCENT}" opacity="0.85" stroke="{OUTLINE}" stroke-width="3"/>
<circle cx="56" cy="106" r="9" fill="{NAVY}"/>
"""
    write("tile_back.svg", body, 112, 212, TILE_SHOWN_H)


def table():
    w, h = 680, 640
    body = f"""<defs>
<radialGradient id="felt" cx="50%" cy="45%" r="75%">
<stop offset="0" stop-color="#2E9D6A"/><stop offset="0.7" stop-color="#1D7450"/><stop offset="1" stop-color="#125239"/>
</radialGradient>
<linearGradient id="wood" x1="0%" y1="0%" x2="0%" y2="100%">
<stop offset="0" stop-color="#B0713C"/><stop offset="0.5" stop-color="#8A5328"/><stop offset="1" stop-color="#5E3517"/>
</linearGradient>
</defs>
<rect x="4" y="10" width="{w - 8}" height="{h - 10}" rx="44" fill="#000000" opacity="0.35"/>
<rect x="2" y="2" width="{w - 4}" height="{h - 12}" rx="44" fill="url(#wood)" stroke="{OUTLINE}" stroke-width="{STROKE}"/>
<rect x="10" y="8" width="{w - 20}" height="10" rx="5" fill="#FFFFFF" opacity="0.18"/>
<rect x="30" y="30" width="{w - 60}" height="{h - 68}" rx="26" fill="url(#felt)" stroke="#0D3B28" stroke-width="{STROKE}"/>
<rect x="44" y="44" width="{w - 88}" height="{h - 96}" rx="18" fill="none" stroke="#FFFFFF" stroke-width="2" opacity="0.14" stroke-dasharray="10 8"/>
"""
    write("table.svg", body, w, h)


def seaweed(x, base, height, sway, colour):
    pts = []
    for i in range(7):
        t = i / 6
        pts.append((x + math.sin(t * 3.1 + sway) * 18 * t, base - height * t))
    left = " ".join(f"{px - 10 * (1 - i / 7):.1f},{py:.1f}" for i, (px, py) in enumerate(pts))
    right = " ".join(f"{px + 10 * (1 - i / 7):.1f},{py:.1f}" for i, (px, py) in reversed(list(enumerate(pts))))
    return f'<polygon points="{left} {right}" fill="{colour}" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>\n'


def aquarium():
    w, h = 960, 1700
    body = f"""<defs>
<linearGradient id="water" x1="0%" y1="0%" x2="0%" y2="100%">
<stop offset="0" stop-color="#2E8FC9"/><stop offset="0.45" stop-color="#1A5C9A"/><stop offset="1" stop-color="{NAVY}"/>
</linearGradient>
<linearGradient id="ray" x1="0%" y1="0%" x2="0%" y2="100%">
<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.22"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/>
</linearGradient>
<linearGradient id="sand" x1="0%" y1="0%" x2="0%" y2="100%">
<stop offset="0" stop-color="#E7C98B"/><stop offset="1" stop-color="#B98E4F"/>
</linearGradient>
</defs>
<rect width="{w}" height="{h}" fill="url(#water)"/>
"""
    for x, spread in ((120, 90), (380, 120), (640, 80), (840, 110)):
        body += f'<polygon points="{x - 30},0 {x + 30},0 {x + spread + 120},{h * 0.8:.0f} {x + spread - 60},{h * 0.8:.0f}" fill="url(#ray)"/>\n'
    for x, base, height, sway, colour in ((90, 1560, 330, 0.3, "#2F9E5B"), (170, 1590, 250, 1.4, "#3DBB6C"),
                                          (780, 1570, 380, 2.2, "#2F9E5B"), (860, 1600, 260, 0.8, "#3DBB6C"),
                                          (520, 1600, 200, 1.9, "#2A8C50")):
        body += seaweed(x, base, height, sway, colour)
    body += '<ellipse cx="300" cy="1560" rx="120" ry="70" fill="#6B7A90" stroke="#1A2238" stroke-width="4"/>\n'
    body += '<ellipse cx="280" cy="1530" rx="60" ry="22" fill="#FFFFFF" opacity="0.15"/>\n'
    body += '<ellipse cx="660" cy="1580" rx="90" ry="55" fill="#55637A" stroke="#1A2238" stroke-width="4"/>\n'
    body += f'<path d="M0 1560 Q 240 1500 480 1560 T {w} 1550 L {w} {h} L 0 {h} Z" fill="url(#sand)" stroke="#8A6A35" stroke-width="4"/>\n'
    for x, y in ((80, 1640), (220, 1610), (410, 1660), (590, 1625), (760, 1650), (900, 1615)):
        body += f'<ellipse cx="{x}" cy="{y}" rx="12" ry="6" fill="#A57F45" opacity="0.6"/>\n'
    # A coral fan.
    body += '<path d="M440 1560 C 420 1470 380 1440 360 1400 M440 1560 C 450 1470 470 1420 500 1390 M440 1560 C 440 1480 430 1430 440 1380" stroke="#F06A6A" stroke-width="14" fill="none" stroke-linecap="round"/>\n'
    write("aquarium.svg", body, w, h)


FISH_W, FISH_H = 220, 140


def fish_body():
    # Facing left: the head at the left, the tail fin at the right.
    body = f"""<defs>
<linearGradient id="orange" x1="0%" y1="0%" x2="0%" y2="100%">
<stop offset="0" stop-color="#FFB04D"/><stop offset="0.6" stop-color="#FF7A1A"/><stop offset="1" stop-color="#E0580A"/>
</linearGradient>
</defs>
<path d="M150 70 L212 22 Q 202 70 212 118 Z" fill="url(#orange)" stroke="{OUTLINE}" stroke-width="{STROKE}" stroke-linejoin="round"/>
<path d="M95 22 Q 110 0 140 18 L 128 34 Z" fill="url(#orange)" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>
<ellipse cx="95" cy="70" rx="82" ry="48" fill="url(#orange)" stroke="{OUTLINE}" stroke-width="{STROKE}"/>
<path d="M62 26 Q 48 70 62 114 L 80 116 Q 66 70 80 24 Z" fill="#FFFFFF" stroke="{OUTLINE}" stroke-width="3"/>
<path d="M122 28 Q 110 70 122 112 L 138 106 Q 128 70 138 34 Z" fill="#FFFFFF" stroke="{OUTLINE}" stroke-width="3"/>
<path d="M96 96 Q 108 120 86 128 Q 88 110 80 100 Z" fill="url(#orange)" stroke="{OUTLINE}" stroke-width="3"/>
<ellipse cx="78" cy="44" rx="40" ry="10" fill="#FFFFFF" opacity="0.35"/>
<circle cx="38" cy="58" r="13" fill="#FFFFFF" stroke="{OUTLINE}" stroke-width="3"/>
<circle cx="35" cy="58" r="7" fill="#11131C"/>
<circle cx="32" cy="55" r="2.5" fill="#FFFFFF"/>
<path d="M16 80 Q 26 86 36 82" stroke="{OUTLINE}" stroke-width="3" fill="none" stroke-linecap="round"/>
"""
    write("clown_fish.svg", body, FISH_W, FISH_H)


def fish_eyelid():
    body = f"""<circle cx="38" cy="58" r="14" fill="#FF8A2A" stroke="{OUTLINE}" stroke-width="3"/>
<path d="M26 60 Q 38 66 50 60" stroke="{OUTLINE}" stroke-width="3" fill="none" stroke-linecap="round"/>
"""
    write("clown_fish_blink.svg", body, FISH_W, FISH_H)


def fish_jaw():
    body = f"""<ellipse cx="22" cy="82" rx="12" ry="9" fill="#7A1E14" stroke="{OUTLINE}" stroke-width="3"/>
<ellipse cx="20" cy="80" rx="5" ry="3" fill="#C4473A"/>
"""
    write("clown_fish_jaw.svg", body, FISH_W, FISH_H)


def bubble():
    body = """<circle cx="32" cy="32" r="27" fill="#BFE9FF" fill-opacity="0.25" stroke="#E6F7FF" stroke-width="3"/>
<path d="M16 24 Q 20 14 30 12" stroke="#FFFFFF" stroke-width="4" fill="none" stroke-linecap="round" opacity="0.9"/>
<circle cx="42" cy="42" r="3" fill="#FFFFFF" opacity="0.6"/>
"""
    write("bubble.svg", body, 64, 64)


def ribbon(name, top, bottom):
    body = f"""<defs>
<linearGradient id="r" x1="0%" y1="0%" x2="0%" y2="100%">
<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>
</linearGradient>
</defs>
<path d="M10 40 L60 40 L60 110 L10 110 L30 75 Z" fill="{bottom}" stroke="{OUTLINE}" stroke-width="{STROKE}" stroke-linejoin="round"/>
<path d="M510 40 L460 40 L460 110 L510 110 L490 75 Z" fill="{bottom}" stroke="{OUTLINE}" stroke-width="{STROKE}" stroke-linejoin="round"/>
<rect x="44" y="20" width="432" height="90" rx="18" fill="url(#r)" stroke="{OUTLINE}" stroke-width="{STROKE}"/>
<rect x="60" y="28" width="400" height="14" rx="7" fill="#FFFFFF" opacity="0.3"/>
"""
    write(name, body, 520, 130)


def icon():
    # Two tiles leaning on each other, on the hub's rounded tile.
    t1 = """<g transform="translate(46 40) rotate(-14 56 106) scale(0.62)">{}</g>"""
    t2 = """<g transform="translate(100 52) rotate(12 56 106) scale(0.62)">{}</g>"""

    def tile(u, l):
        s = f'<rect x="2" y="2" width="108" height="208" rx="16" fill="#F7F2E6" stroke="{OUTLINE}" stroke-width="6"/>'
        s += '<line x1="14" y1="106" x2="98" y2="106" stroke="#8F8672" stroke-width="5"/>'
        for half, v in ((0, u), (100, l)):
            for x, y in PIPS[v]:
                s += f'<circle cx="{x + 6}" cy="{y + 6 + half}" r="10" fill="#161A26"/>'
        return s

    body = f"""<defs>
<linearGradient id="bg" x1="0%" y1="0%" x2="0%" y2="100%">
<stop offset="0" stop-color="#2E9D6A"/><stop offset="1" stop-color="#125239"/>
</linearGradient>
</defs>
<rect x="4" y="4" width="248" height="248" rx="40" fill="url(#bg)" stroke="{OUTLINE}" stroke-width="6"/>
<rect x="18" y="14" width="220" height="16" rx="8" fill="#FFFFFF" opacity="0.18"/>
"""
    body += t1.format(tile(6, 3)) + "\n" + t2.format(tile(5, 2)) + "\n"
    write("icon.svg", body, 256, 256)


def main():
    os.makedirs(OUT, exist_ok=True)
    for u in range(7):
        for l in range(u, 7):
            face(u, l)
    back()
    table()
    aquarium()
    fish_body()
    fish_eyelid()
    fish_jaw()
    bubble()
    ribbon("ribbon_win.svg", "#FFD65C", "#E09A12")
    ribbon("ribbon_lose.svg", "#8FA3C9", "#4B5F8C")
    icon()


if __name__ == "__main__":
    main()
