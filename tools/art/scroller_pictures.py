#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Makes the second intro's pictures and its picture list.

    python3 tools/art/scroller_pictures.py [assets folder]

Writes assets/scroller/pictures/{illustration,lettering,logo_glow,foreground}.png and
assets/scroller/pictures.txt. The picture font (font/NN.png) is made by the font maker;
the list only names it. Black is transparent in every picture, so nothing that should
be seen is ever pure black.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import scroller_console
import scroller_logo
from scroller_paint import (CHROME, Canvas, Lettering, Rng,
                            coverage_circle, draw_lettering, gradient, mix, save_rgb,
                            smoothstep, sphere_normal, stars)

HORIZON = 262          # the floor's far edge in the illustration
DARK = (4, 3, 16)      # darkest colour of the scene, still not transparent
CALM_FROM, CALM_TO = 348, 404   # the scene darkens over these columns, right of the tower

# Picture list: index -> (file, width, height, bpp). The font's characters are 0..44 and 48.
FONT_ITEMS = list(range(45)) + [48]
PICTURES = {45: ("pictures/illustration.png", 600, 469, 24),
            46: ("pictures/lettering.png", 218, 362, 24),
            47: ("pictures/logo_glow.png", 400, 200, 24),
            49: ("pictures/foreground.png", 393, 120, 24)}


def font_entry(index):
    narrow = index in (0, 40)
    return ("font/%02d.png" % index, 20 if narrow else 21, 31, 8 if index == 40 else 24)


def manifest_lines():
    lines = ["# index  file                      width height bpp transparent"]
    for index in range(50):
        entry = font_entry(index) if index in FONT_ITEMS else PICTURES[index]
        name, w, h, bpp = entry
        lines.append("%-8d %-25s %-5d %-6d %-3d black" % (index, name, w, h, bpp))
    return "\n".join(lines) + "\n"


# ----------------------------------------------------------------------------- illustration

SKY = [(0.0, (5, 3, 20)), (0.35, (14, 8, 48)), (0.62, (50, 14, 86)), (0.78, (130, 30, 104)),
       (0.9, (220, 80, 80)), (1.0, (252, 176, 92))]


def sky_colour(y):
    # copper-list look: the gradient steps in 3-pixel bands, each band lit on its top row
    band = y // 3
    c = gradient(SKY, (band * 3 + 1.5) / HORIZON)
    if y % 3 == 0:
        c = (c[0] * 1.12, c[1] * 1.12, c[2] * 1.12)
    return c


def paint_sky(c):
    for y in range(HORIZON):
        col = sky_colour(y)
        for x in range(c.w):
            c.put(x, y, col)
    rng = Rng(1997)
    stars(c, rng, 520, (0, 0, c.w, 200), keep=lambda x, y: rng.uniform() > y / 220.0)


PLANET = (190.0, 226.0, 104.0)
RING = (200.0, 34.0, -0.1)     # half axes and tilt of the ring ellipse


def ring_at(x, y):
    """(coverage, in front of the planet) of the ring at a pixel, or None."""
    cx, cy, _ = PLANET
    a, b, tilt = RING
    dx, dy = x + 0.5 - cx, y + 0.5 - cy
    u = dx * math.cos(tilt) + dy * math.sin(tilt)
    v = -dx * math.sin(tilt) + dy * math.cos(tilt)
    q = math.sqrt((u / a) ** 2 + (v / b) ** 2)
    if not 0.66 < q < 1.0:
        return None
    # lanes of the ring with a dark gap
    dens = 0.75 + 0.25 * math.sin(q * 90.0)
    if 0.84 < q < 0.86:
        dens *= 0.15
    edge = min(q - 0.66, 1.0 - q) * 60.0
    return min(1.0, edge) * dens, v > 0


def ring_colour(x, y):
    t = (x - PLANET[0] + RING[0]) / (2 * RING[0])
    return mix((170, 110, 70), (250, 210, 150), smoothstep(0.0, 1.0, t))


