# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""The intro's title banner: "ZiRKoLa" in slanted chrome on a bevelled plate.

320 x 100, opaque. Letters are our own block grids (font.py) drawn with a wide
octagonal pen, bevelled and shaded as chrome at twice the resolution, then
filtered down.
"""
import font
from intro_chrome import metal, pillow, downsample, scale, add, lcg

W, H = 320, 100
SS = 2
HALF = 6.0          # pen half width: strokes of 12 pixels
BEVEL = 4.5
TOP, BOTTOM = 12, 84
SLANT = 0.22
STEP_X = 6.4
GAP = 5.5
WORD = "ZiRKoLa"
OUTLINE = (14, 8, 36)
SHADOW = (6, 6)


def letter_cells(ch):
    if ch in font.UPPER:
        return font.grid(font.UPPER[ch])
    return font.shift_down(font.grid(font.LOWER[ch]), 2)


def used_columns(cells):
    cols = [c for c in range(len(cells[0])) if any(row[c] for row in cells)]
    return min(cols), max(cols)


def word_segments():
    """Skeleton of the word, centred on the plate."""
    step_y = (BOTTOM - TOP - 2 * HALF) / 8
    base_y = TOP + HALF + 8 * step_y
    shapes, width = [], 0.0
    for ch in WORD:
        cells = letter_cells(ch)
        c0, c1 = used_columns(cells)
        shapes.append((cells, c0, width, font.STROKES.get(ch)))
        width += (c1 - c0) * STEP_X + 2 * HALF + GAP
    width -= GAP
    left = (W - width - (BOTTOM - TOP) * SLANT) / 2 + HALF
    segs = []
    for cells, c0, x, strokes in shapes:
        segs += font.place(cells, left + x - c0 * STEP_X, TOP + HALF, STEP_X, step_y,
                           SLANT, base_y, strokes)
    return segs


def background(y):
    """Night plate: violet at the top fading to ink at the bottom."""
    return font.gradient(((0.0, (58, 22, 104)), (0.45, (24, 10, 58)),
                          (1.0, (4, 4, 20))), y / (H * SS))


def render_samples():
    field = font.distance_field(word_segments(), W, H, SS, HALF + 8)
    sx0, sy0 = SHADOW[0] * SS, SHADOW[1] * SS
    big = []
    for sy in range(H * SS):
        row = []
        ty = (sy / SS - TOP) / (BOTTOM - TOP)
        bg = background(sy)
        # faint raster lines, every other picture row
        if (sy // SS) % 2:
            bg = scale(bg, 0.8)
        for sx in range(W * SS):
            d = field[sy][sx]
            if d < HALF:
                n = pillow(field, sx, sy, HALF, BEVEL, SS)
                row.append(metal(n, tilt=1.25 * (0.5 - ty), shine=60))
            elif d < HALF + 1.6:
                row.append(OUTLINE)
            else:
                ds = field[sy - sy0][sx - sx0] if sy >= sy0 and sx >= sx0 else 99
                row.append(scale(bg, 0.35) if ds < HALF + 1.6 else bg)
        big.append(row)
    return big


def sparkle(pixels, cx, cy, size):
    """A four-pointed glint, added."""
    for i in range(-size, size + 1):
        k = (1.0 - abs(i) / (size + 1)) ** 2
        for x, y in ((cx + i, cy), (cx, cy + i)):
            if 0 <= x < W and 0 <= y < H:
                pixels[y][x] = add(pixels[y][x], (255 * k, 255 * k, 240 * k))
    for dx in (-1, 1):
        for dy in (-1, 1):
            x, y = cx + dx, cy + dy
            pixels[y][x] = add(pixels[y][x], (90, 90, 80))


def stars(pixels):
    """A few dim stars on the plate, kept off the letters."""
    rnd = lcg(46)
    for _ in range(70):
        x, y = int(next(rnd) * W), int(next(rnd) * H)
        b = 40 + int(next(rnd) * 110)
        if pixels[y][x][2] < 110:
            pixels[y][x] = add(pixels[y][x], (b * 0.8, b * 0.8, b))


def bevel(pixels):
    """Raised plate edge: light at the top and left, shade at the bottom and right."""
    lights = ((190, 170, 240), (130, 110, 200), (90, 70, 160))
    shades = ((6, 4, 14), (14, 8, 32), (24, 14, 52))
    for i in range(3):
        for x in range(i, W - i):
            pixels[i][x] = lights[i]
            pixels[H - 1 - i][x] = shades[i]
        for y in range(i, H - i):
            pixels[y][i] = lights[i]
            pixels[y][W - 1 - i] = shades[i]


def make():
    pixels = downsample(render_samples(), SS)
    stars(pixels)
    sparkle(pixels, 33, 16, 9)
    sparkle(pixels, 262, 63, 6)
    bevel(pixels)
    return pixels


if __name__ == "__main__":
    from pngio import write_rgb
    write_rgb("/tmp/banner.png", W, H, make())
