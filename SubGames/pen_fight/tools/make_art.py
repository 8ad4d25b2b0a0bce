#!/usr/bin/env python3
"""Makes the pen fight's meshes and pictures from the authored line-up (assets/PenFight/pens.json):
one mesh per kind of pen (the parts body, cap, clip, tip and band, painted by each template's
colours at load), a side view of every pen for the screens, and the table, the aiming arrow, the
strength meter, the finger trail and the other pictures of the game. Writes into assets/PenFight/.

    python3 SubGames/pen_fight/tools/make_art.py

A pen lies along x from -0.5 to 0.5 (the game stretches it to the pen's length); y is up and z
across, in world units. Every triangle faces out of its part by the right-hand rule.
"""
import json
import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[3]
OUT = ROOT / "assets" / "PenFight"
PARTS = ["body", "cap", "clip", "tip", "band"]
OUTLINE = "#0E1A3D"


class MeshBuilder:
    def __init__(self, parts=None):
        self.part_names = parts or PARTS
        self.vertices, self.parts, self.triangles = [], [], []

    def _add_part(self, part, points, faces):
        base = len(self.vertices)
        cx = sum(p[0] for p in points) / len(points)
        cy = sum(p[1] for p in points) / len(points)
        cz = sum(p[2] for p in points) / len(points)
        for p in points:
            self.vertices.append([round(v, 5) for v in p])
            self.parts.append(self.part_names.index(part))
        for a, b, c in faces:
            pa, pb, pc = points[a], points[b], points[c]
            u = [pb[i] - pa[i] for i in range(3)]
            v = [pc[i] - pa[i] for i in range(3)]
            n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
            mid = [(pa[i] + pb[i] + pc[i]) / 3 - (cx, cy, cz)[i] for i in range(3)]
            if sum(n[i] * mid[i] for i in range(3)) < 0:
                b, c = c, b
            self.triangles += [base + a, base + b, base + c]

    def frustum(self, part, x0, x1, r0, r1, sides, phase=0.0, y=0.0):
        """A ring of `sides` faces from x0 (radius r0) to x1 (radius r1), closed at both ends;
        a radius of 0 ends in a point."""
        def ring(x, r):
            return [[x, y + r * math.cos(phase + 2 * math.pi * k / sides), r * math.sin(phase + 2 * math.pi * k / sides)]
                    for k in range(sides)]
        points, faces = [], []
        a = ring(x0, r0) if r0 > 0 else [[x0, y, 0.0]]
        b = ring(x1, r1) if r1 > 0 else [[x1, y, 0.0]]
        points = a + b
        na, nb = len(a), len(b)
        for k in range(sides):
            k1 = (k + 1) % sides
            if na > 1 and nb > 1:
                faces += [(k, k1, na + k1), (k, na + k1, na + k)]
            elif na > 1:
                faces.append((k, k1, na))
            else:
                faces.append((0, 1 + k1, 1 + k))
        for ends, start, n in ((a, 0, na), (b, na, nb)):
            if n > 1:
                centre = len(points)
                points.append([ends[0][0], y, 0.0])
                for k in range(sides):
                    faces.append((centre, start + k, start + (k + 1) % sides))
        self._add_part(part, points, faces)

    def frustum_flat(self, part, cx, cz, rx, rz, y, sides=10):
        """An ellipse facing up at height y, centred at (cx, cz)."""
        base = len(self.vertices)
        self.vertices.append([round(cx, 5), y, round(cz, 5)])
        self.parts.append(self.part_names.index(part))
        for k in range(sides):
            a = 2 * math.pi * k / sides
            self.vertices.append([round(cx + rx * math.cos(a), 5), y, round(cz + rz * math.sin(a), 5)])
            self.parts.append(self.part_names.index(part))
        for k in range(sides):
            # Counter-clockwise seen from above (from +y): x then z turns to face up.
            self.triangles += [base, base + 1 + (k + 1) % sides, base + 1 + k]

    def frame(self, part, outer, inner, y=0.0):
        """The ring between two rectangles (x0, x1, z0, z1), facing up: four strips."""
        ox0, ox1, oz0, oz1 = outer
        ix0, ix1, iz0, iz1 = inner
        self.flat(part, ox0, ox1, oz0, iz0, y)
        self.flat(part, ox0, ox1, iz1, oz1, y)
        self.flat(part, ox0, ix0, iz0, iz1, y)
        self.flat(part, ix1, ox1, iz0, iz1, y)

    def sides(self, part, x0, x1, y0, y1, z0, z1):
        """The four upright faces of a box, without its top and bottom."""
        points = [[x, y, z] for x in (x0, x1) for y in (y0, y1) for z in (z0, z1)]
        # Points are numbered x * 4 + y * 2 + z: the faces at x0, x1, z0 and z1.
        quads = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 2, 6, 4), (1, 5, 7, 3)]
        faces = []
        for a, b, c, d in quads:
            faces += [(a, b, c), (a, c, d)]
        self._add_part(part, points, faces)

    def box(self, part, x0, x1, y0, y1, z0, z1):
        points = [[x, y, z] for x in (x0, x1) for y in (y0, y1) for z in (z0, z1)]
        quads = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
        faces = []
        for a, b, c, d in quads:
            faces += [(a, b, c), (a, c, d)]
        self._add_part(part, points, faces)

    def flat(self, part, x0, x1, z0, z1, y=0.0):
        """A rectangle facing up at height y."""
        points = [[x0, y, z0], [x1, y, z0], [x1, y, z1], [x0, y, z1]]
        base = len(self.vertices)
        for p in points:
            self.vertices.append([round(v, 5) for v in p])
            self.parts.append(self.part_names.index(part))
        # Up is the cross product of the edges in this order.
        self.triangles += [base, base + 2, base + 1, base, base + 3, base + 2]

    def json(self, kind, colours=None):
        out = {"kind": kind, "parts": self.part_names, "vertices": self.vertices, "vertexParts": self.parts,
               "triangles": self.triangles}
        if colours:
            out["partColors"] = [colours[p] for p in self.part_names]
        return out


