# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Painting helpers shared by the second intro's and the reader's picture makers.

Pure standard library and fully deterministic: a float canvas, gradients, our own
chamfered vector lettering with chrome shading, soft glows, shaded spheres, and the
reduction to 256 colours for the reader's 8-bit pictures.
"""
import math

from pngio import write_indexed, write_rgb


# ----------------------------------------------------------------------------- canvas

class Canvas:
    """RGB floats 0..255, row-major, flat per channel (fast enough for pure Python)."""

    def __init__(self, width, height, colour=(0, 0, 0)):
        self.w, self.h = width, height
        n = width * height
        self.r = [float(colour[0])] * n
        self.g = [float(colour[1])] * n
        self.b = [float(colour[2])] * n

    def put(self, x, y, c, a=1.0):
        if 0 <= x < self.w and 0 <= y < self.h and a > 0.0:
            i = y * self.w + x
            if a >= 1.0:
                self.r[i], self.g[i], self.b[i] = c
            else:
                k = 1.0 - a
                self.r[i] = self.r[i] * k + c[0] * a
                self.g[i] = self.g[i] * k + c[1] * a
                self.b[i] = self.b[i] * k + c[2] * a

    def add(self, x, y, c, a=1.0):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = y * self.w + x
            self.r[i] += c[0] * a
            self.g[i] += c[1] * a
            self.b[i] += c[2] * a

    def rows(self, lo=0.0, hi=255.0):
        out = []
        w = self.w
        for y in range(self.h):
            i = y * w
            out.append([(_clamp8(self.r[i + x], lo, hi), _clamp8(self.g[i + x], lo, hi),
                         _clamp8(self.b[i + x], lo, hi)) for x in range(w)])
        return out


def _clamp8(v, lo=0.0, hi=255.0):
    if v < lo:
        v = lo
    elif v > hi:
        v = hi
    return int(v + 0.5)


def is_black565(c):
    """True when a colour becomes black on the 16-bit display (5-6-5 bits)."""
    return c[0] < 8 and c[1] < 4 and c[2] < 8


def luminance(c):
    """Perceived brightness 0..255 of an (r, g, b) colour (Rec. 601 weights)."""
    return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]


def is_white565(c):
    return c[0] >= 248 and c[1] >= 252 and c[2] >= 248


def keyed_rows(canvas, key):
    """Rows of ints where only intended pixels match the transparent key.

    key 'black': pixels that the display would show as black are made exactly
    black (they vanish anyway); no other pixel may be black.
    key 'white': pixels marked by canvas.white_mask become exactly white, every
    other pixel is kept off white so the marker never shows holes.
    """
    rows = canvas.rows()
    if key == "black":
        return [[(0, 0, 0) if is_black565(c) else c for c in row] for row in rows]
    if key == "white":
        mask = canvas.white_mask
        out = []
        for y, row in enumerate(rows):
            line = []
            for x, c in enumerate(row):
                if mask[y * canvas.w + x]:
                    line.append((255, 255, 255))
                elif is_white565(c):
                    line.append((c[0], c[1], 240))
                else:
                    line.append(c)
            out.append(line)
        return out
    return rows


def save_rgb(canvas, path, key="none"):
    write_rgb(path, canvas.w, canvas.h, keyed_rows(canvas, key))


def save_indexed(canvas, path, key="none", colours=256):
    rows = keyed_rows(canvas, key)
    indices, palette = quantize(rows, colours, keep_black=(key == "black"))
    write_indexed(path, canvas.w, canvas.h, indices, palette)


# ----------------------------------------------------------------------------- colour

def mix(c0, c1, t):
    return (c0[0] + (c1[0] - c0[0]) * t, c0[1] + (c1[1] - c0[1]) * t, c0[2] + (c1[2] - c0[2]) * t)


def gradient(stops, t):
    """stops: [(t, colour)] sorted by t; clamps outside."""
    if t <= stops[0][0]:
        return stops[0][1]
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0) if t1 > t0 else 0.0)
    return stops[-1][1]


def smoothstep(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


class Rng:
    """Small LCG so that every maker draws the same 'random' stars forever."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF

    def next(self):
        self.s = (self.s * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.s

    def uniform(self, a=0.0, b=1.0):
        return a + (b - a) * (self.next() >> 8) / float(1 << 24)

    def randint(self, a, b):
        return a + self.next() % (b - a + 1)


# Chrome reflects a blue sky above its horizon and warm ground below.
CHROME = [(0.0, (24, 40, 110)), (0.30, (110, 150, 230)), (0.47, (225, 238, 250)),
          (0.50, (250, 250, 246)), (0.52, (70, 40, 28)), (0.70, (170, 90, 40)),
          (1.0, (252, 214, 130))]
GOLD = [(0.0, (90, 40, 10)), (0.35, (250, 200, 90)), (0.48, (252, 246, 210)),
        (0.52, (150, 70, 20)), (0.8, (230, 140, 40)), (1.0, (252, 230, 150))]
COPPER = [(0.0, (40, 8, 60)), (0.25, (140, 30, 110)), (0.5, (240, 110, 60)),
          (0.75, (250, 200, 90)), (1.0, (252, 246, 200))]
ICE = [(0.0, (10, 30, 90)), (0.35, (60, 140, 220)), (0.48, (215, 240, 252)),
       (0.52, (20, 60, 120)), (0.8, (70, 170, 230)), (1.0, (200, 240, 252))]


# ----------------------------------------------------------------------------- lettering

# Skeletons on a 4 x 6 grid (y down), chamfered corners: our own techno face.
GLYPHS = {
    "A": (4, [[(0, 6), (0, 1), (1, 0), (3, 0), (4, 1), (4, 6)], [(0, 3.4), (4, 3.4)]]),
    "B": (4, [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)],
              [(3, 3), (4, 4), (4, 5), (3, 6), (0, 6)]]),
    "C": (4, [[(4, 0), (1, 0), (0, 1), (0, 5), (1, 6), (4, 6)]]),
    "D": (4, [[(0, 0), (3, 0), (4, 1), (4, 5), (3, 6), (0, 6), (0, 0)]]),
    "E": (4, [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]]),
    # the acute accent stands clear above the capital's top bar
    "É": (4, [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)], [(1.6, -1.5), (2.8, -2.3)]]),
    "F": (4, [[(4, 0), (0, 0), (0, 6)], [(0, 3), (3, 3)]]),
    "G": (4, [[(4, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3.3), (2.3, 3.3)]]),
    "H": (4, [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]]),
    "I": (2, [[(1, 0), (1, 6)], [(0, 0), (2, 0)], [(0, 6), (2, 6)]]),
    "J": (4, [[(1.5, 0), (4, 0), (4, 5), (3, 6), (1, 6), (0, 5)]]),
    "K": (4, [[(0, 0), (0, 6)], [(0, 3), (1.5, 3), (4, 0)], [(1.5, 3), (4, 6)]]),
    "L": (4, [[(0, 0), (0, 6), (4, 6)]]),
    "M": (5, [[(0, 6), (0, 0), (2.5, 2.8), (5, 0), (5, 6)]]),
    "N": (4, [[(0, 6), (0, 0), (4, 6), (4, 0)]]),
    "O": (4, [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]]),
    "P": (4, [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)]]),
    "Q": (4, [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)],
              [(2.4, 4.4), (4.4, 6.4)]]),
    "R": (4, [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)], [(2, 3), (4, 5), (4, 6)]]),
    "S": (4, [[(4, 0), (1, 0), (0, 1), (0, 2), (1, 3), (3, 3), (4, 4), (4, 5), (3, 6), (0, 6)]]),
    "T": (4, [[(0, 0), (4, 0)], [(2, 0), (2, 6)]]),
    "U": (4, [[(0, 0), (0, 5), (1, 6), (3, 6), (4, 5), (4, 0)]]),
    "V": (4, [[(0, 0), (0, 3.5), (2, 6), (4, 3.5), (4, 0)]]),
    "W": (5, [[(0, 0), (0, 6), (2.5, 3.4), (5, 6), (5, 0)]]),
    "X": (4, [[(0, 0), (4, 6)], [(4, 0), (0, 6)]]),
    "Y": (4, [[(0, 0), (0, 1.5), (2, 3.2), (4, 1.5), (4, 0)], [(2, 3.2), (2, 6)]]),
    "Z": (4, [[(0, 0), (4, 0), (4, 1), (0, 5), (0, 6), (4, 6)]]),
    "0": (4, [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)],
              [(1, 4.5), (3, 1.5)]]),
    "1": (3, [[(0.3, 1.3), (1.6, 0), (1.6, 6)], [(0.3, 6), (2.9, 6)]]),
    "2": (4, [[(0, 1), (1, 0), (3, 0), (4, 1), (4, 2.2), (0, 5), (0, 6), (4, 6)]]),
    "3": (4, [[(0, 0), (4, 0), (1.6, 2.6), (3, 2.6), (4, 3.6), (4, 5), (3, 6), (0, 6)]]),
    "4": (4, [[(3, 6), (3, 0), (0, 4), (4, 4)]]),
    "5": (4, [[(4, 0), (0, 0), (0, 2.6), (3, 2.6), (4, 3.6), (4, 5), (3, 6), (0, 6)]]),
    "6": (4, [[(4, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3.6), (3, 2.6),
               (0, 2.6)]]),
    "7": (4, [[(0, 0), (4, 0), (4, 1), (1.5, 6)]]),
    "8": (4, [[(1, 3), (0, 2), (0, 1), (1, 0), (3, 0), (4, 1), (4, 2), (3, 3), (1, 3), (0, 4),
               (0, 5), (1, 6), (3, 6), (4, 5), (4, 4), (3, 3)]]),
    "9": (4, [[(0, 6), (3, 6), (4, 5), (4, 1), (3, 0), (1, 0), (0, 1), (0, 2.4), (1, 3.4),
               (4, 3.4)]]),
    "#": (4.4, [[(1.6, 0.6), (1.1, 5.4)], [(3.3, 0.6), (2.8, 5.4)],
                [(0.2, 2.2), (4.2, 2.2)], [(0, 3.9), (4, 3.9)]]),
    "!": (1, [[(0.5, 0), (0.5, 4)], [(0.5, 5.9), (0.5, 6)]]),
    ".": (1, [[(0.5, 5.9), (0.5, 6)]]),
    "-": (3, [[(0, 3), (3, 3)]]),
    "'": (1, [[(0.5, 0), (0.5, 1.6)]]),
    " ": (2.2, []),
}


