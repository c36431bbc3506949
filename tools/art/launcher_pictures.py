#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Makes the launcher's skin, its four highlight pictures and its icon.

    python3 tools/art/launcher_pictures.py [assets folder]

The skin is an oval chrome console (outline: launcher_outline) with the four
menu items side by side; a highlight is the same console with one item lit, cut
out at that item's place, so that lighting it changes only the item and its glow.
The window draws the skin 6 rows lower than the outline that shapes it, so the
art keeps to the rows that stay inside the shape once lowered.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from intro_chrome import SKY_EARTH, downsample, metal, normalise  # noqa: E402
from launcher_outline import inside  # noqa: E402
from pngio import write_indexed, write_rgb  # noqa: E402
from reader_pictures import bevel_frame, inside_chamfer  # noqa: E402
from scroller_paint import (CHROME, GOLD, Canvas, Lettering, Rng, box_blur,  # noqa: E402
                            draw_lettering, gradient, mix, quantize, smoothstep, stars)

W, H = 300, 225
KEY = (49, 239, 255)
DROP = 6                      # the skin is drawn this many rows below the shape
RIM = 6.0                     # width of the chrome rim

# Highlight pictures: window rectangle (left, top, width, height) and colour depth.
LIGHTS = [((6, 110, 62, 39), 8), ((80, 109, 60, 38), 24), ((153, 108, 63, 40), 8),
          ((227, 107, 65, 40), 8)]
# Item plates in skin rows: left, right (exclusive); all share the rows below.
PLATES = [(10, 64), (83, 137), (157, 211), (231, 286)]
PLATE_TOP, PLATE_BOTTOM, CHAMFER = 106, 139, 6
LABELS = ["INTRO", "MAG", "INFOS", "QUITTER"]
BELT = (99, 146)              # skin rows of the recessed band that holds the items


def shown(x, y):
    """Skin pixels that the window shows: inside the outline once lowered."""
    return inside(x, y) and inside(x, y + DROP)


def rim_distance():
    """Chamfer distance (pixels) from each shown pixel to the nearest hidden one."""
    big = 1e9
    d = [0.0 if not shown(x, y) else big for y in range(H) for x in range(W)]
    s = math.sqrt(2.0)
    for y in range(H):
        for x in range(W):
            i = y * W + x
            if d[i]:
                for dx, dy, k in ((-1, 0, 1.0), (0, -1, 1.0), (-1, -1, s), (1, -1, s)):
                    if 0 <= x + dx < W and 0 <= y + dy < H:
                        d[i] = min(d[i], d[(y + dy) * W + x + dx] + k)
    for y in range(H - 1, -1, -1):
        for x in range(W - 1, -1, -1):
            i = y * W + x
            if d[i]:
                for dx, dy, k in ((1, 0, 1.0), (0, 1, 1.0), (1, 1, s), (-1, 1, s)):
                    if 0 <= x + dx < W and 0 <= y + dy < H:
                        d[i] = min(d[i], d[(y + dy) * W + x + dx] + k)
    return d


# ----------------------------------------------------------------------------- body

def body_colour(x, y):
    col = gradient([(0.0, (34, 40, 108)), (0.35, (14, 16, 62)), (0.7, (10, 8, 40)),
                    (1.0, (40, 14, 62))], (y - 15) / 200.0)
    # the glass dome catches the light along its upper left
    gl = math.hypot((x - 118) / 120.0, (y - 58) / 44.0)
    shine = (1 - smoothstep(0.55, 1.0, gl)) * smoothstep(0.2, 0.9, gl)
    return mix(col, (120, 150, 230), 0.22 * shine)


def paint_body(c, dist):
    for y in range(H):
        for x in range(W):
            if not inside(x, y):
                continue
            d = dist[y * W + x]
            if d == 0:
                c.put(x, y, (2, 2, 8))
                continue
            if d < RIM:
                c.put(x, y, rim_colour(dist, x, y, d))
            elif d < RIM + 1.5:
                c.put(x, y, (4, 4, 16))          # the groove inside the rim
            else:
                c.put(x, y, body_colour(x, y))


def rim_colour(dist, x, y, d):
    gx = dist[y * W + min(x + 1, W - 1)] - dist[y * W + max(x - 1, 0)]
    gy = dist[min(y + 1, H - 1) * W + x] - dist[max(y - 1, 0) * W + x]
    g = math.hypot(gx, gy) or 1.0
    u = 1.0 - d / RIM                       # 1 at the outer edge, 0 at the inner
    slope = u / math.sqrt(max(1e-3, 1 - u * u))
    n = normalise(-slope * gx / g, -slope * gy / g, 1.0)
    col = metal(n, SKY_EARTH, tilt=-0.3 * (y - 110) / 110.0)
    # the outermost pixel fades into the black around the window
    return mix((2, 2, 8), col, min(1.0, d))


