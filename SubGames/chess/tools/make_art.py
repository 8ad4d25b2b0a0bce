#!/usr/bin/env python3
"""Draws the chess set, the board, the square marks and the lobby icon as SVG files in
assets/Chess/. Run from anywhere; the files are written beside the other assets."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "assets", "Chess")

# One silhouette per piece on a 100 x 100 field; the base is shared.
BASE = ('<path d="M24 90 C24 84 28 81 34 80 L66 80 C72 81 76 84 76 90 Z"/>'
        '<path d="M31 80 C31 76 34 73 38 72 L62 72 C66 73 69 76 69 80 Z"/>')
SHAPES = {
    "pawn": ('<path d="M39 72 C40 62 43 55 45 49 L55 49 C57 55 60 62 61 72 Z"/>'
             '<ellipse cx="50" cy="49" rx="12" ry="4.5"/>'
             '<circle cx="50" cy="34" r="13"/>'),
    "rook": ('<path d="M35 72 L38 42 L62 42 L65 72 Z"/>'
             '<path d="M31 42 L31 22 L39 22 L39 29 L46 29 L46 22 L54 22 L54 29 L61 29 L61 22 L69 22 L69 42 Z"/>'),
    "knight": ('<path d="M33 72 C32 60 38 52 46 46 C41 46 35 50 30 47 C25 44 26 38 31 33 C36 28 40 24 43 17 '
               'L47 11 L51 19 C63 21 72 33 71 50 C70 60 67 66 67 72 Z"/>'),
    "bishop": ('<path d="M37 72 C39 63 42 57 44 52 L56 52 C58 57 61 63 63 72 Z"/>'
               '<ellipse cx="50" cy="52" rx="13" ry="4.5"/>'
               '<path d="M50 17 C62 26 66 37 61 48 L39 48 C34 37 38 26 50 17 Z"/>'
               '<circle cx="50" cy="14" r="5"/>'),
    "queen": ('<path d="M34 72 L26 30 L39 50 L41 24 L50 47 L59 24 L61 50 L74 30 L66 72 Z"/>'
              '<circle cx="26" cy="27" r="5"/><circle cx="41" cy="21" r="5"/><circle cx="59" cy="21" r="5"/>'
              '<circle cx="74" cy="27" r="5"/><circle cx="50" cy="17" r="5"/>'),
    "king": ('<path d="M34 72 C32 61 28 50 28 43 C28 34 40 31 50 41 C60 31 72 34 72 43 C72 50 68 61 66 72 Z"/>'
             '<path d="M46 38 L46 26 L40 26 L40 19 L46 19 L46 11 L54 11 L54 19 L60 19 L60 26 L54 26 L54 38 Z"/>'),
}
# Inner lines that give each piece its detail.
DETAIL = {
    "pawn": '<path d="M44 29 C45 25 48 24 51 24"/>',
    "rook": '<path d="M38 48 L62 48 M37 64 L63 64"/>',
    "knight": '<circle cx="49" cy="29" r="2.4" stroke="none" fill="DETAILFILL"/><path d="M52 21 C60 26 64 36 63 48"/>'
              '<path d="M31 40 L35 41"/>',
    "bishop": '<path d="M50 29 L50 41 M44 35 L56 35"/>',
    "queen": '<path d="M35 64 L65 64"/>',
    "king": '<path d="M36 62 L64 62 M50 45 L50 55"/>',
}
COLOURS = {
    "white": {"top": "#FFFFFF", "bottom": "#CDD5E6", "line": "#1B2238", "detail": "#6D7796"},
    "black": {"top": "#5B6486", "bottom": "#161A2A", "line": "#05070D", "detail": "#A7B1D6"},
}


def piece(name, colour):
    c = COLOURS[colour]
    detail = DETAIL[name].replace("DETAILFILL", c["line"] if colour == "white" else c["detail"])
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <defs>
    <linearGradient id="body" x1="0" y1="0" x2="0.35" y2="1">
      <stop offset="0" stop-color="{c["top"]}"/>
      <stop offset="1" stop-color="{c["bottom"]}"/>
    </linearGradient>
  </defs>
  <ellipse cx="50" cy="91" rx="28" ry="4" fill="#000000" opacity="0.28"/>
  <g fill="url(#body)" stroke="{c["line"]}" stroke-width="3.2" stroke-linejoin="round">
    {SHAPES[name]}
    {BASE}
  </g>
  <g fill="none" stroke="{c["detail"]}" stroke-width="2.4" stroke-linecap="round">
    {detail}
  </g>
</svg>
'''


def board():
    side, edge = 80, 24
    total = side * 8 + edge * 2
    squares = []
    for r in range(8):
        for f in range(8):
            colour = "#D1E6F0" if (r + f) % 2 == 0 else "#546397"
            squares.append(f'<rect x="{edge + f * side}" y="{edge + r * side}" width="{side}" height="{side}" fill="{colour}"/>')
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{total}" height="{total}" viewBox="0 0 {total} {total}">
  <defs>
    <linearGradient id="frame" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#2E4A8F"/>
      <stop offset="1" stop-color="#14245A"/>
    </linearGradient>
    <linearGradient id="sheen" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.16"/>
      <stop offset="0.5" stop-color="#FFFFFF" stop-opacity="0"/>
      <stop offset="1" stop-color="#000000" stop-opacity="0.12"/>
    </linearGradient>
  </defs>
  <rect x="2" y="2" width="{total - 4}" height="{total - 4}" rx="22" fill="url(#frame)" stroke="#0E1A3D" stroke-width="4"/>
  {"".join(squares)}
  <rect x="{edge}" y="{edge}" width="{side * 8}" height="{side * 8}" fill="url(#sheen)" stroke="#0E1A3D" stroke-width="3"/>
</svg>
'''


MARKS = {
    # The selected piece: a ring with soft corners.
    "frame.svg": '<rect x="5" y="5" width="90" height="90" rx="12" fill="#FFFFFF" fill-opacity="0.25" stroke="#FFFFFF" stroke-width="8"/>',
    # Legal targets, the check and the last move: a filled square with a lighter rim.
    "square.svg": '<rect x="3" y="3" width="94" height="94" rx="10" fill="#FFFFFF" fill-opacity="0.55" stroke="#FFFFFF" stroke-width="5"/>',
}


def mark(body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">\n  {body}\n</svg>\n'


def icon():
    knight = SHAPES["knight"] + BASE
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <defs>
    <linearGradient id="bg" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#2B4C9B"/>
      <stop offset="1" stop-color="#13245A"/>
    </linearGradient>
    <linearGradient id="body" x1="0" y1="0" x2="0.35" y2="1">
      <stop offset="0" stop-color="#FFFFFF"/>
      <stop offset="1" stop-color="#C9D3EE"/>
    </linearGradient>
  </defs>
  <rect x="8" y="8" width="240" height="240" rx="44" fill="url(#bg)" stroke="#0E1A3D" stroke-width="6"/>
  <g opacity="0.9">
    <rect x="40" y="150" width="44" height="44" fill="#D1E6F0"/><rect x="84" y="150" width="44" height="44" fill="#546397"/>
    <rect x="128" y="150" width="44" height="44" fill="#D1E6F0"/><rect x="172" y="150" width="44" height="44" fill="#546397"/>
    <rect x="40" y="194" width="44" height="22" fill="#546397"/><rect x="84" y="194" width="44" height="22" fill="#D1E6F0"/>
    <rect x="128" y="194" width="44" height="22" fill="#546397"/><rect x="172" y="194" width="44" height="22" fill="#D1E6F0"/>
  </g>
  <g transform="translate(38 22) scale(1.8)" fill="url(#body)" stroke="#0E1A3D" stroke-width="3.2" stroke-linejoin="round">
    {knight}
  </g>
  <circle cx="126" cy="74" r="4.4" fill="#0E1A3D"/>
</svg>
'''


def main():
    os.makedirs(OUT, exist_ok=True)
    files = {f"{name}_{colour}.svg": piece(name, colour) for name in SHAPES for colour in COLOURS}
    files["board.svg"] = board()
    files["icon.svg"] = icon()
    files.update({name: mark(body) for name, body in MARKS.items()})
    for name, text in files.items():
        with open(os.path.join(OUT, name), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