class Lettering:
    """Skeleton segments of a text, in pixels, plus the stroke radius.

    Lower-case letters are small capitals (the group writes its name "ZiRKoLa").
    sx, sy: pixels per grid unit; x may be wider than y for an extended face.
    """

    def __init__(self, text, sx, sy, radius, spacing=1.9, small=0.66, x=0.0, y=0.0,
                 slant=0.0):
        self.radius = radius
        self.segments = []
        pen = 0.0
        for ch in text:
            width, strokes = GLYPHS.get(ch.upper(), GLYPHS[" "])
            k = small if ch.islower() else 1.0
            kx = 0.5 + 0.5 * k if ch.islower() else 1.0
            for stroke in strokes:
                pts = []
                for gx, gy in stroke:
                    py = y + (6 - (6 - gy) * k) * sy
                    px = x + (pen + gx * kx) * sx + (6 * sy - (py - y)) * slant
                    pts.append((px, py))
                if len(pts) == 1:
                    pts.append(pts[0])
                for a, b in zip(pts, pts[1:]):
                    self.segments.append((a, b))
            pen += width * kx + spacing
        self.advance = (pen - spacing) * sx
        self.top, self.bottom = y, y + 6 * sy

    def width(self):
        return self.advance + 2 * self.radius

    def bounds(self, grow=0.0):
        xs = [p[0] for s in self.segments for p in s]
        ys = [p[1] for s in self.segments for p in s]
        r = self.radius + grow
        return (min(xs) - r, min(ys) - r, max(xs) + r, max(ys) + r)

    def moved(self, dx, dy):
        self.segments = [((a[0] + dx, a[1] + dy), (b[0] + dx, b[1] + dy)) for a, b in self.segments]
        self.top += dy
        self.bottom += dy
        return self