def paint_belt(c, dist):
    top, bottom = BELT
    for y in range(top, bottom):
        for x in range(W):
            d = dist[y * W + x]
            if d < RIM + 1.5:
                continue
            if y < top + 2 or y >= bottom - 2:
                col = gradient(CHROME, 0.2 + 0.3 * (y - top if y < top + 2 else y - bottom + 2))
            else:
                t = (y - top) / (bottom - top)
                col = gradient([(0.0, (4, 4, 22)), (0.5, (18, 10, 44)), (1.0, (4, 4, 22))], t)
                # copper raster glow behind the items
                col = mix(col, (110, 40, 60), 0.25 * math.exp(-((t - 0.5) / 0.22) ** 2))
            c.put(x, y, col)


def paint_titles(c):
    logo = Lettering("DoRQ", 9.0, 6.2, 4.6, slant=0.14, spacing=1.6)
    centre(logo, 149.5, 63)
    group = Lettering("ZiRKoLa", 2.2, 1.7, 1.05, spacing=1.8)
    centre(group, 149.5, 31)
    issue = Lettering("ISSUE #1", 2.3, 1.9, 1.1, spacing=1.8)
    centre(issue, 149.5, 158)
    draw_lettering(c, [group], ramp=GOLD, outline=1.2, outline_colour=(10, 6, 30))
    draw_lettering(c, [logo], ramp=CHROME, outline=2.2, shadow=(3, 3))
    draw_lettering(c, [issue], ramp=GOLD, outline=1.2, outline_colour=(10, 6, 30))


def centre(lt, cx, cy):
    x0, y0, x1, y1 = lt.bounds()
    lt.moved(cx - (x0 + x1) / 2, cy - (y0 + y1) / 2)


def paint_grille(c, dist):
    """Speaker slots under the items: the console's bottom."""
    for k, y in enumerate(range(174, 200, 5)):
        half = 58 - 7 * k
        for yy in (y, y + 1, y + 2):
            for x in range(int(149.5 - half), int(149.5 + half) + 1):
                if dist[yy * W + x] > RIM + 3:
                    edge = 1 if yy == y else (3 if yy == y + 2 else 2)
                    c.put(x, yy, {1: (2, 2, 10), 2: (6, 6, 22), 3: (70, 80, 130)}[edge])


# ----------------------------------------------------------------------------- items

class Strokes:
    """A pictogram drawn with the lettering's chrome: segments and a pen radius."""

    def __init__(self, segments, radius):
        self.segments, self.radius = segments, radius
        ys = [p[1] for s in segments for p in s]
        self.top, self.bottom = min(ys), max(ys)


def polyline(points, closed=False):
    pts = points + [points[0]] if closed else points
    return list(zip(pts, pts[1:]))


def arc(cx, cy, r, a0, a1, steps=14):
    return [(cx + r * math.sin(a0 + (a1 - a0) * k / steps),
             cy - r * math.cos(a0 + (a1 - a0) * k / steps)) for k in range(steps + 1)]


def pictogram(k, cx, cy):
    """Play, open book, information and power: 13 pixels high."""
    if k == 0:
        segs = polyline([(cx - 4, cy - 6), (cx + 6, cy), (cx - 4, cy + 6)], closed=True)
        segs += [((cx - 2, cy - 3), (cx - 2, cy + 3)), ((cx - 2, cy), (cx + 2, cy))]
    elif k == 1:
        segs = polyline([(cx, cy - 4), (cx - 4, cy - 6), (cx - 9, cy - 5), (cx - 9, cy + 5),
                         (cx - 4, cy + 4), (cx, cy + 6), (cx + 4, cy + 4), (cx + 9, cy + 5),
                         (cx + 9, cy - 5), (cx + 4, cy - 6), (cx, cy - 4), (cx, cy + 6)])
    elif k == 2:
        segs = polyline(arc(cx, cy, 6.2, 0, 2 * math.pi, 20))
        segs += [((cx, cy - 3.2), (cx, cy - 3.0)), ((cx, cy - 0.5), (cx, cy + 3.4))]
    else:
        segs = polyline(arc(cx, cy + 0.6, 5.8, 0.7, 2 * math.pi - 0.7, 16))
        segs += [((cx, cy - 6.5), (cx, cy - 0.5))]
    return Strokes(segs, 1.05)