HEX_FLAT_TOP = math.pi / 6  # a flat face looks up


def ballpoint():
    m = MeshBuilder()
    apothem = 0.12
    r = apothem / math.cos(math.pi / 6)
    m.frustum("body", -0.22, 0.30, r, r, 6, HEX_FLAT_TOP)
    m.frustum("body", 0.30, 0.46, r, 0.035, 6, HEX_FLAT_TOP)
    m.frustum("tip", 0.46, 0.50, 0.035, 0.0, 8)
    m.frustum("cap", -0.50, -0.22, 0.145, 0.145, 14)
    m.frustum("band", -0.23, -0.20, 0.152, 0.152, 14)
    m.box("clip", -0.46, -0.25, 0.13, 0.185, -0.03, 0.03)
    m.box("clip", -0.47, -0.43, 0.10, 0.185, -0.03, 0.03)
    return m


def gel():
    m = MeshBuilder()
    m.frustum("body", -0.20, 0.12, 0.13, 0.13, 12)
    m.frustum("band", 0.12, 0.31, 0.142, 0.14, 12)
    m.frustum("body", 0.31, 0.46, 0.13, 0.035, 12)
    m.frustum("tip", 0.46, 0.50, 0.035, 0.0, 8)
    m.frustum("cap", -0.50, -0.20, 0.14, 0.145, 12)
    m.box("clip", -0.47, -0.24, 0.13, 0.19, -0.035, 0.035)
    m.box("clip", -0.48, -0.44, 0.09, 0.19, -0.035, 0.035)
    return m


def marker():
    m = MeshBuilder()
    m.frustum("body", -0.10, 0.36, 0.19, 0.19, 16)
    m.frustum("band", -0.02, 0.10, 0.196, 0.196, 16)
    m.frustum("band", 0.36, 0.43, 0.19, 0.09, 16)
    m.frustum("tip", 0.43, 0.50, 0.075, 0.04, 10)
    m.frustum("cap", -0.50, -0.10, 0.205, 0.205, 16)
    m.box("clip", -0.46, -0.16, 0.19, 0.245, -0.04, 0.04)
    m.box("clip", -0.47, -0.42, 0.15, 0.245, -0.04, 0.04)
    return m


