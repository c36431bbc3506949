# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""The intro's logo animation: "ZD" in dusk chrome before a chequered ball.

30 frames of 320 x 240 in one shared 256-colour palette, black transparent.
The two letters stand side by side and the ball rises behind the D, so the
logo reads "ZD" and never "ZOD". It wears the issue's blue and orange, as the
banner, the robot and the credit rows do; the credit rows climb over it, so
it is their shadow: the same chrome a good deal darker (night blue over amber,
a ball of navy and burnt orange squares), and the rows' bright faces and dark
outlines stand out where they cross it.
The ball turns about its vertical axis by one period of its texture (two
squares) over the 30 frames, so the loop has no seam. Everything drawn stays
inside columns 25..295 and rows 60..183, where the intro's black band clears it.
"""
import math

import font
from intro_chrome import metal, pillow

W, H = 320, 240
FRAMES = 30
AREA = (25, 60, 295, 183)          # x0, y0, x1, y1 inclusive

# letters
SS = 2
HALF = 8.5
BEVEL = 5.5
L_TOP, L_BOTTOM = 72, 170
L_LEFT = (48, 122)
L_WIDTH = 64
OUTLINE = (8, 8, 30)
SHADOW = (6, 5)                    # the letters' shadow on the ball
SHADOW_DIM = 0.4
LOGO_DIM = 0.75                    # the whole logo's light, under the credit rows that cross it

# Dusk chrome: the credits' blue sky over an orange ground, in the dark: a dim horizon
# line, a night-blue sky, an amber ground.
DUSK = (
    (0.00, (126, 68, 26)),
    (0.25, (96, 46, 18)),
    (0.47, (34, 17, 10)),
    (0.50, (80, 96, 142)),
    (0.56, (50, 72, 134)),
    (0.78, (26, 40, 100)),
    (1.00, (10, 16, 54)),
)

# ball, behind the D
CX, CY, R = 212.0, 121.0, 57.0
TILT = math.radians(18)            # axis leans back: the top pole shows a little
LON_SQUARES, LAT_SQUARES = 12, 8
TURN = 2 * (2 * math.pi / LON_SQUARES)   # one texture period per loop
LEVELS = 48
WHITE_ABOVE = 1.0                  # brightness beyond this blends to the square's highlight
TOP_BRIGHT = 1.6
COLOUR_A, HIGHLIGHT_A = (26, 46, 124), (80, 108, 176)
COLOUR_B, HIGHLIGHT_B = (132, 62, 20), (180, 116, 60)
LIGHT = (-0.45, -0.6, 0.66)
RAMP_A, RAMP_B = 1, 1 + LEVELS
LETTER_BASE = 1 + 2 * LEVELS


def ramp(colour, highlight):
    """LEVELS shades of a square's colour, the brightest turning to its own tinted
    highlight rather than white (white belongs to the credit rows' chrome)."""
    out = []
    for level in range(LEVELS):
        b = TOP_BRIGHT * (level + 1) / LEVELS
        lit = tuple(v * min(b, WHITE_ABOVE) for v in colour)
        w = max(0.0, b - WHITE_ABOVE) / (TOP_BRIGHT - WHITE_ABOVE)
        out.append(tuple(int(round(lit[i] + (highlight[i] - lit[i]) * w)) for i in range(3)))
    return out


# ---- letters -------------------------------------------------------------

def letter_pixels():
    """RGB rows of the two letters on black (black = nothing)."""
    step_y = (L_BOTTOM - L_TOP - 2 * HALF) / 8
    step_x = (L_WIDTH - 2 * HALF) / 4
    segs = []
    for ch, left in zip("ZD", L_LEFT):
        segs += font.place(font.grid(font.UPPER[ch]), left + HALF, L_TOP + HALF,
                           step_x, step_y, strokes=font.STROKES.get(ch))
    field = font.distance_field(segs, W, H, SS, HALF + 4)
    big = []
    for sy in range(H * SS):
        row = []
        ty = (sy / SS - L_TOP) / (L_BOTTOM - L_TOP)
        for sx in range(W * SS):
            d = field[sy][sx]
            if d < HALF:
                row.append(metal(pillow(field, sx, sy, HALF, BEVEL, SS), stops=DUSK,
                                 tilt=1.25 * (0.5 - ty), shine=60, spec=0.08))
            elif d < HALF + 1.6:
                row.append(OUTLINE)
            else:
                row.append(None)
        big.append(row)
    # a picture pixel is drawn when at least half its samples are
    pixels = []
    for y in range(H):
        out = []
        for x in range(W):
            block = [big[y * SS + j][x * SS + i] for j in range(SS) for i in range(SS)]
            inside = [c for c in block if c is not None]
            if 2 * len(inside) < len(block):
                out.append(None)
            else:
                out.append(tuple(sum(c[k] for c in inside) // len(inside) for k in range(3)))
        pixels.append(out)
    return pixels


def median_cut(colours, count):
    """Up to `count` representative colours of a list (deterministic)."""
    boxes = [sorted(colours)]
    while len(boxes) < count:
        boxes.sort(key=lambda b: -_spread(b)[0])
        spread, channel = _spread(boxes[0])
        if spread == 0:
            break
        box = sorted(boxes.pop(0), key=lambda c: (c[channel], c))
        mid = len(box) // 2
        boxes += [box[:mid], box[mid:]]
    return sorted(tuple(sum(c[k] for c in b) // len(b) for k in range(3)) for b in boxes)


def _spread(box):
    ranges = [max(c[k] for c in box) - min(c[k] for c in box) for k in range(3)]
    channel = max(range(3), key=lambda k: (ranges[k], -k))
    return ranges[channel] * len(box) ** 0.5, channel


def nearest(palette, colour, offset):
    best, index = None, 0
    for i, p in enumerate(palette):
        d = (p[0] - colour[0]) ** 2 * 3 + (p[1] - colour[1]) ** 2 * 4 + (p[2] - colour[2]) ** 2 * 2
        if best is None or d < best:
            best, index = d, i
    return index + offset


# ---- ball ----------------------------------------------------------------

def _norm(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


def ball_index(x, y, angle, shade=1.0):
    """Palette index of picture pixel (x, y) of the ball turned by `angle` and
    lit by `shade` (less in the letters' shadow), or None outside it."""
    dx, dy = (x + 0.5 - CX) / R, (y + 0.5 - CY) / R
    rr = dx * dx + dy * dy
    edge = (1.0 - math.sqrt(rr)) * R + 0.5   # pixels inside the rim, for smoothing
    if edge <= 0.25:
        return None
    cover = min(1.0, edge)
    dz = math.sqrt(max(0.0, 1.0 - rr))
    n = (dx, dy, dz)
    # into the ball's frame: undo the axis tilt, then the turn
    ty = dy * math.cos(TILT) - dz * math.sin(TILT)
    tz = dy * math.sin(TILT) + dz * math.cos(TILT)
    lon = math.atan2(dx, tz) + angle
    lat = math.asin(max(-1.0, min(1.0, -ty)))
    square = (math.floor(lon / (2 * math.pi / LON_SQUARES))
              + math.floor(lat / (math.pi / LAT_SQUARES))) % 2
    light = _norm(LIGHT)
    diffuse = max(0.0, sum(a * b for a, b in zip(n, light)))
    half = _norm((light[0], light[1], light[2] + 1.0))
    spec = max(0.0, sum(a * b for a, b in zip(n, half))) ** 36
    # a rim of reflected light keeps the dark side round against black
    rim = 0.25 * (1.0 - dz) ** 3
    b = ((0.14 + 0.95 * diffuse + rim) * cover + 0.9 * spec * cover) * shade
    level = max(0, min(LEVELS - 1, int(round(b / TOP_BRIGHT * LEVELS)) - 1))
    return (RAMP_A if square == 0 else RAMP_B) + level


# ---- frames --------------------------------------------------------------

def make():
    """(palette, frames): frames are rows of palette indices."""
    letters = letter_pixels()
    colours = sorted({c for row in letters for c in row if c is not None})
    letter_palette = median_cut(colours, 256 - LETTER_BASE)
    balls = ramp(COLOUR_A, HIGHLIGHT_A) + ramp(COLOUR_B, HIGHLIGHT_B)
    palette = [(0, 0, 0)] + [tuple(int(round(v * LOGO_DIM)) for v in c)
                             for c in balls + letter_palette]
    lookup = {c: nearest(letter_palette, c, LETTER_BASE) for c in colours}
    base = [[0 if c is None else lookup[c] for c in row] for row in letters]
    sx, sy = SHADOW
    frames = []
    for f in range(FRAMES):
        angle = TURN * f / FRAMES
        frame = [row[:] for row in base]
        for y in range(int(CY - R) - 1, int(CY + R) + 2):
            for x in range(int(CX - R) - 1, int(CX + R) + 2):
                if base[y][x]:
                    continue
                shade = SHADOW_DIM if base[y - sy][x - sx] else 1.0
                index = ball_index(x, y, angle, shade)
                if index is not None:
                    frame[y][x] = index
        check_area(frame)
        frames.append(frame)
    assert len(palette) <= 256 and all(c != (0, 0, 0) for c in palette[1:])
    return palette, frames


def check_area(frame):
    x0, y0, x1, y1 = AREA
    for y, row in enumerate(frame):
        for x, v in enumerate(row):
            if v:
                assert x0 <= x <= x1 and y0 <= y <= y1, (x, y)


if __name__ == "__main__":
    from pngio import write_indexed
    pal, frames = make()
    for i, fr in enumerate(frames):
        write_indexed("/tmp/art/logo_%02d.png" % i, W, H, fr, pal)