def planet_colour(n, y):
    nx, ny, nz = n
    lat = ny + 0.08 * math.sin(nx * 7.0)
    band = gradient([(-1.0, (120, 40, 90)), (-0.5, (200, 90, 70)), (-0.25, (240, 160, 90)),
                     (0.0, (170, 70, 80)), (0.25, (230, 140, 80)), (0.6, (110, 40, 100)),
                     (1.0, (60, 20, 80))], lat + 0.05 * math.sin(lat * 40.0))
    light = max(0.0, nx * 0.62 - ny * 0.55 + nz * 0.56)
    rim = (1.0 - nz) ** 3
    k = 0.12 + 0.95 * light
    return (band[0] * k + 90 * rim, band[1] * k + 30 * rim, band[2] * k + 120 * rim)


def paint_planet(c):
    cx, cy, r = PLANET
    box = (int(cx - RING[0] - 4), int(cy - r - 2), int(cx + RING[0] + 4), HORIZON)
    for y in range(box[1], box[3]):
        for x in range(max(0, box[0]), min(c.w, box[2])):
            ring = ring_at(x, y)
            if ring and not ring[1]:
                c.put(x, y, ring_colour(x, y), ring[0] * 0.8)
            n = sphere_normal(x, y, cx, cy, r)
            if n:
                c.put(x, y, planet_colour(n, y), coverage_circle(x, y, cx, cy, r))
            if ring and ring[1]:
                c.put(x, y, ring_colour(x, y), ring[0])


def paint_floor(c):
    cx = 230.0
    for y in range(HORIZON, c.h):
        depth = 60.0 / (y + 0.5 - HORIZON)           # distance into the scene
        zline = depth * 1.6 - math.floor(depth * 1.6)
        dz = 1.6 * 60.0 / (y + 0.5 - HORIZON) ** 2    # change of zline per pixel row
        zcov = max(0.0, 1.0 - min(zline, 1.0 - zline) / max(dz * 0.9, 0.04))
        haze = math.exp(-(y - HORIZON) / 18.0)
        dim = 1.0 - 0.55 * smoothstep(300, 352, y)    # keep the text band calm
        base = mix((40, 8, 60), (8, 4, 26), smoothstep(HORIZON, 420, y))
        for x in range(c.w):
            wx = (x + 0.5 - cx) * depth / 60.0
            xl = wx - math.floor(wx)
            dx = depth / 60.0
            xcov = max(0.0, 1.0 - min(xl, 1.0 - xl) / max(dx * 0.9, 0.03))
            line = max(xcov, zcov) * (1.0 - haze * 0.85)
            glow = mix((230, 70, 190), (90, 200, 250), smoothstep(HORIZON, 469, y))
            col = mix(base, glow, line * 0.85)
            # the planet's warm light lies on the floor near the horizon
            warm = haze * 0.9 * math.exp(-((x - PLANET[0]) / 170.0) ** 2)
            col = mix(col, (250, 150, 80), min(1.0, warm))
            col = (col[0] * dim, col[1] * dim, col[2] * dim)
            c.put(x, y, col)


def paint_tower(c, cx, half, top, base):
    """A chrome obelisk standing on the floor with a glowing lamp on its tip."""
    for y in range(int(top), base):
        taper = half * (0.55 + 0.45 * (y - top) / (base - top))
        for x in range(int(cx - half - 2), int(cx + half + 3)):
            u = (x + 0.5 - cx) / taper
            if abs(u) >= 1.0:
                continue
            cov = min(1.0, (1.0 - abs(u)) * taper)
            col = gradient(CHROME, 0.5 + 0.48 * u + 0.12 * (y - top) / (base - top))
            shade = 0.7 + 0.3 * (1.0 - abs(u))
            c.put(x, y, (col[0] * shade, col[1] * shade, col[2] * shade), cov)
    # lamp and its halo
    ly = top - 5
    for y in range(int(ly - 22), int(ly + 23)):
        for x in range(int(cx - 22), int(cx + 23)):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - ly)
            if d < 22:
                c.add(x, y, (250, 120, 200), 0.5 * (1.0 - d / 22.0) ** 2)
            if d < 4.5:
                c.put(x, y, (252, 236, 246), min(1.0, 4.5 - d))
    # contact shadow on the floor
    for y in range(base - 2, base + 5):
        for x in range(int(cx - half * 2.4), int(cx + half * 2.4)):
            k = 1.0 - ((x + 0.5 - cx) / (half * 2.4)) ** 2 - ((y - base - 1) / 4.0) ** 2
            if k > 0:
                c.put(x, y, DARK, 0.6 * k)