def fountain():
    m = MeshBuilder()
    m.frustum("body", -0.05, 0.31, 0.14, 0.14, 16)
    m.frustum("band", 0.31, 0.335, 0.146, 0.146, 16)
    m.frustum("body", 0.335, 0.42, 0.13, 0.095, 16)
    m.frustum("tip", 0.42, 0.50, 0.09, 0.0, 10)
    m.frustum("cap", -0.47, -0.05, 0.152, 0.152, 16)
    m.frustum("cap", -0.50, -0.47, 0.11, 0.152, 16)
    m.frustum("band", -0.085, -0.045, 0.158, 0.158, 16)
    m.box("clip", -0.45, -0.13, 0.145, 0.20, -0.03, 0.03)
    m.box("clip", -0.46, -0.42, 0.10, 0.20, -0.03, 0.03)
    return m


KINDS = {"ballpoint": ballpoint, "gel": gel, "marker": marker, "fountain": fountain}
# The kinds above are drawn at this many times their thickness.
THICKNESS = 1.3


class Lcg:
    """A small fixed random source, so the tool makes the same wood every time."""
    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) % 2147483648
        return self.state / 2147483648


TABLE_COLOURS = {"side": "#6E3A14", "rim": "#5E3110", "bevel": "#8F5524", "plank_a": "#C1813F", "plank_b": "#B57335",
                 "plank_c": "#C88B4A", "seam": "#7A4419", "grain_dark": "#A0622A", "grain_light": "#D49958",
                 "knot": "#8A4E1E"}


def table_mesh(size_x, thickness, size_z):
    """The table in one mesh with its top at y = 0: its four sides, a dark rim and a bevel round
    the top, boards along x with seams between them, and grain and knots on the boards. The rim,
    the bevel and the boards do not overlap, so the screen is painted about once; seams, grain and
    knots lie a hair above the boards, so the painter's order draws them on top."""
    m = MeshBuilder(list(TABLE_COLOURS))
    hx, hz = size_x / 2, size_z / 2
    m.sides("side", -hx, hx, -thickness, 0.0, -hz, hz)
    rim, bevel = 0.12, 0.12
    m.frame("rim", (-hx, hx, -hz, hz), (-hx + rim, hx - rim, -hz + rim, hz - rim), 0.0)
    ix, iz = hx - rim - bevel, hz - rim - bevel
    m.frame("bevel", (-hx + rim, hx - rim, -hz + rim, hz - rim), (-ix, ix, -iz, iz), 0.0)
    boards = 6
    width = 2 * iz / boards
    tones = ["plank_a", "plank_b", "plank_c"]
    for k in range(boards):
        z0 = -iz + k * width
        m.flat(tones[k % 3], -ix, ix, z0, z0 + width, 0.0)
        if k:
            m.flat("seam", -ix, ix, z0 - 0.02, z0 + 0.02, 0.002)
    rnd = Lcg(7)
    for k in range(boards):
        z0 = -iz + k * width
        for _ in range(9):
            z = z0 + 0.08 + rnd.next() * (width - 0.16)
            length = 1.2 + rnd.next() * 3.5
            x = -ix + rnd.next() * (2 * ix - length)
            thick = 0.015 + rnd.next() * 0.025
            m.flat("grain_dark" if rnd.next() < 0.6 else "grain_light", x, x + length, z, z + thick, 0.002)
        if rnd.next() < 0.5:
            cx, cz = -ix + 0.6 + rnd.next() * (2 * ix - 1.2), z0 + width / 2
            m.frustum_flat("knot", cx, cz, 0.16 + rnd.next() * 0.08, 0.07, 0.003)
    return m


