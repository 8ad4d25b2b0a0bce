#!/usr/bin/env python3
"""Draws the card table's pictures into assets/CardTable/: the four suit symbols, the king,
queen, jack and joker pictures, the two card fronts and three card backs the style indexes
choose among, the felt, the wink emoji, the chat bubble and the dealer's chip. Run from the
repository root:
python3 card_table/tools/make_cards.py"""

import math
import os

OUT = os.path.join("assets", "CardTable")

NAVY = "#0E1A3D"
RED = "#C8102E"
BLACK = "#1B1B24"
GOLD = "#F5B82E"
STROKE = 4


def write(name, body, w, h):
    with open(os.path.join(OUT, name), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        f.write(body)
        f.write("</svg>\n")


# --- suits, drawn in a 100 x 100 box ---------------------------------------------------------

def heart(fill):
    return (f'<path d="M50 88 C20 66 6 50 6 32 C6 17 18 7 31 7 C40 7 46 12 50 19 C54 12 60 7 69 7 '
            f'C82 7 94 17 94 32 C94 50 80 66 50 88 Z" fill="{fill}"/>\n'
            f'<path d="M22 22 Q28 14 36 16" stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="5" fill="none" stroke-linecap="round"/>\n')


def diamond(fill):
    return (f'<path d="M50 4 Q66 28 88 50 Q66 72 50 96 Q34 72 12 50 Q34 28 50 4 Z" fill="{fill}"/>\n'
            f'<path d="M36 34 Q42 24 48 18" stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="5" fill="none" stroke-linecap="round"/>\n')


def spade(fill):
    return (f'<path d="M50 6 C70 28 92 40 92 60 C92 74 81 82 70 82 C62 82 56 78 53 72 C54 82 58 90 66 95 L34 95 '
            f'C42 90 46 82 47 72 C44 78 38 82 30 82 C19 82 8 74 8 60 C8 40 30 28 50 6 Z" fill="{fill}"/>\n'
            f'<path d="M26 52 Q30 40 40 32" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="5" fill="none" stroke-linecap="round"/>\n')


def club(fill):
    return (f'<circle cx="50" cy="28" r="20" fill="{fill}"/><circle cx="27" cy="58" r="20" fill="{fill}"/>'
            f'<circle cx="73" cy="58" r="20" fill="{fill}"/>'
            f'<path d="M46 50 L54 50 C55 72 60 86 68 95 L32 95 C40 86 45 72 46 50 Z" fill="{fill}"/>\n'
            f'<path d="M40 20 Q44 14 52 14" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="5" fill="none" stroke-linecap="round"/>\n')


SUITS = {"club": (club, BLACK), "diamond": (diamond, RED), "heart": (heart, RED), "spade": (spade, BLACK)}


# --- face pictures, 120 x 150 ------------------------------------------------------------------

def figure(crown, robe, trim, hair, extra=""):
    """A royal bust: head, hair, robe with trim, and the headgear given."""
    return (f'<rect x="4" y="4" width="112" height="142" rx="12" fill="#FFF6E0" stroke="{trim}" stroke-width="3"/>\n'
            f'<path d="M14 146 Q14 100 60 96 Q106 100 106 146 Z" fill="{robe}" stroke="{NAVY}" stroke-width="{STROKE}" stroke-linejoin="round"/>\n'
            f'<path d="M46 98 L60 130 L74 98" fill="none" stroke="{trim}" stroke-width="6" stroke-linejoin="round"/>\n'
            f'<circle cx="60" cy="120" r="5" fill="{GOLD}" stroke="{NAVY}" stroke-width="2"/>\n'
            f'<path d="M34 66 Q30 36 60 34 Q90 36 86 66 Q86 84 74 92 L46 92 Q34 84 34 66 Z" fill="{hair}" stroke="{NAVY}" stroke-width="{STROKE}"/>\n'
            f'<ellipse cx="60" cy="66" rx="20" ry="24" fill="#F7D2B0" stroke="{NAVY}" stroke-width="{STROKE}"/>\n'
            f'<circle cx="52" cy="62" r="3" fill="{NAVY}"/><circle cx="68" cy="62" r="3" fill="{NAVY}"/>\n'
            f'<ellipse cx="47" cy="72" rx="4" ry="2.5" fill="#FF8A80" fill-opacity="0.6"/><ellipse cx="73" cy="72" rx="4" ry="2.5" fill="#FF8A80" fill-opacity="0.6"/>\n'
            f'<path d="M53 78 Q60 83 67 78" fill="none" stroke="{NAVY}" stroke-width="3" stroke-linecap="round"/>\n'
            + extra + crown)


def king():
    crown = (f'<path d="M36 40 L38 14 L49 28 L60 10 L71 28 L82 14 L84 40 Z" fill="{GOLD}" stroke="{NAVY}" stroke-width="{STROKE}" stroke-linejoin="round"/>\n'
             f'<circle cx="60" cy="30" r="4" fill="{RED}"/>\n')
    beard = f'<path d="M42 76 Q44 98 60 100 Q76 98 78 76 Q70 88 60 88 Q50 88 42 76 Z" fill="#8D5A3B" stroke="{NAVY}" stroke-width="3"/>\n'
    return figure(crown, "#2E5BBA", GOLD, "#8D5A3B", beard)


def queen():
    crown = (f'<path d="M40 40 Q44 24 50 30 Q55 16 60 26 Q65 16 70 30 Q76 24 80 40 Z" fill="{GOLD}" stroke="{NAVY}" stroke-width="{STROKE}" stroke-linejoin="round"/>\n'
             f'<circle cx="60" cy="33" r="3.5" fill="#3FA7F5"/>\n')
    return figure(crown, "#B0306A", GOLD, "#E0A030")


def jack():
    cap = (f'<path d="M34 44 Q36 22 62 22 Q86 24 88 40 Z" fill="#2FA84F" stroke="{NAVY}" stroke-width="{STROKE}" stroke-linejoin="round"/>\n'
           f'<path d="M82 34 Q102 18 98 6" fill="none" stroke="{RED}" stroke-width="5" stroke-linecap="round"/>\n')
    return figure(cap, "#D06A1E", "#F5E6C8", "#5B3A22")


def joker():
    hat = (f'<path d="M36 44 L26 12 L50 32 L60 6 L70 32 L94 12 L84 44 Z" fill="#7E3FD0" stroke="{NAVY}" stroke-width="{STROKE}" stroke-linejoin="round"/>\n'
           f'<circle cx="26" cy="12" r="6" fill="{GOLD}" stroke="{NAVY}" stroke-width="2"/><circle cx="60" cy="6" r="6" fill="{GOLD}" stroke="{NAVY}" stroke-width="2"/>'
           f'<circle cx="94" cy="12" r="6" fill="{GOLD}" stroke="{NAVY}" stroke-width="2"/>\n')
    collar = f'<path d="M30 100 L42 92 L50 104 L60 92 L70 104 L78 92 L90 100 L80 112 L40 112 Z" fill="#FFFFFF" stroke="{NAVY}" stroke-width="3" stroke-linejoin="round"/>\n'
    return figure(hat, "#2FA84F", "#7E3FD0", "#E64A4A", collar)


# --- fronts and backs, 120 x 168 -----------------------------------------------------------------

def front(paper, edge, inner):
    return (f'<rect x="2" y="2" width="116" height="164" rx="12" fill="{paper}" stroke="{edge}" stroke-width="3"/>\n'
            f'<rect x="9" y="9" width="102" height="150" rx="8" fill="none" stroke="{inner}" stroke-width="1.5" stroke-opacity="0.6"/>\n')


def back_lattice(base, line, rim):
    lines = "".join(f'<path d="M{x} 12 L{x + 96} 156" stroke="{line}" stroke-width="3"/><path d="M{x + 96} 12 L{x} 156" stroke="{line}" stroke-width="3"/>'
                    for x in range(-84, 110, 16))
    return (f'<defs><clipPath id="c"><rect x="12" y="12" width="96" height="144" rx="6"/></clipPath></defs>\n'
            f'<rect x="2" y="2" width="116" height="164" rx="12" fill="#FFFFFF" stroke="{rim}" stroke-width="3"/>\n'
            f'<rect x="12" y="12" width="96" height="144" rx="6" fill="{base}"/>\n'
            f'<g clip-path="url(#c)" stroke-opacity="0.55">{lines}</g>\n'
            f'<circle cx="60" cy="84" r="20" fill="{base}" stroke="{GOLD}" stroke-width="4"/>\n'
            f'<path d="M60 70 L70 84 L60 98 L50 84 Z" fill="{GOLD}"/>\n')


def back_rings(base, ring, rim):
    rings = "".join(f'<circle cx="{x}" cy="{y}" r="9" fill="none" stroke="{ring}" stroke-width="2.5" stroke-opacity="0.7"/>'
                    for x in range(20, 110, 20) for y in range(22, 160, 20))
    return (f'<defs><clipPath id="c"><rect x="12" y="12" width="96" height="144" rx="6"/></clipPath></defs>\n'
            f'<rect x="2" y="2" width="116" height="164" rx="12" fill="#FFFFFF" stroke="{rim}" stroke-width="3"/>\n'
            f'<rect x="12" y="12" width="96" height="144" rx="6" fill="{base}"/>\n'
            f'<g clip-path="url(#c)">{rings}</g>\n'
            f'<rect x="30" y="62" width="60" height="44" rx="10" fill="{base}" stroke="{GOLD}" stroke-width="4"/>\n'
            f'<path d="M48 84 L60 72 L72 84 L60 96 Z" fill="{GOLD}"/>\n')


def felt():
    return ('<defs><radialGradient id="f" cx="0.5" cy="0.45" r="0.7"><stop offset="0" stop-color="#2C8A55"/>'
            '<stop offset="0.75" stop-color="#1C6B40"/><stop offset="1" stop-color="#124A2C"/></radialGradient></defs>\n'
            '<rect x="0" y="0" width="1280" height="720" fill="#3A2416"/>\n'
            '<rect x="24" y="24" width="1232" height="672" rx="120" fill="#6B4226" stroke="#2A180E" stroke-width="6"/>\n'
            '<rect x="52" y="52" width="1176" height="616" rx="96" fill="url(#f)" stroke="#0E3B22" stroke-width="4"/>\n'
            '<rect x="84" y="84" width="1112" height="552" rx="72" fill="none" stroke="#F5E6C8" stroke-opacity="0.18" stroke-width="3" stroke-dasharray="14 10"/>\n')


def wink():
    return ('<defs><radialGradient id="r1" cx="0.38" cy="0.32" r="0.7"><stop offset="0" stop-color="#FFECB0"/>'
            '<stop offset="0.6" stop-color="#FFD54F"/><stop offset="1" stop-color="#E6C047"/></radialGradient></defs>\n'
            f'<circle cx="64" cy="64" r="56" fill="url(#r1)" stroke="{NAVY}" stroke-width="5"/>\n'
            f'<ellipse cx="45" cy="50" rx="6.5" ry="9" fill="{NAVY}"/><circle cx="47.5" cy="47" r="2.4" fill="#FFFFFF"/>\n'
            f'<path d="M74 52 Q83 44 92 52" fill="none" stroke="{NAVY}" stroke-width="5" stroke-linecap="round"/>\n'
            f'<path d="M40 78 Q64 100 90 76" fill="none" stroke="{NAVY}" stroke-width="5" stroke-linecap="round"/>\n'
            '<ellipse cx="30" cy="76" rx="8" ry="5" fill="#FF8A80" fill-opacity="0.5"/><ellipse cx="98" cy="76" rx="8" ry="5" fill="#FF8A80" fill-opacity="0.5"/>\n')


def bubble():
    return ('<path d="M10 10 H118 Q126 10 126 18 V88 Q126 96 118 96 H58 L38 118 L42 96 H18 Q10 96 10 88 V18 Q10 10 18 10 Z" '
            f'fill="#FFFFFF" stroke="{NAVY}" stroke-width="4" stroke-linejoin="round"/>\n')


def dealer_chip():
    """A casino chip with a striped rim and a spade and heart fanned on its face."""
    stripes = "".join(
        f'<rect x="44" y="4" width="12" height="14" rx="2" fill="#FFFFFF" transform="rotate({a} 50 50)"/>'
        for a in range(0, 360, 45))
    return (f'<circle cx="50" cy="50" r="46" fill="#2F6FD6" stroke="{NAVY}" stroke-width="{STROKE}"/>\n'
            f'{stripes}\n'
            f'<circle cx="50" cy="50" r="31" fill="#FFFFFF" stroke="{NAVY}" stroke-width="3"/>\n'
            '<g transform="translate(28 31) scale(0.3) rotate(-12 50 50)">' + spade(BLACK) + '</g>\n'
            '<g transform="translate(42 33) scale(0.3) rotate(12 50 50)">' + heart(RED) + '</g>\n'
            f'<path d="M30 66 Q50 74 70 66" fill="none" stroke="{GOLD}" stroke-width="4" stroke-linecap="round"/>\n')


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (draw, ink) in SUITS.items():
        write(f"suit_{name}.svg", draw(ink), 100, 100)
    for name, draw in {"king": king, "queen": queen, "jack": jack, "joker": joker}.items():
        write(f"face_{name}.svg", draw(), 120, 150)
    write("front_classic.svg", front("#FFFFFF", "#C9CED8", "#3A5BA8"), 120, 168)
    write("front_ivory.svg", front("#FFF6E0", "#C8A45A", "#8A5A1E"), 120, 168)
    write("back_blue.svg", back_lattice("#1F4BA5", "#8FB4FF", "#C9CED8"), 120, 168)
    write("back_red.svg", back_lattice("#A31E2E", "#FF9AA5", "#C9CED8"), 120, 168)
    write("back_green.svg", back_rings("#17693E", "#9BE3B8", "#C9CED8"), 120, 168)
    write("felt.svg", felt(), 1280, 720)
    write("emoji_wink.svg", wink(), 128, 128)
    write("chat_bubble.svg", bubble(), 136, 128)
    write("dealer_chip.svg", dealer_chip(), 100, 100)


if __name__ == "__main__":
    main()