def plate_colour(y, lit):
    t = (y - PLATE_TOP) / (PLATE_BOTTOM - PLATE_TOP)
    if lit:
        return gradient([(0.0, (246, 160, 64)), (0.45, (226, 96, 34)), (0.55, (178, 48, 28)),
                         (1.0, (112, 16, 40))], t)
    return gradient([(0.0, (46, 56, 140)), (0.45, (18, 24, 84)), (0.55, (10, 12, 50)),
                     (1.0, (24, 16, 70))], t)


# Small letters read better in plain light steel than in full chrome.
STEEL = [(0.0, (240, 248, 255)), (0.45, (190, 210, 248)), (0.55, (150, 176, 236)),
         (1.0, (200, 220, 255))]
HOT = [(0.0, (255, 255, 230)), (0.4, (255, 250, 200)), (0.5, (255, 255, 255)),
       (0.6, (255, 214, 120)), (1.0, (255, 240, 190))]


def paint_plate(c, k, lit):
    x0, x1 = PLATES[k]
    cx = (x0 + x1 - 1) / 2.0
    for y in range(PLATE_TOP, PLATE_BOTTOM):
        for x in range(x0, x1):
            if inside_chamfer(x, y, x0, PLATE_TOP, x1, PLATE_BOTTOM, CHAMFER):
                c.put(x, y, plate_colour(y, lit))
    bevel_frame(c, x0, PLATE_TOP, x1, PLATE_BOTTOM, 2, ramp=GOLD if lit else CHROME,
                chamfer=CHAMFER)
    label = Lettering(LABELS[k], 1.36, 1.6, 0.82, spacing=1.35)
    centre(label, cx, PLATE_BOTTOM - 9)
    icon = pictogram(k, cx, PLATE_TOP + 11)
    dark = (90, 10, 20) if lit else (4, 4, 20)
    for one in (icon, label):
        draw_lettering(c, [one], ramp=HOT if lit else STEEL, outline=1.0, outline_colour=dark)


def paint_glow(c, k):
    """The lit item's halo, gone before the edge of its highlight picture."""
    (lx, ly, lw, lh), _ = LIGHTS[k]
    ly -= DROP
    x0, x1 = PLATES[k]
    mask = [1.0 if inside_chamfer(x, y, x0 - 1, PLATE_TOP - 1, x1 + 1, PLATE_BOTTOM + 1, CHAMFER)
            else 0.0 for y in range(H) for x in range(W)]
    glow = box_blur(mask, W, H, 2)
    for y in range(ly, ly + lh):
        for x in range(lx, lx + lw):
            fade = smoothstep(0, 3, min(x - lx, lx + lw - 1 - x, y - ly, ly + lh - 1 - y))
            a = glow[y * W + x] * fade * 1.6
            if a > 0.01 and not inside_chamfer(x, y, x0, PLATE_TOP, x1, PLATE_BOTTOM, CHAMFER):
                c.add(x, y, (255, 150, 60), a)


# ----------------------------------------------------------------------------- pictures

def paint_skin():
    dist = rim_distance()
    c = Canvas(W, H, KEY)
    paint_body(c, dist)
    paint_belt(c, dist)
    # a few stars in the glass above the items, behind the titles
    stars(c, Rng(1998), 70, (0, 0, W, BELT[0] - 3),
          keep=lambda x, y: dist[y * W + x] > RIM + 3)
    paint_titles(c)
    paint_grille(c, dist)
    for k in range(4):
        paint_plate(c, k, False)
    return c


def copy(c):
    out = Canvas(c.w, c.h)
    out.r, out.g, out.b = c.r[:], c.g[:], c.b[:]
    return out


def indexed_around(rows, keep, colours, outside):
    """Index rows and palette: entry 0 is `outside`, for the pixels where keep(x, y)
    is false; the others are reduced to `colours` more entries."""
    inner = [c for y, row in enumerate(rows) for x, c in enumerate(row) if keep(x, y)]
    idx, palette = quantize([inner], colours)
    it = iter(idx[0])
    indices = [[next(it) + 1 if keep(x, y) else 0 for x in range(len(row))]
               for y, row in enumerate(rows)]
    return indices, [outside] + palette