def floor_mesh(size, table_x, table_z):
    """The floor round the table: a rug with a gold-thread border and the table's shadow, in
    rings that leave out what the table covers, so no part of the screen is painted twice."""
    colours = {"floor": "#0B1633", "rug": "#1F2B5C", "border": "#6C5A2A", "inner": "#26346B", "shadow": "#070C1E"}
    m = MeshBuilder(list(colours))
    h = size / 2
    tx, tz = table_x / 2, table_z / 2
    # Seen from the camera the table hides the floor out to about 1.3 times its own size: the
    # shadow reaches past that to show as a dark band along the table's edge.
    rx, rz = tx + 5, tz + 5
    rings = [("floor", h, h), ("border", rx, rz), ("rug", rx - 0.3, rz - 0.3), ("inner", rx - 1.0, rz - 1.0),
             ("shadow", tx + 2.0, tz + 2.0)]
    for (part, ox, oz), (_, ix, iz) in zip(rings, rings[1:] + [("", tx, tz)]):
        m.frame(part, (-ox, ox, -oz, oz), (-ix, ix, -iz, iz), 0.0)
    return m, colours


# ---- Pictures

def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + (f"<defs>{defs}</defs>\n" if defs else "") + body + "\n</svg>\n")


def shade(hex_color, k):
    c = int(hex_color[1:], 16)
    r, g, b = (c >> 16) & 255, (c >> 8) & 255, c & 255
    if k >= 0:
        r, g, b = (int(v + (255 - v) * k) for v in (r, g, b))
    else:
        r, g, b = (int(v * (1 + k)) for v in (r, g, b))
    return f"#{r:02X}{g:02X}{b:02X}"


def gradient(gid, colour):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{shade(colour, 0.35)}"/>'
            f'<stop offset="0.45" stop-color="{colour}"/><stop offset="1" stop-color="{shade(colour, -0.35)}"/></linearGradient>')


# Side views: where each kind's parts run along the pen (fractions of its length) and how thick.
SIDE = {
    "ballpoint": [("body", -0.22, 0.30, 0.28), ("cap", -0.50, -0.22, 0.30), ("band", -0.23, -0.20, 0.31)],
    "gel": [("body", -0.20, 0.12, 0.26), ("band", 0.12, 0.31, 0.28), ("cap", -0.50, -0.20, 0.29)],
    "marker": [("body", -0.10, 0.36, 0.38), ("band", -0.02, 0.10, 0.39), ("cap", -0.50, -0.10, 0.41)],
    "fountain": [("body", -0.05, 0.31, 0.28), ("band", 0.31, 0.335, 0.29), ("cap", -0.47, -0.05, 0.30),
                 ("band", -0.085, -0.045, 0.31)],
}
TIP_START = {"ballpoint": 0.30, "gel": 0.31, "marker": 0.36, "fountain": 0.335}


