# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Chrome and copper shading shared by the intro's banner, logo and illustration.

Surfaces are given as height fields (a bevelled "pillow" over a pen distance
field, or an analytic shape); a surface normal picks its colour from a sky and
earth environment, the classic airbrushed chrome look, plus a specular
highlight from a light at the top left.
"""
import math

from font import gradient

SKY_EARTH = (
    (0.00, (255, 246, 220)),   # straight down: bright sand
    (0.25, (226, 150, 70)),
    (0.47, (96, 52, 24)),      # dark earth just under the horizon
    (0.50, (255, 255, 255)),   # the horizon line
    (0.56, (170, 200, 250)),
    (0.78, (60, 86, 190)),
    (1.00, (22, 26, 96)),      # straight up: deep sky
)

COPPER = (
    (0.00, (255, 228, 190)),
    (0.30, (214, 110, 50)),
    (0.48, (82, 30, 16)),
    (0.52, (255, 214, 170)),
    (0.70, (190, 84, 40)),
    (1.00, (70, 20, 24)),
)

LIGHT = (-0.48, -0.64, 0.60)   # from the top left, towards the viewer
_l = math.sqrt(sum(v * v for v in LIGHT))
LIGHT = tuple(v / _l for v in LIGHT)
_h = (LIGHT[0], LIGHT[1], LIGHT[2] + 1.0)
_hl = math.sqrt(sum(v * v for v in _h))
HALFWAY = tuple(v / _hl for v in _h)


def normalise(x, y, z):
    n = math.sqrt(x * x + y * y + z * z) or 1.0
    return x / n, y / n, z / n


def add(a, b):
    return tuple(min(255, int(a[i] + b[i])) for i in range(3))


def scale(c, k):
    return tuple(min(255, max(0, int(round(v * k)))) for v in c)


def metal(n, stops=SKY_EARTH, tilt=0.0, shine=40, spec=1.0):
    """Colour of a mirror-like surface with normal n (x right, y down, z to
    the viewer). `tilt` moves the horizon (a face lower on the screen sees
    more earth, which gives a flat face its gradient)."""
    nx, ny, nz = n
    # reflected view ray; its upward part picks the sky or the earth
    ry = 2.0 * nz * ny
    up = -ry
    base = gradient(stops, 0.5 + 0.5 * max(-1.0, min(1.0, up * 1.2 + tilt)))
    hi = max(0.0, nx * HALFWAY[0] + ny * HALFWAY[1] + nz * HALFWAY[2]) ** shine
    diffuse = 0.55 + 0.45 * max(0.0, nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2])
    c = scale(base, diffuse + 0.25)
    return add(c, (255 * hi * spec,) * 3)


def pillow(field, x, y, half, bevel, scale_px):
    """Normal of a bevelled stroke at sample (x, y) of a pen distance field:
    a quarter-round edge `bevel` pixels wide around a flat top.
    scale_px: samples per picture pixel."""
    def height(sx, sy):
        sy = min(max(sy, 0), len(field) - 1)
        sx = min(max(sx, 0), len(field[0]) - 1)
        e = min(max(half - field[sy][sx], 0.0), bevel) / bevel
        return bevel * math.sqrt(max(0.0, 1.0 - (1.0 - e) ** 2))
    gx = (height(x + 1, y) - height(x - 1, y)) * scale_px / 2
    gy = (height(x, y + 1) - height(x, y - 1)) * scale_px / 2
    return normalise(-gx, -gy, 1.0)


def downsample(big, factor):
    """Box-filter an RGB sample grid down by `factor` on each axis."""
    h, w = len(big) // factor, len(big[0]) // factor
    out = []
    n = factor * factor
    for y in range(h):
        row = []
        rows = big[y * factor:(y + 1) * factor]
        for x in range(w):
            r = g = b = 0
            for line in rows:
                for px in line[x * factor:(x + 1) * factor]:
                    r += px[0]
                    g += px[1]
                    b += px[2]
            row.append(((r + n // 2) // n, (g + n // 2) // n, (b + n // 2) // n))
        out.append(row)
    return out


def lcg(seed):
    """Deterministic pseudo-random numbers in [0, 1) for sprinkled details."""
    state = seed & 0xFFFFFFFF
    while True:
        state = (state * 1664525 + 1013904223) & 0xFFFFFFFF
        yield state / 4294967296.0