class Field:
    """Distance to the nearest skeleton point, and the offset to it, per pixel."""

    def __init__(self, w, h, letterings, reach):
        self.w, self.h = w, h
        big = 1e9
        self.d = [big] * (w * h)
        self.vx = [0.0] * (w * h)
        self.vy = [0.0] * (w * h)
        for lt in letterings:
            for (ax, ay), (bx, by) in lt.segments:
                self._stamp(ax, ay, bx, by, lt.radius + reach)

    def _stamp(self, ax, ay, bx, by, reach):
        w, h = self.w, self.h
        x0 = max(0, int(min(ax, bx) - reach) - 1)
        x1 = min(w, int(max(ax, bx) + reach) + 2)
        y0 = max(0, int(min(ay, by) - reach) - 1)
        y1 = min(h, int(max(ay, by) + reach) + 2)
        ex, ey = bx - ax, by - ay
        ll = ex * ex + ey * ey
        d, vx, vy = self.d, self.vx, self.vy
        for py in range(y0, y1):
            fy = py + 0.5
            row = py * w
            for px in range(x0, x1):
                fx = px + 0.5
                if ll > 0:
                    t = ((fx - ax) * ex + (fy - ay) * ey) / ll
                    t = 0.0 if t < 0 else (1.0 if t > 1 else t)
                else:
                    t = 0.0
                ox = fx - (ax + ex * t)
                oy = fy - (ay + ey * t)
                dd = math.sqrt(ox * ox + oy * oy)
                i = row + px
                if dd < d[i]:
                    d[i], vx[i], vy[i] = dd, ox, oy