def pen_side(pen):
    """A pen seen from its side, tip to the right, for the home screen and the level-up banner."""
    w, h = 512, 96
    length, mid = 470, h / 2
    x0 = (w - length) / 2
    colours = pen["colors"]
    kind = pen["kind"]

    def X(f):
        return x0 + (f + 0.5) * length

    defs = "".join(gradient(p, colours[p]) for p in PARTS)
    parts = []
    tip_from = TIP_START[kind]
    thick = SIDE[kind][0][3] * length / 2 / 2.6
    t0 = X(tip_from)
    parts.append(f'<path d="M{t0:.1f} {mid - thick:.1f} L{X(0.47):.1f} {mid - 3:.1f} L{X(0.50):.1f} {mid:.1f} '
                 f'L{X(0.47):.1f} {mid + 3:.1f} L{t0:.1f} {mid + thick:.1f} Z" fill="url(#body)" stroke="{OUTLINE}" '
                 f'stroke-width="4" stroke-linejoin="round"/>')
    parts.append(f'<path d="M{X(0.45):.1f} {mid - 4:.1f} L{X(0.50):.1f} {mid:.1f} L{X(0.45):.1f} {mid + 4:.1f} Z" '
                 f'fill="url(#tip)" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>')
    for name, a, b, t in SIDE[kind]:
        half = t * length / 2 / 2.6
        rx = 4 if name != "band" else 1
        parts.append(f'<rect x="{X(a):.1f}" y="{mid - half:.1f}" width="{X(b) - X(a):.1f}" height="{2 * half:.1f}" '
                     f'rx="{rx}" fill="url(#{name})" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>')
    cap = next(part for part in SIDE[kind] if part[0] == "cap")
    half = cap[3] * length / 2 / 2.6
    parts.append(f'<rect x="{X(-0.46):.1f}" y="{mid - half - 9:.1f}" width="{X(-0.20) - X(-0.46):.1f}" height="10" '
                 f'rx="4" fill="url(#clip)" stroke="{OUTLINE}" stroke-width="3.5"/>')
    parts.append(f'<rect x="{X(-0.40):.1f}" y="{mid - half * 0.6:.1f}" width="{X(-0.28) - X(-0.40):.1f}" height="4" '
                 f'rx="2" fill="#FFFFFF" fill-opacity="0.35"/>')
    parts.append(f'<rect x="{X(-0.15):.1f}" y="{mid - thick * 0.65:.1f}" width="{X(0.2) - X(-0.15):.1f}" height="5" '
                 f'rx="2.5" fill="#FFFFFF" fill-opacity="0.35"/>')
    return svg(w, h, "\n".join(parts), defs)


def soft_capsule(w, h, colour, peak, layers=7):
    """A soft-edged capsule: rounded rectangles one inside the other, each adding a little
    opacity, so the middle is `peak` opaque and the edge fades out."""
    body = []
    for k in range(layers):
        inset = k * (h / 2) / layers * 0.92
        body.append(f'<rect x="{inset:.1f}" y="{inset:.1f}" width="{w - 2 * inset:.1f}" height="{h - 2 * inset:.1f}" '
                    f'rx="{h / 2 - inset:.1f}" fill="{colour}" fill-opacity="{peak / layers * 1.6:.3f}"/>')
    return svg(w, h, "\n".join(body))


def pen_glow():
    """The glow under the pen on turn: a soft capsule of light, as long as the pen."""
    return soft_capsule(512, 128, "#FFE38A", 0.9, 12)


def pen_shadow():
    return soft_capsule(512, 96, "#000000", 0.45, 8)


def arrow_shaft():
    """The arrow's dashed shaft, from its foot (bottom) to where the head sits (top); white, tinted
    by the strength band."""
    w, h = 40, 400
    dashes = []
    y = h - 6
    while y > 10:
        dashes.append(f'<rect x="8" y="{y - 26}" width="24" height="26" rx="12" fill="#FFFFFF" stroke="{OUTLINE}" stroke-width="4"/>')
        y -= 44
    return svg(w, h, "\n".join(dashes))


def arrow_head():
    body = (f'<path d="M60 6 L114 74 Q118 82 108 82 L12 82 Q2 82 6 74 Z" fill="#FFFFFF" stroke="{OUTLINE}" '
            f'stroke-width="6" stroke-linejoin="round"/>'
            '<path d="M60 20 L96 66 L24 66 Z" fill="#FFFFFF" fill-opacity="0.35"/>')
    return svg(120, 88, body)


def meter_frame():
    body = (f'<rect x="4" y="4" width="40" height="232" rx="20" fill="#0B1633" fill-opacity="0.75" stroke="{OUTLINE}" stroke-width="6"/>'
            '<rect x="10" y="10" width="28" height="220" rx="14" fill="none" stroke="#FFFFFF" stroke-opacity="0.25" stroke-width="3"/>')
    return svg(48, 240, body)


def meter_fill():
    """White, so the meter takes the strength band's colour; a light stripe down its middle."""
    return svg(28, 220, '<rect x="0" y="0" width="28" height="220" rx="14" fill="#FFFFFF"/>'
                        '<rect x="6" y="8" width="6" height="204" rx="3" fill="#FFFFFF" fill-opacity="0.6"/>')


