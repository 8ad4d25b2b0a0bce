"""The app's one drawing style, shared by every picture tool: the hub's dark-navy palette, soft
top-to-bottom shading, one outline colour and width, one corner radius per size.

Pictures are SVG documents small enough for the engine's rasteriser: shapes, paths, linear and
radial gradients, strokes and group transforms (no text, filters, masks or <use>)."""
import os

NAVY = "#0B1633"      # backdrop
WINDOW = "#1C2C5B"    # panels
EDGE = "#3A5BA8"      # panel edges
INK = "#0E1A3D"       # every outline
ACCENT = "#F5B82E"    # gold
POSITIVE = "#2FA84F"
NEGATIVE = "#D64545"
NEUTRAL = "#3F6FD8"
WHITE = "#FFFFFF"
SEATS = {"red": "#E53935", "green": "#43A047", "yellow": "#FDD835", "blue": "#1E88E5"}

OUTLINE = 4        # stroke width on a 128 canvas
RADIUS = 28        # corner radius of a 128 tile


def mix(a, b, t):
    """Blend two "#RRGGBB" colours."""
    pa = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    pb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(pa, pb))


def lighter(c, t=0.35):
    return mix(c, WHITE, t)


def darker(c, t=0.35):
    return mix(c, "#000000", t)


class Svg:
    """An SVG document of `w` x `h` units with its gradients collected in <defs>."""

    def __init__(self, w=128, h=128):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.ids = 0
        self.made = {}  # one gradient per look, however many shapes use it

    def _id(self, kind):
        self.ids += 1
        return f"{kind}{self.ids}"

    def shade(self, colour, top=0.28, bottom=0.22):
        """The house shading: a colour lit from above, a little darker below."""
        key = ("shade", colour, top, bottom)
        if key in self.made:
            return self.made[key]
        gid = self._id("g")
        self.made[key] = f"url(#{gid})"
        self.defs.append(
            f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{lighter(colour, top)}"/>'
            f'<stop offset="1" stop-color="{darker(colour, bottom)}"/></linearGradient>')
        return f"url(#{gid})"

    def glow(self, colour, inner=0.45, edge=0.3):
        """A round shading for balls, coins and pawns: a highlight up and to the left."""
        key = ("glow", colour, inner, edge)
        if key in self.made:
            return self.made[key]
        gid = self._id("r")
        self.made[key] = f"url(#{gid})"
        self.defs.append(
            f'<radialGradient id="{gid}" cx="0.38" cy="0.32" r="0.7">'
            f'<stop offset="0" stop-color="{lighter(colour, inner)}"/>'
            f'<stop offset="0.6" stop-color="{colour}"/>'
            f'<stop offset="1" stop-color="{darker(colour, edge)}"/></radialGradient>')
        return f"url(#{gid})"

    def add(self, element):
        self.body.append(element)
        return self

    def text(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n'
                + (f"<defs>{''.join(self.defs)}</defs>\n" if self.defs else "")
                + "\n".join(self.body) + "\n</svg>\n")

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(self.text())


def stroke(width=OUTLINE, colour=INK):
    return f'stroke="{colour}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def rect(x, y, w, h, fill, r=0, line=OUTLINE, extra=""):
    s = stroke(line) if line else 'stroke="none"'
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}" {s} {extra}/>'


def circle(cx, cy, r, fill, line=OUTLINE, extra=""):
    s = stroke(line) if line else 'stroke="none"'
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" {s} {extra}/>'


def ellipse(cx, cy, rx, ry, fill, line=0, extra=""):
    s = stroke(line) if line else 'stroke="none"'
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" {s} {extra}/>'


def path(d, fill, line=OUTLINE, colour=INK, extra=""):
    s = stroke(line, colour) if line else 'stroke="none"'
    return f'<path d="{d}" fill="{fill}" {s} {extra}/>'