def light_rows(skin_c, skin_idx, palette, k):
    """RGB rows of highlight k: the skin's own colours where lighting changes
    nothing, black where the window shows no skin, the lit colours elsewhere."""
    (lx, ly, lw, lh), _ = LIGHTS[k]
    ly -= DROP
    lit = copy(skin_c)
    paint_glow(lit, k)
    paint_plate(lit, k, True)
    lit_rows, skin_rows = lit.rows(), skin_c.rows()
    out, changed = [], []
    for y in range(ly, ly + lh):
        row = []
        for x in range(lx, lx + lw):
            if not inside(x, y):
                row.append((0, 0, 0))
            elif lit_rows[y][x] == skin_rows[y][x]:
                row.append(palette[skin_idx[y][x]])
            else:
                row.append(lit_rows[y][x])
                changed.append((x - lx, y - ly))
        out.append(row)
    return out, changed


def indexed_light(rows, changed):
    """Palette rows for a highlight: the skin's colours kept exact, the lit ones
    reduced into what is left of the 256."""
    moved = set(changed)
    fixed = sorted({c for y, row in enumerate(rows) for x, c in enumerate(row)
                    if (x, y) not in moved})
    assert len(fixed) < 256
    lit_pixels = [rows[y][x] for x, y in changed]
    idx, lit_palette = quantize([lit_pixels], 256 - len(fixed))
    palette = fixed + lit_palette
    where = {c: i for i, c in enumerate(fixed)}
    it = iter(idx[0])
    lookup = {p: len(fixed) + next(it) for p in changed}
    indices = [[lookup[(x, y)] if (x, y) in lookup else where[c] for x, c in enumerate(row)]
               for y, row in enumerate(rows)]
    return indices, palette


ICON, ICON_SS = 32, 4


def paint_icon(size=ICON, ss=ICON_SS):
    """The console in small with a gold D on its glass, drawn ss times larger and reduced;
    returns RGB rows and the coverage of the oval per pixel. The drawing is laid out on a
    128-sample square and scaled to size * ss, so every size shows the same icon."""
    n = size * ss
    k = n / 128.0
    c = Canvas(n, n)
    cx, cy, ax, ay = n / 2, n / 2, n / 2 - 3 * k, n * 0.4
    for y in range(n):
        for x in range(n):
            u, v = (x + 0.5 - cx) / ax, (y + 0.5 - cy) / ay
            d = math.hypot(u, v)
            if d >= 1.0:
                continue
            if d > 0.84:
                t = (d - 0.84) / 0.16
                col = metal(normalise(u * t, v * t, 1.0), SKY_EARTH)
            else:
                col = body_colour(150 + u * 140, 110 + v * 95)
            c.put(x, y, col)
    letter = Lettering("D", 11.5 * k, 8.4 * k, 6.6 * k, slant=0.14)
    centre(letter, cx, cy)
    draw_lettering(c, [letter], ramp=GOLD, outline=4.0 * k, outline_colour=(8, 4, 24))
    rows = downsample(c.rows(), ss)
    cover = [[sum(1 for j in range(ss) for i in range(ss)
                  if math.hypot((x * ss + i + 0.5 - cx) / ax,
                                (y * ss + j + 0.5 - cy) / ay) < 1.0) / ss ** 2
              for x in range(size)] for y in range(size)]
    return rows, cover


def write_icon(path):
    """16 colours: 15 for the console, and a clear black entry around it."""
    rows, cover = paint_icon()
    indices, palette = indexed_around(rows, lambda x, y: cover[y][x] >= 0.5, 15, (0, 0, 0))
    write_indexed(path, ICON, ICON, indices, palette, clear=0)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets")
    folder = os.path.join(root, "launcher")
    os.makedirs(folder, exist_ok=True)
    skin = paint_skin()
    # the key colour is entry 0, and no colour of the console may match it
    indices, palette = indexed_around(skin.rows(), inside, 255, KEY)
    assert KEY not in palette[1:]
    write_indexed(os.path.join(folder, "skin.png"), W, H, indices, palette)
    for k, ((_, _, lw, lh), depth) in enumerate(LIGHTS):
        rows, changed = light_rows(skin, indices, palette, k)
        path = os.path.join(folder, "light%d.png" % (k + 1))
        if depth == 24:
            write_rgb(path, lw, lh, rows)
        else:
            idx, pal = indexed_light(rows, changed)
            write_indexed(path, lw, lh, idx, pal)
    write_icon(os.path.join(folder, "icon.png"))


if __name__ == "__main__":
    main()