def draw_lettering(canvas, letterings, ramp=CHROME, outline=2.5, outline_colour=(10, 12, 40),
                   bevel=0.45, shadow=None, shadow_colour=(4, 4, 16), light=(-0.55, -0.65, 0.55),
                   ramp_span=None):
    """Chrome letters: a bevelled face whose colour comes from the ramp by height
    (sky above the horizon line, ground below), lit from the top left, with a dark
    outline so they read over any background; optional drop shadow (dx, dy)."""
    reach = outline + 2 + (max(abs(shadow[0]), abs(shadow[1])) if shadow else 0)
    field = Field(canvas.w, canvas.h, letterings, reach)
    radius = letterings[0].radius
    top = min(l.top for l in letterings) if ramp_span is None else ramp_span[0]
    bottom = max(l.bottom for l in letterings) if ramp_span is None else ramp_span[1]
    span = max(1.0, bottom - top)
    lx, ly, lz = light
    ln = math.sqrt(lx * lx + ly * ly + lz * lz)
    lx, ly, lz = lx / ln, ly / ln, lz / ln
    w, d = canvas.w, field.d
    if shadow:
        sdx, sdy = shadow
        for y in range(canvas.h):
            for x in range(w):
                sx, sy = x - sdx, y - sdy
                if 0 <= sx < w and 0 <= sy < canvas.h:
                    dd = d[sy * w + sx]
                    a = radius + outline - dd + 0.5
                    if a > 0:
                        canvas.put(x, y, shadow_colour, min(1.0, a) * 0.85)
    bw = radius * bevel
    for y in range(canvas.h):
        row = y * w
        for x in range(w):
            i = row + x
            dd = d[i]
            edge = radius + outline - dd + 0.5
            if edge <= 0:
                continue
            inside = radius - dd + 0.5
            if inside <= 0:
                canvas.put(x, y, outline_colour, min(1.0, edge))
                continue
            e = radius - dd
            if e < bw and dd > 1e-6:
                k = 1.0 - max(0.0, e) / bw
                ux, uy = field.vx[i] / dd, field.vy[i] / dd
                nx, ny, nz = ux * k * 1.4, uy * k * 1.4, 1.0
            else:
                nx, ny, nz = 0.0, 0.0, 1.0
            nl = math.sqrt(nx * nx + ny * ny + nz * nz)
            nx, ny, nz = nx / nl, ny / nl, nz / nl
            t = (y + 0.5 - top) / span + ny * 0.28
            col = gradient(ramp, t)
            lam = nx * lx + ny * ly + nz * lz
            shade = 0.55 + 0.55 * lam
            shine = max(0.0, lam) ** 24 * 120
            col = (col[0] * shade + shine, col[1] * shade + shine, col[2] * shade + shine)
            col = (min(col[0], 250), min(col[1], 250), min(col[2], 248))
            if inside < 1.0:
                col = mix(outline_colour, col, inside)
            canvas.put(x, y, col, 1.0)
    return field


# ----------------------------------------------------------------------------- glow