def polygon(points, fill, line=OUTLINE, extra=""):
    s = stroke(line) if line else 'stroke="none"'
    pts = " ".join(f"{x:.2f},{y:.2f}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}" {s} {extra}/>'


def line(x1, y1, x2, y2, colour=INK, width=OUTLINE):
    return (f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{colour}" stroke-width="{width}" '
            f'stroke-linecap="round"/>')


def group(elements, transform=""):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t}>" + "".join(elements) + "</g>"


def shadow(cx, cy, rx, ry, alpha=0.3):
    """The soft shadow under a standing piece."""
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#000000" fill-opacity="{alpha * 0.5}"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="{rx * 0.8}" ry="{ry * 0.75}" fill="#000000" fill-opacity="{alpha}"/>')


def tile(svg, colour=WINDOW):
    """The rounded navy tile every game icon stands on."""
    # The outline as a filled shape under the face: cheaper to rasterise than a stroke this long.
    svg.add(rect(2, 2, 124, 124, INK, RADIUS + 2, 0))
    svg.add(rect(6, 6, 116, 116, svg.shade(colour, 0.18, 0.3), RADIUS - 2, 0))
    svg.add(rect(10, 10, 108, 54, "#FFFFFF", RADIUS - 6, 0, 'fill-opacity="0.06"'))


# Digits as strokes on a 10 x 16 box, so numbers need no font.
DIGITS = {
    "0": "M5 1 C1 1 0 4 0 8 C0 12 1 15 5 15 C9 15 10 12 10 8 C10 4 9 1 5 1 Z",
    "1": "M2 4 L6 1 L6 15 M2 15 L10 15",
    "2": "M0.5 4 C1 1.5 3 1 5 1 C8 1 10 2.5 10 5 C10 8 6 10 0.5 15 L10 15",
    "3": "M0.5 2.5 C2 1.2 3.5 1 5 1 C8 1 9.5 2.5 9.5 4.5 C9.5 6.8 7.5 8 4.5 8 C8 8 10 9.5 10 11.5 C10 14 8 15 5 15 C3 15 1.5 14.5 0 13.2",
    "4": "M7.5 15 L7.5 1 L0 11 L10 11",
    "5": "M9.5 1 L1.5 1 L0.8 7.5 C2 6.6 3.5 6.3 5 6.3 C8.2 6.3 10 8.2 10 10.7 C10 13.5 8 15 5 15 C3 15 1.5 14.4 0 13.2",
    "6": "M9 2 C8 1.3 6.8 1 5.5 1 C2 1 0 4 0 9 C0 13 2 15 5 15 C8 15 10 13 10 10.3 C10 7.6 8 6 5.2 6 C3 6 1 7 0.2 9",
    "7": "M0 1 L10 1 L4 15",
    "8": "M5 8 C2 8 0.8 6.5 0.8 4.5 C0.8 2.3 2.6 1 5 1 C7.4 1 9.2 2.3 9.2 4.5 C9.2 6.5 8 8 5 8 C1.8 8 0 9.6 0 11.7 C0 13.8 2 15 5 15 C8 15 10 13.8 10 11.7 C10 9.6 8.2 8 5 8 Z",
    "9": "M10 7 C9 9 7 10 5 10 C2 10 0 8.4 0 5.7 C0 3 2 1 5 1 C8 1 10 3 10 7 C10 12 8 15 4.5 15 C3.2 15 2 14.7 1 14",
}


def number(text, x, y, height, colour, width=None):
    """`text` (digits) drawn as strokes, top-left at x, y, `height` units high."""
    k = height / 16
    w = (width or height * 0.16) / k  # strokes scale with the transform
    out = []
    for i, ch in enumerate(text):
        out.append(f'<path d="{DIGITS[ch]}" fill="none" stroke="{colour}" stroke-width="{w:.2f}" '
                   f'stroke-linecap="round" stroke-linejoin="round" '
                   f'transform="translate({x + i * 13.5 * k:.2f} {y:.2f}) scale({k:.4f})"/>')
    return "".join(out)