def paint_ball(c, cx, cy, r):
    """A chrome ball on the floor: sky in its upper half, the grid's glow below."""
    for y in range(int(cy + r - 3), int(cy + r + 7)):
        for x in range(int(cx - r * 1.4), int(cx + r * 1.4)):
            k = 1.0 - ((x + 0.5 - cx) / (r * 1.4)) ** 2 - ((y - cy - r - 2) / 5.0) ** 2
            if k > 0:
                c.put(x, y, DARK, 0.7 * min(1.0, k * 2))
    env = [(-1.0, (30, 10, 60)), (-0.45, (120, 40, 140)), (-0.05, (250, 170, 100)),
           (0.0, (252, 236, 200)), (0.08, (60, 14, 70)), (0.5, (200, 60, 170)),
           (1.0, (40, 10, 50))]
    for y in range(int(cy - r - 1), int(cy + r + 2)):
        for x in range(int(cx - r - 1), int(cx + r + 2)):
            n = sphere_normal(x, y, cx, cy, r)
            if not n:
                continue
            nx, ny, nz = n
            ry = 2 * nz * ny                    # reflected ray's vertical part
            col = gradient(env, ry * 0.9 + 0.15 * nx)
            shine = max(0.0, -nx * 0.5 - ny * 0.6 + nz * 0.62) ** 30 * 200
            col = (col[0] + shine, col[1] + shine, col[2] + shine)
            c.put(x, y, col, coverage_circle(x, y, cx, cy, r))


def calm_right(c):
    # the lettering stands on the right: keep what lies under it darker and cooler, from
    # the right-hand tower on in one even slope, so no edge or bright strip stands out
    for x in range(c.w):
        t = smoothstep(CALM_FROM, CALM_TO, x)
        if t == 0.0:
            continue
        k = 1.0 - 0.35 * t
        for y in range(c.h):
            i = y * c.w + x
            c.r[i] *= k * (1.0 - 0.1 * t)
            c.g[i] *= k
            c.b[i] *= k


def floor_at_least_dark(c):
    # no pixel of the scene may turn into the transparent colour
    for i in range(c.w * c.h):
        if c.r[i] < 8 and c.g[i] < 4 and c.b[i] < 8:
            c.r[i], c.g[i], c.b[i] = DARK


def make_illustration(path):
    c = Canvas(600, 469)
    paint_sky(c)
    paint_planet(c)
    paint_floor(c)
    paint_tower(c, 52, 13, 132, 318)
    paint_tower(c, 338, 9, 196, 296)
    paint_ball(c, 262, 296, 26)
    calm_right(c)
    floor_at_least_dark(c)
    save_rgb(c, path, key="black")


# ----------------------------------------------------------------------------- lettering

# Rows between two letters of the upright word: room for a letter's outline and shadow
# below it, the next one's outline above it, and a transparent row between.
LETTER_GAP = 12


def make_lettering(path):
    # the letters stand alone over the scene: black, the transparent colour, between them
    c = Canvas(218, 362)
    letters = []
    y = 4.0
    for ch in "DoRQ":
        lt = Lettering(ch, 34, 10.8, 9.0, slant=0.12)
        x0, y0, x1, y1 = lt.bounds()
        lt.moved((c.w - (x1 - x0)) / 2 - x0, y - y0)
        letters.append(lt)
        y += (y1 - y0) + LETTER_GAP
    for lt in letters:
        draw_lettering(c, [lt], outline=3.0, shadow=(5, 4))
    save_rgb(c, path, key="black")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    folder = os.path.join(root, "scroller")
    os.makedirs(os.path.join(folder, "pictures"), exist_ok=True)
    make_illustration(os.path.join(folder, PICTURES[45][0]))
    make_lettering(os.path.join(folder, PICTURES[46][0]))
    scroller_logo.make(os.path.join(folder, PICTURES[47][0]))
    scroller_console.make(os.path.join(folder, PICTURES[49][0]))
    with open(os.path.join(folder, "pictures.txt"), "w") as f:
        f.write(manifest_lines())


if __name__ == "__main__":
    main()