def box_blur(values, w, h, radius, passes=3):
    """Separable running-sum blur, three passes approximate a Gaussian."""
    cur = list(values)
    for _ in range(passes):
        cur = _blur_rows(cur, w, h, radius)
        cur = _transpose(_blur_rows(_transpose(cur, w, h), h, w, radius), h, w)
    return cur


def _blur_rows(v, w, h, r):
    out = [0.0] * (w * h)
    norm = 1.0 / (2 * r + 1)
    for y in range(h):
        row = y * w
        acc = 0.0
        for k in range(-r, r + 1):
            if 0 <= k < w:
                acc += v[row + k]
        for x in range(w):
            out[row + x] = acc * norm
            a, b = x + r + 1, x - r
            if a < w:
                acc += v[row + a]
            if 0 <= b < w:
                acc -= v[row + b]
    return out


def _transpose(v, w, h):
    return [v[y * w + x] for x in range(w) for y in range(h)]


# ----------------------------------------------------------------------------- spheres

def sphere_normal(x, y, cx, cy, r):
    """Unit normal of a sphere seen face on, or None outside (with edge coverage)."""
    dx, dy = (x + 0.5 - cx) / r, (y + 0.5 - cy) / r
    q = dx * dx + dy * dy
    if q >= 1.0:
        return None
    return dx, dy, math.sqrt(1.0 - q)


def coverage_circle(x, y, cx, cy, r):
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    return max(0.0, min(1.0, r - d + 0.5))


def stars(canvas, rng, count, box, keep=None, big=0.08):
    """Pin-point stars, a few with a small cross."""
    x0, y0, x1, y1 = box
    for _ in range(count):
        x = rng.randint(x0, x1 - 1)
        y = rng.randint(y0, y1 - 1)
        if keep and not keep(x, y):
            continue
        v = rng.uniform(70, 235)
        tint = rng.randint(0, 2)
        c = (v * (0.85 if tint == 0 else 1.0), v * 0.92, v * (1.0 if tint else 0.8))
        canvas.put(x, y, c, 1.0)
        if rng.uniform() < big:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                canvas.put(x + dx, y + dy, c, 0.45)
            for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2)):
                canvas.put(x + dx, y + dy, c, 0.18)


# ----------------------------------------------------------------------------- 256 colours

def quantize(rows, colours=256, keep_black=False):
    """Median cut over the picture's colours; returns (index rows, palette).

    keep_black: index 0 is exact black for the transparent pixels and no other
    entry is dark enough to be taken for it on the 16-bit display.
    """
    hist = {}
    for row in rows:
        for c in row:
            if keep_black and c == (0, 0, 0):
                continue
            hist[c] = hist.get(c, 0) + 1
    budget = colours - 1 if keep_black else colours

    def stats(box):
        spans = [max(c[0][k] for c in box) - min(c[0][k] for c in box) for k in range(3)]
        total = sum(n for _, n in box)
        top = max(spans)
        return [top * top * total ** 0.5 if len(box) > 1 else -1, spans.index(top), box]

    boxes = [stats(sorted(hist.items()))] if hist else []
    while len(boxes) < budget:
        bi = max(range(len(boxes)), key=lambda j: boxes[j][0])
        if boxes[bi][0] < 0:
            break
        _, ch, box = boxes.pop(bi)
        box.sort(key=lambda e: (e[0][ch], e[0]))
        total = sum(n for _, n in box)
        acc, cut = 0, 1
        for j, (_, n) in enumerate(box):
            acc += n
            if acc * 2 >= total:
                cut = max(1, min(len(box) - 1, j + 1))
                break
        boxes.insert(bi, stats(box[cut:]))
        boxes.insert(bi, stats(box[:cut]))
    boxes = [b[2] for b in boxes]
    palette = [(0, 0, 0)] if keep_black else []
    lookup = {}
    for box in boxes:
        if not box:
            continue
        total = sum(n for _, n in box)
        mean = tuple(int(sum(c[k] * n for c, n in box) / total + 0.5) for k in range(3))
        if keep_black and is_black565(mean):
            mean = (8, 8, 12)
        idx = len(palette)
        palette.append(mean)
        for c, _ in box:
            lookup[c] = idx
    indices = [[0 if (keep_black and c == (0, 0, 0)) else lookup[c] for c in row] for row in rows]
    return indices, palette

