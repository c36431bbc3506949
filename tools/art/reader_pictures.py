#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Makes the reader's pictures and its picture list.

    python3 tools/art/reader_pictures.py [assets folder]

Writes assets/reader/pictures/*.png and assets/reader/pictures.txt (38 items). 256-colour
items go through the median-cut reduction; black-keyed ones never use black inside,
and the marker frames (white-keyed) never use white inside.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from scroller_paint import (CHROME, COPPER, GOLD, ICE, Canvas, Lettering, Rng, coverage_circle,
                            draw_lettering, gradient, mix, save_indexed, save_rgb, smoothstep,
                            sphere_normal, stars)

# Menu entries of articles 1..6 and their labels ("|" breaks a label in two lines).
ENTRIES = [(4, "L'ÉDITO"), (5, "INTERVIEW"), (8, "CODING"), (33, "NEWS"), (35, "MUSIQUE"),
           (9, "LE MOT|DE LA FIN")]
# Headers of articles 1..6: index, size, title, and the name of the header's and the menu
# entry's files. A title is the section's name as its header shows it: change the word here
# and the header is laid out for it again.
HEADERS = [(6, 367, 69, "L'Édito", "edito"), (7, 470, 92, "Interview", "interview"),
           (32, 522, 102, "Coding", "coding"), (34, 544, 85, "News", "news"),
           (36, 522, 102, "Musique", "musique"), (37, 522, 102, "Le mot de la fin", "fin")]
MARKER_FRAMES = 20

NAVY = (10, 14, 44)


def picture_table():
    """index -> (file, width, height, bpp, transparent) for all 38 items."""
    t = {0: ("pictures/background.png", 627, 449, 8, "black"),
         1: ("pictures/title.png", 389, 380, 8, "none"),
         2: ("pictures/banner.png", 519, 58, 24, "none"),
         3: ("pictures/tile.png", 80, 80, 8, "none"),
         10: ("pictures/menu_art.png", 365, 395, 24, "black"),
         31: ("pictures/blank.png", 480, 384, 8, "none")}
    for (entry, _), (index, w, h, _, name) in zip(ENTRIES, HEADERS):
        t[entry] = ("pictures/entry_%s.png" % name, 114, 45, 8, "black")
        t[index] = ("pictures/header_%s.png" % name, w, h, 8, "none" if index == 6 else "black")
    for k in range(MARKER_FRAMES):
        t[11 + k] = ("pictures/marker_%02d.png" % k, 80, 80, 24, "white")
    return t


def manifest_lines():
    lines = ["# index  file                           width height bpp transparent"]
    for index, (name, w, h, bpp, key) in sorted(picture_table().items()):
        lines.append("%-8d %-30s %-5d %-6d %-3d %s" % (index, name, w, h, bpp, key))
    return "\n".join(lines) + "\n"


def centred(text, w, h, sx, sy, radius, dy=0.0, fit=None, **kw):
    """Lettering centred in a w x h picture, shrunk when wider than fit pixels."""
    lt = Lettering(text, sx, sy, radius, **kw)
    x0, _, x1, _ = lt.bounds()
    if fit and x1 - x0 > fit:
        k = fit / (x1 - x0)
        lt = Lettering(text, sx * k, sy * k, radius * k, **kw)
    x0, y0, x1, y1 = lt.bounds()
    return lt.moved((w - (x1 - x0)) / 2 - x0, (h - (y1 - y0)) / 2 - y0 + dy)


def bevel_frame(c, x0, y0, x1, y1, width, ramp=GOLD, chamfer=10):
    """A chamfered bevelled border; the ramp runs across the border's width."""
    for y in range(max(0, y0), min(c.h, y1)):
        for x in range(max(0, x0), min(c.w, x1)):
            d = min(x - x0, x1 - 1 - x, y - y0, y1 - 1 - y)
            # chamfered corners: distance to the diagonal cut
            corner = min(x - x0 + y - y0, x1 - 1 - x + y - y0, x - x0 + y1 - 1 - y,
                         x1 - 1 - x + y1 - 1 - y) - chamfer
            e = min(d, corner / 1.41421)
            if e < -0.5 or e >= width:
                continue
            t = e / width
            lit = 1.0 if (x - x0) + (y - y0) < (x1 - x) + (y1 - y) else 0.75
            col = gradient(ramp, 0.15 + 0.7 * t)
            c.put(x, y, (col[0] * lit, col[1] * lit, col[2] * lit), min(1.0, e + 0.5))


def inside_chamfer(x, y, x0, y0, x1, y1, chamfer):
    if not (x0 <= x < x1 and y0 <= y < y1):
        return False
    return min(x - x0 + y - y0, x1 - 1 - x + y - y0, x - x0 + y1 - 1 - y,
               x1 - 1 - x + y1 - 1 - y) >= chamfer


def small_ball(c, cx, cy, r, ramp=GOLD):
    for y in range(int(cy - r - 1), int(cy + r + 2)):
        for x in range(int(cx - r - 1), int(cx + r + 2)):
            n = sphere_normal(x, y, cx, cy, r)
            if n:
                col = gradient(ramp, 0.5 - 0.48 * n[1] + 0.1 * n[0])
                c.put(x, y, col, coverage_circle(x, y, cx, cy, r))


# ----------------------------------------------------------------------------- page background

# The text's panel: 17 lines of 18 pixels from row 100, a margin below them, and below
# its border a strip for the issue's label, inside the picture.
PANEL = (26, 90, 601, 420)


LABEL_OUTLINE = 1.0


def make_background(path):
    c = Canvas(627, 449)
    rng = Rng(4242)
    x0, y0, x1, y1 = PANEL
    for y in range(c.h):
        outer = gradient([(0.0, (36, 10, 60)), (0.2, (16, 8, 40)), (0.8, (12, 10, 38)),
                          (1.0, (40, 14, 58))], y / c.h)
        for x in range(c.w):
            if inside_chamfer(x, y, x0, y0, x1, y1, 14):
                # calm dark paper: a faint grain and a soft light from the top left
                k = 1.0 - 0.35 * smoothstep(0, 700, (x - x0) + (y - y0) * 1.2)
                g = rng.uniform(-2.5, 2.5)
                col = (16 * k + g, 22 * k + g, 60 * k + g * 1.5)
                # a faint rule under each text line
                if y >= 100 and (y - 100) % 18 == 16 and 44 <= x < 530:
                    col = (col[0] + 5, col[1] + 7, col[2] + 14)
            else:
                # outside the panel: diagonal copper-like stripes, dim
                s = 0.5 + 0.5 * math.sin((x + y) * 0.09)
                col = mix(outer, (outer[0] * 1.6, outer[1] * 1.4, outer[2] * 1.6), s * 0.5)
            c.put(x, y, col)
    bevel_frame(c, x0 - 6, y0 - 6, x1 + 6, y1 + 6, 7, ramp=COPPER, chamfer=18)
    # the right margin: a copper rule between two gold studs
    for y in range(118, 396):
        col = gradient(COPPER, (y - 118) / 278.0)
        for x in range(553, 558):
            u = (x - 555) / 2.5
            c.put(x, y, (col[0] * (1 - u * u * 0.6), col[1] * (1 - u * u * 0.6),
                         col[2] * (1 - u * u * 0.6)))
    small_ball(c, 555.5, 112, 7)
    small_ball(c, 555.5, 402, 7)
    # the issue's label, in the middle of the strip between the panel's border and the
    # picture's foot, right-aligned under the panel
    sig = Lettering("ZiRKoLa DoRQ #1", 1.9, 1.9, 1.0, x=0, y=0)
    bx0, by0, bx1, by1 = sig.bounds(grow=LABEL_OUTLINE)
    strip_top = y1 + 6
    sig.moved(x1 - 20 - bx1, strip_top + (c.h - strip_top - (by1 - by0)) / 2 - by0)
    stars(c, rng, 90, (0, 0, c.w, c.h),
          keep=lambda x, y: not inside_chamfer(x, y, x0 - 8, y0 - 8, x1 + 8, y1 + 8, 18))
    draw_lettering(c, [sig], ramp=GOLD, outline=LABEL_OUTLINE, outline_colour=(20, 8, 30))
    save_indexed(c, path, key="black")


# ----------------------------------------------------------------------------- title

def checker_env(dx, dy, dz):
    """What a chrome ball reflects: a copper sky above, a blue and gold chequered floor below."""
    if dy < -0.02:
        return gradient([(0.0, (250, 180, 90)), (0.15, (200, 70, 110)), (0.45, (60, 20, 110)),
                         (1.0, (10, 8, 50))], -dy)
    if dy < 0.02:
        return (252, 230, 190)
    t = 1.0 / dy
    u, v = dx * t, dz * t
    check = (math.floor(u * 1.2) + math.floor(v * 1.2)) % 2
    base = (40, 60, 200) if check else (240, 190, 80)
    fog = min(1.0, dy * 3.0)
    return mix((200, 90, 110), base, fog)


def chrome_ball(c, cx, cy, r):
    for y in range(int(cy - r - 1), int(cy + r + 2)):
        for x in range(int(cx - r - 1), int(cx + r + 2)):
            n = sphere_normal(x, y, cx, cy, r)
            if not n:
                continue
            nx, ny, nz = n
            # reflect the view ray (0, 0, -1) about the normal; y grows downwards
            rx, ry, rz = 2 * nz * nx, 2 * nz * ny, -1 + 2 * nz * nz
            col = checker_env(rx, ry + 0.15, rz)
            shine = max(0.0, -nx * 0.45 - ny * 0.6 + nz * 0.66) ** 40 * 180
            col = (min(250, col[0] * 0.9 + shine), min(250, col[1] * 0.9 + shine),
                   min(248, col[2] * 0.9 + shine))
            c.put(x, y, col, coverage_circle(x, y, cx, cy, r))


def make_title(path):
    c = Canvas(389, 380)
    for y in range(c.h):
        col = gradient([(0.0, (6, 4, 26)), (0.55, (24, 10, 64)), (0.7, (120, 30, 100)),
                        (0.78, (240, 130, 80)), (0.8, (30, 10, 50)), (1.0, (8, 6, 30))],
                       (y // 3 * 3) / c.h)
        for x in range(c.w):
            c.put(x, y, col)
    stars(c, Rng(7), 260, (0, 0, c.w, 250))
    # the floor's grid below the horizon
    hz = 304
    for y in range(hz, c.h):
        depth = 40.0 / (y + 0.5 - hz)
        for x in range(c.w):
            wx = (x - 194.5) * depth / 40.0
            on = abs(wx - round(wx)) < depth / 55.0 or abs(depth - round(depth)) < depth * depth / 90.0
            if on:
                c.put(x, y, (200, 70, 180), 0.7 * (1.0 - math.exp(-(y - hz) / 10.0)))
    # the glow around the ball
    for y in range(c.h):
        for x in range(c.w):
            d = math.hypot(x - 194.5, y - 150)
            if d < 150:
                c.add(x, y, (90, 40, 130), 0.5 * (1.0 - d / 150) ** 2)
    chrome_ball(c, 194.5, 150, 100)
    title = centred("DoRQ", c.w, c.h, 19, 10, 8.0, dy=48, fit=c.w - 40, slant=0.1)
    draw_lettering(c, [title], outline=3.0, shadow=(5, 5))
    issue = centred("Issue #1", c.w, c.h, 5.2, 4.2, 3.0, dy=112)
    draw_lettering(c, [issue], ramp=GOLD, outline=2.0)
    prompt = centred("APPUYEZ SUR UNE TOUCHE", c.w, c.h, 2.55, 2.4, 1.35, dy=165, spacing=1.8)
    draw_lettering(c, [prompt], ramp=ICE, outline=1.3, outline_colour=(4, 4, 20))
    bevel_frame(c, 0, 0, c.w, c.h, 5, ramp=COPPER, chamfer=0)
    save_indexed(c, path)


# ----------------------------------------------------------------------------- banner

def make_banner(path):
    c = Canvas(519, 58)
    for y in range(c.h):
        col = gradient([(0.0, (30, 6, 50)), (0.35, (120, 24, 90)), (0.5, (200, 80, 60)),
                        (0.65, (120, 24, 90)), (1.0, (24, 6, 44))], (y + 0.5) / c.h)
        for x in range(c.w):
            c.put(x, y, col)
    for y in (0, 1, c.h - 2, c.h - 1):
        for x in range(c.w):
            c.put(x, y, gradient(GOLD, 0.3 + 0.4 * (y < 2)))
    text = centred("ZiRKoLa DoRQ Issue #1", c.w, c.h, 5.3, 6.0, 3.3, fit=c.w - 70, spacing=1.8)
    draw_lettering(c, [text], outline=2.0, shadow=(3, 2))
    small_ball(c, 16, 29, 8, ramp=CHROME)
    small_ball(c, c.w - 17, 29, 8, ramp=CHROME)
    save_rgb(c, path)


# ----------------------------------------------------------------------------- menu entries

# Every entry's letters are one size; a label too wide for it is broken in two lines.
ENTRY_SIZE = (1.8, 1.9, 1.05)       # pixels per grid unit across and down, stroke radius
ENTRY_OUTLINE = 1.3
ENTRY_SPACING = 1.4
ENTRY_LINE_GAP = 3                  # rows between a label's two lines
ENTRY_FIELD = (14, 100)             # the columns clear of the frame's cut corners


def entry_lines(label, w, h):
    """The label's lines as letterings of ENTRY_SIZE, centred in a w x h entry."""
    sx, sy, radius = ENTRY_SIZE
    lines = [Lettering(text, sx, sy, radius, spacing=ENTRY_SPACING) for text in label.split("|")]
    band = sy * 6 + 2 * (radius + ENTRY_OUTLINE)
    top = (h - len(lines) * band - (len(lines) - 1) * ENTRY_LINE_GAP) / 2
    for k, lt in enumerate(lines):
        x0, _, x1, _ = lt.bounds()
        lt.moved((w - (x1 - x0)) / 2 - x0, top + k * (band + ENTRY_LINE_GAP) + radius + ENTRY_OUTLINE)
    return lines


def make_entry(path, label):
    c = Canvas(114, 45)
    for y in range(c.h):
        for x in range(c.w):
            if inside_chamfer(x, y, 2, 2, 112, 43, 8):
                col = gradient([(0.0, (40, 44, 110)), (0.5, (14, 18, 60)), (1.0, (26, 16, 70))],
                               y / c.h)
                c.put(x, y, col)
    bevel_frame(c, 1, 1, 113, 44, 3, ramp=GOLD, chamfer=9)
    for one in entry_lines(label, c.w, c.h):
        draw_lettering(c, [one], outline=ENTRY_OUTLINE, outline_colour=(6, 6, 24))
    save_indexed(c, path, key="black")


# ----------------------------------------------------------------------------- headers

# Every header is one plate: the édito's size, a copper bevelled frame round a dark field
# crossed by two copper raster bars, and the title in chrome, one size for all. A header
# wider than the plate shows black, its transparent colour, round it; the plate stands at
# the header's top, so it ends above the page panel's bevelled border below the header.
PLATE_H = 69
PLATE_MIN_W = 367
PLATE_FRAME = 4
PLATE_MARGIN = 44                  # between the title and the frame, at least
HEADER_SIZE = 5.0                  # pixels per grid unit down; the title's caps are 6 units
HEADER_CAP_TOP = 21                # the capitals' top row: room above for an accent
HEADER_OUTLINE = 1.5
HEADER_SHADOW = (4, 4)


def header_title(title):
    """The title's lettering in the header's size, its capitals' top at HEADER_CAP_TOP."""
    size = HEADER_SIZE
    lt = Lettering(title, size * 0.95, size, size * 0.55, slant=0.12)
    return lt.moved(0, HEADER_CAP_TOP)


def plate_span(w, title):
    """(left, right) columns of the plate in a header w wide: the title and its margins,
    never narrower than the édito's plate, centred."""
    pw = min(w, max(PLATE_MIN_W, int(header_title(title).width()) + 2 * PLATE_MARGIN))
    left = (w - pw) // 2
    return left, left + pw


def paint_plate(c, left, right):
    for y in range(PLATE_H):
        col = gradient([(0.0, (30, 10, 60)), (0.6, (12, 14, 50)), (1.0, (20, 24, 70))],
                       y / PLATE_H)
        # two dim copper bars across the field, the raster look of the intros
        for centre in (PLATE_H * 0.32, PLATE_H * 0.68):
            d = abs(y + 0.5 - centre) / 7.0
            if d < 1.0:
                col = mix(col, gradient(COPPER, 0.9 - 0.7 * d), 0.3 * (1 - d * d))
        for x in range(left, right):
            c.put(x, y, col)
    bevel_frame(c, left, 0, right, PLATE_H, PLATE_FRAME, ramp=COPPER, chamfer=0)


def make_header(path, w, h, title, opaque):
    c = Canvas(w, h)
    left, right = plate_span(w, title)
    paint_plate(c, left, right)
    lt = header_title(title)
    x0, _, x1, _ = lt.bounds()
    lt.moved((left + right - (x1 - x0)) / 2 - x0, 0)
    draw_lettering(c, [lt], ramp=CHROME, outline=HEADER_OUTLINE, shadow=HEADER_SHADOW)
    save_indexed(c, path, key="none" if opaque else "black")


# ----------------------------------------------------------------------------- menu illustration

def trace_scene(x, y, w, h):
    """A chrome ball and a copper ball on a chequered floor under a copper sky."""
    dx, dy, dz = (x + 0.5 - w / 2) / w, (y + 0.5 - h * 0.42) / w, 1.0
    n = math.sqrt(dx * dx + dy * dy + dz * dz)
    return cast((0.0, 0.0, 0.0), (dx / n, dy / n, dz / n), 2)


BALLS = [((0.35, 0.55, 3.6), 0.9, "chrome"), ((-1.1, 1.05, 3.2), 0.4, "copper")]
FLOOR_Y = 1.45


def cast(o, d, depth):
    best, hit = 1e9, None
    for centre, r, kind in BALLS:
        ox, oy, oz = o[0] - centre[0], o[1] - centre[1], o[2] - centre[2]
        b = ox * d[0] + oy * d[1] + oz * d[2]
        q = b * b - (ox * ox + oy * oy + oz * oz - r * r)
        if q > 0:
            t = -b - math.sqrt(q)
            if 1e-4 < t < best:
                best, hit = t, (centre, r, kind)
    if d[1] > 1e-4:
        t = (FLOOR_Y - o[1]) / d[1]
        if t < best:
            px, pz = o[0] + d[0] * t, o[2] + d[2] * t
            check = (math.floor(px * 1.3) + math.floor(pz * 1.3)) % 2
            base = (30, 44, 170) if check else (236, 180, 70)
            # balls' shadows
            for centre, r, _ in BALLS:
                sd = math.hypot(px - centre[0], pz - centre[2])
                if sd < r * 1.1:
                    base = mix(base, (8, 6, 30), 0.7 * (1 - sd / (r * 1.1)))
            fog = 1.0 - math.exp(-t * 0.09)
            col = mix(base, (190, 80, 120), fog)
            if depth > 0:
                refl = cast((px, FLOOR_Y, pz), (d[0], -d[1], d[2]), depth - 1)
                col = mix(col, refl, 0.22)
            return col
    if hit is None:
        # copper sky in bands
        t = max(0.0, -d[1] + 0.05) * 2.2
        t = math.floor(t * 24) / 24
        return gradient([(0.0, (250, 170, 90)), (0.2, (210, 70, 110)), (0.5, (70, 20, 110)),
                         (1.0, (12, 8, 46))], t)
    centre, r, kind = hit
    p = (o[0] + d[0] * best, o[1] + d[1] * best, o[2] + d[2] * best)
    nx, ny, nz = ((p[0] - centre[0]) / r, (p[1] - centre[1]) / r, (p[2] - centre[2]) / r)
    k = d[0] * nx + d[1] * ny + d[2] * nz
    rd = (d[0] - 2 * k * nx, d[1] - 2 * k * ny, d[2] - 2 * k * nz)
    refl = cast(p, rd, depth - 1) if depth > 0 else (60, 40, 90)
    shine = max(0.0, rd[0] * -0.4 + rd[1] * -0.6 + rd[2] * -0.7) ** 30 * 200
    if kind == "copper":
        tint = (250, 150, 90)
        refl = (refl[0] * tint[0] / 255, refl[1] * tint[1] / 255, refl[2] * tint[2] / 255)
    return (min(248, refl[0] * 0.92 + shine), min(248, refl[1] * 0.92 + shine),
            min(248, refl[2] * 0.92 + shine))


def make_menu_art(path):
    w, h = 365, 395
    c = Canvas(w, h)
    # an arched window on the scene, framed in gold
    cx, top, r = w / 2, 8, w / 2 - 8

    def inside(x, y, grow=0.0):
        if y + 0.5 < top + r:
            return math.hypot(x + 0.5 - cx, y + 0.5 - (top + r)) < r + grow
        return abs(x + 0.5 - cx) < r + grow and y + 0.5 < h - 8 + grow

    for y in range(h):
        for x in range(w):
            if inside(x, y, 0.0):
                c.put(x, y, trace_scene(x, y, w, h))
    for y in range(h):
        for x in range(w):
            if inside(x, y, 7.0) and not inside(x, y, 0.0):
                if y + 0.5 < top + r:
                    e = math.hypot(x + 0.5 - cx, y + 0.5 - (top + r)) - r
                else:
                    e = max(abs(x + 0.5 - cx) - r, y + 0.5 - (h - 8))
                col = gradient(GOLD, 0.15 + 0.7 * e / 7.0)
                c.put(x, y, col)
    title = Lettering("DoRQ", 10, 6, 4.5, slant=0.12)
    bx0, by0, bx1, by1 = title.bounds()
    title.moved(cx - (bx1 - bx0) / 2 - bx0, h - 78 - by0)
    draw_lettering(c, [title], outline=2.5, shadow=(4, 4))
    save_rgb(c, path, key="black")


# ----------------------------------------------------------------------------- marker

MARKER_BALL = (44.0, 46.0, 21.0)     # centre beside the entry's middle row, radius


def marker_frame(k):
    """Frame k of the turning ball: twelve blue and gold lanes, a tilted axis; the
    lanes repeat every 60 degrees, so 20 steps of 3 degrees close the loop."""
    c = Canvas(80, 80)
    alpha = [0.0] * (80 * 80)
    cx, cy, r = MARKER_BALL
    tilt = math.radians(18)
    spin = math.radians(3 * k)
    for y in range(80):
        for x in range(80):
            n = sphere_normal(x, y, cx, cy, r)
            if not n:
                continue
            nx, ny, nz = n
            # undo the axis tilt, then read longitude and latitude
            tx = nx * math.cos(tilt) + ny * math.sin(tilt)
            ty = -nx * math.sin(tilt) + ny * math.cos(tilt)
            lon = math.atan2(tx, nz) + spin
            lat = math.asin(max(-1.0, min(1.0, ty)))
            cell = (math.floor(lon / (math.pi / 6)) + math.floor(lat / (math.pi / 6))) % 2
            base = (36, 60, 200) if cell else (240, 184, 60)
            light = max(0.0, -nx * 0.45 - ny * 0.6 + nz * 0.66)
            shine = light ** 20 * 150
            shade = 0.25 + 0.8 * light
            col = (min(246, base[0] * shade + shine), min(246, base[1] * shade + shine),
                   min(240, base[2] * shade + shine))
            a = coverage_circle(x, y, cx, cy, r)
            c.put(x, y, col, a)
            alpha[y * 80 + x] = a
    # a small gold chevron pointing at the entry
    for y in range(36, 57):
        for x in range(4, 20):
            u = abs(y + 0.5 - 46.5) / 10.0
            edge = (x + 0.5 - 6) - u * 12
            if 0 <= edge < 6:
                col = gradient(GOLD, 0.2 + 0.6 * (1 - u))
                a = min(1.0, edge + 0.5, 6 - edge)
                c.put(x, y, col, a)
                alpha[y * 80 + x] = max(alpha[y * 80 + x], a)
    c.white_mask = [a < 0.08 for a in alpha]
    return c


# ----------------------------------------------------------------------------- plain ones

def make_black(path, w, h):
    save_indexed(Canvas(w, h), path)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    folder = os.path.join(root, "reader")
    os.makedirs(os.path.join(folder, "pictures"), exist_ok=True)
    table = picture_table()

    def out(index):
        return os.path.join(folder, table[index][0])

    make_background(out(0))
    make_title(out(1))
    make_banner(out(2))
    make_black(out(3), 80, 80)
    for index, label in ENTRIES:
        make_entry(out(index), label)
    for index, w, h, title, _ in HEADERS:
        make_header(out(index), w, h, title, opaque=(index == 6))
    make_menu_art(out(10))
    for k in range(MARKER_FRAMES):
        save_rgb(marker_frame(k), out(11 + k), key="white")
    make_black(out(31), 480, 384)
    with open(os.path.join(folder, "pictures.txt"), "w") as f:
        f.write(manifest_lines())


if __name__ == "__main__":
    main()