def face(s, mood, cx=64, cy=64, r=56):
    """A round drawn face on a 128 canvas: "angry", "cry", "sad", "meh", "smile", "laugh", "grin",
    "wink", "wonder" (the rate-us face before a choice)."""
    skin = {"angry": "#FF7043", "cry": "#FFD54F", "sad": "#FFB74D"}.get(mood, "#FFD54F")
    s.add(circle(cx, cy, r, s.glow(skin, 0.55, 0.1), OUTLINE + 1))
    k = r / 56

    def p(x, y):
        return f"{cx + x * k:.1f} {cy + y * k:.1f}"

    def eye(x, closed=False):
        if closed:
            s.add(path(f"M{p(x - 9, -12)} Q{p(x, -22)} {p(x + 9, -12)}", "none", 5 * k))
        else:
            s.add(ellipse(cx + x * k, cy - 14 * k, 6.5 * k, 9 * k, INK, 0))
            s.add(circle(cx + (x + 2.5) * k, cy - 17 * k, 2.4 * k, WHITE, 0))

    if mood == "angry":
        eye(-19); eye(19)
        s.add(line(cx - 32 * k, cy - 34 * k, cx - 8 * k, cy - 24 * k, INK, 6 * k))
        s.add(line(cx + 32 * k, cy - 34 * k, cx + 8 * k, cy - 24 * k, INK, 6 * k))
        s.add(path(f"M{p(-20, 30)} Q{p(0, 14)} {p(20, 30)}", "none", 6 * k))
    elif mood == "cry":
        s.add(path(f"M{p(-28, -14)} Q{p(-19, -6)} {p(-10, -14)}", "none", 5 * k))
        s.add(path(f"M{p(10, -14)} Q{p(19, -6)} {p(28, -14)}", "none", 5 * k))
        for x in (-20, 20):
            s.add(path(f"M{p(x, -6)} C{p(x - 8, 8)} {p(x - 8, 18)} {p(x, 20)} C{p(x + 8, 18)} {p(x + 8, 8)} {p(x, -6)} Z",
                       "#5DADEC", 3 * k))
        s.add(path(f"M{p(-18, 34)} Q{p(0, 18)} {p(18, 34)}", "none", 6 * k))
    elif mood == "sad":
        eye(-19); eye(19)
        s.add(path(f"M{p(-20, 32)} Q{p(0, 18)} {p(20, 32)}", "none", 6 * k))
    elif mood == "meh":
        eye(-19); eye(19)
        s.add(line(cx - 18 * k, cy + 26 * k, cx + 18 * k, cy + 26 * k, INK, 6 * k))
    elif mood == "smile":
        eye(-19); eye(19)
        s.add(path(f"M{p(-22, 18)} Q{p(0, 38)} {p(22, 18)}", "none", 6 * k))
    elif mood in ("laugh", "grin"):
        eye(-19, mood == "laugh"); eye(19, mood == "laugh")
        s.add(path(f"M{p(-28, 10)} L{p(28, 10)} Q{p(26, 42)} {p(0, 42)} Q{p(-26, 42)} {p(-28, 10)} Z", "#8E2A2A", 5 * k))
        s.add(path(f"M{p(-14, 34)} Q{p(0, 26)} {p(14, 34)} Q{p(0, 42)} {p(-14, 34)} Z", "#FF8A80", 0))
        if mood == "laugh":
            for x in (-36, 36):
                s.add(ellipse(cx + x * k, cy - 2 * k, 5 * k, 8 * k, "#5DADEC", 2.5 * k))
    elif mood == "wink":
        eye(-19)
        eye(19, True)
        s.add(path(f"M{p(-22, 18)} Q{p(0, 38)} {p(22, 18)}", "none", 6 * k))
        s.add(path(f"M{p(6, 30)} Q{p(12, 44)} {p(18, 30)} Z", "#FF6F91", 3 * k))
    elif mood == "wonder":
        eye(-19); eye(19)
        s.add(circle(cx, cy + 26 * k, 8 * k, "#8E2A2A", 5 * k))
    for x in (-34, 34):
        if mood not in ("angry", "cry"):
            s.add(ellipse(cx + x * k, cy + 12 * k, 8 * k, 5 * k, "#FF8A80", 0, 'fill-opacity="0.5"'))
