# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""The intro's illustration: a chrome robot bust under a big moon, with copper
bars behind it. 320 x 480, black is transparent.

The robot is built from rounded shapes given as signed distance functions;
each shape becomes a bevelled, slightly domed height field that is shaded as
chrome or copper (intro_chrome.py). The moon is an analytic sphere with soft
craters and a halo.
"""
import math

from intro_chrome import metal, normalise, COPPER, SKY_EARTH, lcg, add, scale

W, H = 320, 480
OUTLINE = (10, 8, 26)
MOON = (226, 116, 86)                  # centre x, y, radius
MOON_LIGHT = normalise(-0.62, -0.5, 0.6)
RIM_LIGHT = normalise(0.75, -0.45, 0.5)   # moonlight from behind, on the right


# ---- distance functions (negative inside, in pixels) -----------------------

def rounded_box(cx, cy, hx, hy, r):
    def d(x, y):
        qx, qy = abs(x - cx) - (hx - r), abs(y - cy) - (hy - r)
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d, (cx - hx, cy - hy, cx + hx, cy + hy)


def circle(cx, cy, r):
    return (lambda x, y: math.hypot(x - cx, y - cy) - r), (cx - r, cy - r, cx + r, cy + r)


def capsule(ax, ay, bx, by, r):
    def d(x, y):
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
        return math.hypot(x - ax - t * vx, y - ay - t * vy) - r
    return d, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r)


def union(*shapes):
    def d(x, y):
        return min(f(x, y) for f, _ in shapes)
    boxes = [b for _, b in shapes]
    return d, (min(b[0] for b in boxes), min(b[1] for b in boxes),
               max(b[2] for b in boxes), max(b[3] for b in boxes))


def cut(shape, hole):
    f, box = shape
    g = hole[0]
    return (lambda x, y: max(f(x, y), -g(x, y))), box


# ---- the canvas --------------------------------------------------------------

class Canvas:
    def __init__(self):
        self.px = [[(0.0, 0.0, 0.0)] * W for _ in range(H)]

    def over(self, x, y, colour, alpha):
        if alpha <= 0:
            return
        old = self.px[y][x]
        self.px[y][x] = tuple(old[i] + (colour[i] - old[i]) * alpha for i in range(3))

    def glow(self, x, y, colour, k):
        old = self.px[y][x]
        self.px[y][x] = tuple(min(255.0, old[i] + colour[i] * k) for i in range(3))

    def rows(self):
        return [[tuple(int(round(min(255.0, max(0.0, v)))) for v in p) for p in row]
                for row in self.px]


def solid(canvas, shape, material, bevel=6.0, dome=0.0, outline=1.4, inset=False):
    """Draw one shape as a bevelled metal solid. `inset` sinks it into the
    surface instead of raising it (slots, the visor)."""
    f, (x0, y0, x1, y1) = shape
    x0, y0 = max(0, int(x0) - 2), max(0, int(y0) - 2)
    x1, y1 = min(W - 1, int(x1) + 2), min(H - 1, int(y1) + 2)
    dist = [[f(x + 0.5, y + 0.5) for x in range(x0 - 1, x1 + 2)] for y in range(y0 - 1, y1 + 2)]

    def height(i, j):
        d = -dist[j][i]
        if d <= 0:
            return 0.0
        e = min(d / bevel, 1.0)
        h = bevel * math.sqrt(1.0 - (1.0 - e) ** 2) + dome * math.sqrt(d)
        return -h if inset else h

    for y in range(y0, y1 + 1):
        j = y - y0 + 1
        for x in range(x0, x1 + 1):
            i = x - x0 + 1
            d = dist[j][i]
            alpha = min(1.0, max(0.0, 0.5 - d))
            if alpha <= 0:
                continue
            n = normalise(-(height(i + 1, j) - height(i - 1, j)) / 2,
                          -(height(i, j + 1) - height(i, j - 1)) / 2, 1.0)
            ty = (y - y0) / max(1, y1 - y0)
            colour = material(n, ty, x, y)
            if -d < outline:
                colour = scale(colour, 0.25 + 0.75 * max(0.0, -d) / outline)
                colour = tuple(max(c, o) for c, o in zip(colour, OUTLINE))
            canvas.over(x, y, colour, alpha)


def rim(n):
    return max(0.0, n[0] * RIM_LIGHT[0] + n[1] * RIM_LIGHT[1] + n[2] * RIM_LIGHT[2]) ** 4


def chrome(n, ty, x, y):
    c = metal(n, SKY_EARTH, tilt=0.9 * (0.5 - ty), shine=50)
    return add(c, (70 * rim(n), 120 * rim(n), 190 * rim(n)))


def copper(n, ty, x, y):
    c = metal(n, COPPER, tilt=0.8 * (0.5 - ty), shine=30, spec=0.8)
    return add(c, (60 * rim(n), 60 * rim(n), 110 * rim(n)))


def dark_glass(n, ty, x, y):
    c = metal(n, SKY_EARTH, tilt=0.6 * (0.5 - ty), shine=80)
    return tuple(int(v * 0.22) + b for v, b in zip(c, (6, 6, 18)))


def slot(n, ty, x, y):
    c = metal(n, SKY_EARTH, tilt=0.3, shine=20, spec=0.3)
    return scale(c, 0.35)


# ---- backdrop ------------------------------------------------------------------

def stars(canvas):
    rnd = lcg(45)
    for k in range(150):
        x, y = int(next(rnd) * W), int(next(rnd) * H * 0.85)
        b = 50 + int(next(rnd) * 150)
        tint = (b * 0.85, b * 0.9, b)
        canvas.glow(x, y, tint, 1.0)
        if k % 17 == 0:           # a few bigger ones twinkle
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                if 0 <= x + dx < W and 0 <= y + dy < H:
                    canvas.glow(x + dx, y + dy, tint, 0.45)


CRATERS = ((-0.35, -0.30, 0.16), (0.20, -0.45, 0.10), (0.35, 0.15, 0.20),
           (-0.10, 0.35, 0.12), (-0.55, 0.20, 0.08), (0.05, -0.05, 0.07),
           (0.55, -0.20, 0.07), (-0.30, 0.62, 0.09))
MARIA = ((-0.2, -0.15, 0.38), (0.3, 0.3, 0.3), (0.45, -0.35, 0.22))


def moon(canvas):
    mx, my, mr = MOON
    for y in range(max(0, my - mr - 40), min(H, my + mr + 40)):
        for x in range(max(0, mx - mr - 40), min(W, mx + mr + 40)):
            dx, dy = (x + 0.5 - mx) / mr, (y + 0.5 - my) / mr
            r = math.hypot(dx, dy)
            if r >= 1.0:
                k = math.exp(-(r - 1.0) * mr / 11.0) * 0.5
                canvas.glow(x, y, (70, 80, 130), k)
                continue
            dz = math.sqrt(1.0 - r * r)
            lit = max(0.0, dx * MOON_LIGHT[0] + dy * MOON_LIGHT[1] + dz * MOON_LIGHT[2])
            tone = 1.0
            for cx, cy, cr in MARIA:
                m = math.hypot(dx - cx, dy - cy) / cr
                tone -= 0.16 * max(0.0, 1.0 - m * m)
            for cx, cy, cr in CRATERS:
                m = math.hypot(dx - cx, dy - cy) / cr
                if m < 1.0:
                    # inner wall facing the light brightens, the other side darkens
                    side = ((dx - cx) * MOON_LIGHT[0] + (dy - cy) * MOON_LIGHT[1]) / cr
                    tone += -0.10 + 0.22 * side * m ** 3
                elif m < 1.25:
                    tone += 0.06
            shade = (0.1 + 0.95 * lit) * tone
            base = (236 * shade + 18, 230 * shade + 20, 212 * shade + 40)
            edge = min(1.0, (1.0 - r) * mr + 0.5)
            canvas.over(x, y, base, edge)


def copper_bars(canvas):
    """Raster bars in stepped bands, as the copper would draw them."""
    bars = ((268, (255, 80, 150)), (306, (255, 150, 40)), (344, (60, 200, 255)),
            (382, (170, 90, 255)))
    for cy, colour in bars:
        for y in range(cy - 11, cy + 12):
            band = round((y - cy) / 2.0) * 2.0            # 2-pixel colour steps
            k = math.cos(band / 12.0 * math.pi / 2) ** 1.5
            c = tuple(v * k + 255 * max(0.0, k - 0.85) * 2 for v in colour)
            for x in range(W):
                fade = min(1.0, x / 40.0, (W - 1 - x) / 40.0)   # bars fade out at the sides
                if fade > 0:
                    canvas.over(x, y, c, fade * 0.9)


# ---- the robot ---------------------------------------------------------------

HEAD = rounded_box(150, 212, 86, 78, 38)
VISOR = rounded_box(150, 196, 66, 21, 18)
EYE_Y = 196


def robot(canvas):
    solid(canvas, rounded_box(150, 456, 136, 110, 60), chrome, bevel=9, dome=1.2)
    for sx in (22, 278):
        solid(canvas, circle(sx, 400, 48), chrome, bevel=10, dome=1.4)
        solid(canvas, circle(sx, 400, 20), copper, bevel=6, dome=0.6)
    solid(canvas, circle(150, 418, 34), copper, bevel=8, dome=0.8)
    solid(canvas, circle(150, 418, 15), dark_glass, bevel=4, inset=True)
    for k, y in enumerate((300, 314, 328)):
        solid(canvas, rounded_box(150, y, 44 - 3 * k, 8, 8), copper, bevel=5)
    for sx in (54, 246):
        solid(canvas, rounded_box(sx, 214, 17, 36, 12), copper, bevel=6, dome=0.5)
    solid(canvas, capsule(150, 86, 150, 140, 3.5), chrome, bevel=3)
    solid(canvas, capsule(112, 112, 122, 142, 2.5), chrome, bevel=2.5)
    solid(canvas, circle(150, 80, 8), chrome, bevel=5, dome=0.8)
    solid(canvas, circle(111, 108, 5), chrome, bevel=3, dome=0.5)
    solid(canvas, HEAD, chrome, bevel=10, dome=1.6)
    solid(canvas, VISOR, dark_glass, bevel=6, inset=True)
    for k in range(4):
        solid(canvas, rounded_box(150, 252 + 9 * k, 40, 2.6, 2.6), slot, bevel=2.5, inset=True)
    for bx, by in ((82, 150), (218, 150), (82, 274), (218, 274)):
        solid(canvas, circle(bx, by, 4.5), copper, bevel=3)
    eye(canvas)
    visor_glint(canvas)
    antenna_light(canvas, 150, 80)
    antenna_light(canvas, 111, 108, 0.6)
    chest_light(canvas, 150, 418)


def eye(canvas):
    """The scanning red eye inside the visor, with its glow."""
    f = VISOR[0]
    for y in range(170, 224):
        for x in range(80, 222):
            inside = f(x + 0.5, y + 0.5) < -2.0
            along = max(0.0, 1.0 - max(0.0, abs(x - 150) - 40) / 18.0)
            k = math.exp(-((y + 0.5 - EYE_Y) / 3.2) ** 2) * along
            spot = math.exp(-((x - 176) / 16.0) ** 2 - ((y + 0.5 - EYE_Y) / 4.0) ** 2)
            if not inside:
                k *= 0.0
            canvas.glow(x, y, (255, 40, 30), k * 0.95 + spot * 0.6)
            canvas.glow(x, y, (255, 220, 170), spot * 0.9 + max(0.0, k - 0.8))


def visor_glint(canvas):
    """A slanted streak of reflected light across the glass."""
    f = VISOR[0]
    for y in range(176, 218):
        for x in range(86, 216):
            if f(x + 0.5, y + 0.5) < -3.0:
                u = (x - 112) + (y - 196) * 0.9
                k = math.exp(-(u / 5.0) ** 2) * 0.35 + math.exp(-((u - 14) / 2.0) ** 2) * 0.25
                canvas.glow(x, y, (200, 220, 255), k)


def antenna_light(canvas, cx, cy, size=1.0):
    for y in range(int(cy - 30 * size), int(cy + 31 * size)):
        for x in range(int(cx - 30 * size), int(cx + 31 * size)):
            if not (0 <= x < W and 0 <= y < H):
                continue
            r = math.hypot(x + 0.5 - cx, y + 0.5 - cy) / size
            core = max(0.0, 1.0 - r / 7.0)
            canvas.glow(x, y, (255, 50, 30), math.exp(-r / 7.0) * 1.1)
            canvas.glow(x, y, (255, 240, 210), core ** 1.5)


def chest_light(canvas, cx, cy):
    for y in range(cy - 30, cy + 31):
        for x in range(cx - 30, cx + 31):
            r = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            canvas.glow(x, y, (60, 200, 255), math.exp(-r / 6.0) * 1.2)
            if r < 4:
                canvas.glow(x, y, (255, 255, 255), 1.0 - r / 4.0)


def make():
    canvas = Canvas()
    stars(canvas)
    moon(canvas)
    copper_bars(canvas)
    robot(canvas)
    return canvas.rows()


if __name__ == "__main__":
    from pngio import write_rgb
    write_rgb("/tmp/art/illu.png", W, H, make())