def trail_dot():
    body = [f'<circle cx="32" cy="32" r="{32 - k * 5}" fill="#E6F4FF" fill-opacity="{0.16 + k * 0.05:.2f}"/>' for k in range(6)]
    return svg(64, 64, "\n".join(body))


def win_pip():
    """A round won: a star, white so the card can colour it."""
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        r = 28 if k % 2 == 0 else 12
        pts.append(f"{32 + r * math.cos(a):.2f},{34 + r * math.sin(a):.2f}")
    body = f'<polygon points="{" ".join(pts)}" fill="#FFFFFF" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>'
    return svg(64, 64, body)


def turn_ring():
    body = [f'<circle cx="80" cy="80" r="{70 - abs(k) * 3}" fill="none" stroke="#FFE38A" stroke-width="6" '
            f'stroke-opacity="{0.5 - abs(k) * 0.12:.2f}"/>' for k in range(-3, 4)]
    body.append('<circle cx="80" cy="80" r="70" fill="none" stroke="#F5B82E" stroke-width="6"/>')
    return svg(160, 160, "\n".join(body))


def level_up():
    """The level-up banner: a ribbon with a new pen across it."""
    defs = ('<linearGradient id="rib" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#F8CD6D"/>'
            '<stop offset="1" stop-color="#C49325"/></linearGradient>')
    body = [f'<path d="M20 70 L60 40 L60 150 L20 120 L40 95 Z" fill="#B36B16" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>',
            f'<path d="M460 70 L420 40 L420 150 L460 120 L440 95 Z" fill="#B36B16" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>',
            f'<rect x="50" y="30" width="380" height="110" rx="24" fill="url(#rib)" stroke="{OUTLINE}" stroke-width="6"/>',
            '<rect x="64" y="42" width="352" height="36" rx="16" fill="#FFFFFF" fill-opacity="0.25"/>']
    for k, (x, y) in enumerate(((90, 20), (390, 24), (240, 8))):
        r = 14 - k * 2
        pts = []
        for j in range(8):
            a = j * math.pi / 4
            rr = r if j % 2 == 0 else r * 0.4
            pts.append(f"{x + rr * math.cos(a):.1f},{y + rr * math.sin(a):.1f}")
        body.append(f'<polygon points="{" ".join(pts)}" fill="#FFF6C8" stroke="{OUTLINE}" stroke-width="3"/>')
    return svg(480, 170, "\n".join(body), defs)


def write(name, text):
    path = OUT / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)


def main():
    lineup = json.loads((OUT / "pens.json").read_text())
    for kind, build in KINDS.items():
        mesh = build()
        mesh.vertices = [[x, round(y * THICKNESS, 5), round(z * THICKNESS, 5)] for x, y, z in mesh.vertices]
        write(f"meshes/{kind}.json", json.dumps(mesh.json(kind), separators=(",", ":")) + "\n")
    for pen in lineup["pens"]:
        write(f"pens/{pen['penName'].lower()}.svg", pen_side(pen))
    table = json.loads((OUT / "table.json").read_text())
    sx, thick, sz = table["tableSize"]
    write("meshes/table.json", json.dumps(table_mesh(sx, thick, sz).json("table", TABLE_COLOURS), separators=(",", ":")) + "\n")
    floor, floor_colours = floor_mesh(table["floorSize"], sx, sz)
    write("meshes/floor.json", json.dumps(floor.json("floor", floor_colours), separators=(",", ":")) + "\n")
    write("pen_glow.svg", pen_glow())
    write("pen_shadow.svg", pen_shadow())
    write("arrow_shaft.svg", arrow_shaft())
    write("arrow_head.svg", arrow_head())
    write("meter_frame.svg", meter_frame())
    write("meter_fill.svg", meter_fill())
    write("trail_dot.svg", trail_dot())
    write("win_pip.svg", win_pip())
    write("turn_ring.svg", turn_ring())
    write("level_up.svg", level_up())


if __name__ == "__main__":
    main()
