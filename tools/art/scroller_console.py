# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""The second intro's foreground piece: a console that frames the text band, 393 x 120.

It is drawn over the text at (20, 348), and the text runs through its whole width, so the
piece keeps every row the letters can reach open (black): the letters' tops move between
y 360 and 424 and a glyph's ink lies in its rows 1..29, so picture rows 13..105. What
frames the band lives above and below it: a chrome rail with a neon tube on top, and
a console deck with a neon tube, LED meters and keys below, held by end clamps.
"""
from scroller_paint import CHROME, GOLD, Canvas, coverage_circle, gradient, mix, save_rgb, \
    sphere_normal

W, H = 393, 120
OPEN = (13, 106)            # first open row, first row below the band
CLAMP = 22                  # width of the end clamps
METER = 12                  # LEDs of each meter
GUNMETAL = [(0.0, (150, 160, 190)), (0.2, (90, 96, 130)), (0.7, (44, 42, 74)),
            (1.0, (24, 20, 44))]
DECK = [(0.0, (70, 62, 110)), (0.25, (44, 36, 80)), (1.0, (18, 14, 40))]


def box(c, x0, y0, x1, y1, ramp, light=0.35, dark=0.45):
    """A block filled with a vertical ramp, lit on its top and left edges."""
    for y in range(y0, y1):
        col = gradient(ramp, (y + 0.5 - y0) / (y1 - y0))
        for x in range(x0, x1):
            if y == y0 or x == x0:
                c.put(x, y, mix(col, (255, 255, 255), light))
            elif y == y1 - 1 or x == x1 - 1:
                c.put(x, y, mix(col, (8, 6, 20), dark))
            else:
                c.put(x, y, col)


def neon(c, row, x0, x1, core, glow):
    """A tube one row thick with its glow on the rows beside it; ends rounded off."""
    for x in range(x0, x1):
        end = min(x - x0, x1 - 1 - x)
        k = min(1.0, (end + 1) / 4.0)
        c.put(x, row, mix(glow, core, k))
        c.put(x, row - 1, glow, 0.55 * k)
        c.put(x, row + 1, glow, 0.55 * k)


def rivet(c, cx, cy, r=2.4):
    """A steel dome lit from the top left, sunk in a dark ring."""
    for y in range(int(cy - r - 2), int(cy + r + 3)):
        for x in range(int(cx - r - 2), int(cx + r + 3)):
            c.put(x, y, (14, 12, 30), 0.7 * coverage_circle(x, y, cx, cy, r + 1.0))
            n = sphere_normal(x, y, cx, cy, r)
            if n:
                lit = max(0.0, -0.55 * n[0] - 0.65 * n[1] + 0.5 * n[2])
                c.put(x, y, mix((50, 52, 84), (250, 250, 255), lit ** 1.5),
                      coverage_circle(x, y, cx, cy, r))


def top_rail(c):
    box(c, CLAMP - 2, 1, W - CLAMP + 2, 9, CHROME, light=0.5)
    # a groove along the beam catches the light once more
    for x in range(CLAMP, W - CLAMP):
        c.put(x, 4, (250, 250, 246), 0.35)
    box(c, CLAMP - 2, 9, W - CLAMP + 2, 11, GUNMETAL, light=0.1, dark=0.2)
    neon(c, 11, CLAMP + 4, W - CLAMP - 4, (255, 200, 246), (230, 60, 190))


def deck(c):
    y0 = OPEN[1]
    neon(c, y0 + 1, CLAMP + 4, W - CLAMP - 4, (210, 250, 255), (40, 170, 240))
    box(c, CLAMP - 2, y0 + 3, W - CLAMP + 2, y0 + 5, GOLD, light=0.3, dark=0.1)
    box(c, CLAMP - 2, y0 + 5, W - CLAMP + 2, H, DECK, light=0.0, dark=0.5)
    meters(c, y0 + 7)
    keys(c, y0 + 7)
    grilles(c, y0 + 7)


def meters(c, y):
    """Two LED meters from the middle of the deck outwards, green through amber to red."""
    for side, count in ((-1, 9), (1, 7)):
        for k in range(METER):
            x = W // 2 + side * (4 + k * 6) - (4 if side < 0 else 0)
            hue = gradient([(0.0, (60, 240, 110)), (0.6, (250, 220, 60)), (1.0, (255, 60, 60))],
                           k / (METER - 1))
            on = k < count
            body = hue if on else mix(hue, (18, 14, 40), 0.75)
            box(c, x, y, x + 4, y + 5, [(0.0, body), (1.0, mix(body, (0, 0, 0), 0.3))],
                light=0.45 if on else 0.1, dark=0.3)


def keys(c, y):
    """Four small keys beyond each meter."""
    colours = [(230, 70, 90), (240, 180, 60), (90, 200, 250), (170, 110, 240)]
    reach = 4 + METER * 6 + 6
    for k, colour in enumerate(colours):
        for x in (W // 2 - reach - 8 - 11 * k, W // 2 + reach + 11 * k):
            box(c, x, y, x + 8, y + 5, [(0.0, mix(colour, (255, 255, 255), 0.3)),
                                        (1.0, mix(colour, (0, 0, 0), 0.45))])


def grilles(c, y):
    """Vents between the keys and the clamps."""
    for x0 in (CLAMP + 6, W - CLAMP - 6 - 36):
        for x in range(x0, x0 + 36, 4):
            box(c, x, y, x + 2, y + 5, [(0.0, (8, 8, 22)), (1.0, (40, 34, 76))],
                light=0.0, dark=0.0)


def clamps(c):
    """End blocks that hold the rail and the deck; their inner corner towards the band
    is cut at 45 degrees, so the four of them read as the corners of one frame."""
    for x0 in (0, W - CLAMP):
        inner = x0 + CLAMP - 1 if x0 == 0 else x0
        for y0, y1, towards in ((0, OPEN[0], OPEN[0] - 1), (OPEN[1], H, OPEN[1])):
            box(c, x0, y0, x0 + CLAMP, y1, GUNMETAL)
            for y in range(y0, y1):
                for x in range(x0, x0 + CLAMP):
                    if abs(x - inner) + abs(y - towards) < 6:
                        c.put(x, y, (0, 0, 0))
            rivet(c, x0 + CLAMP / 2 + (-2 if x0 == 0 else 2), (y0 + y1) / 2)


def make(path):
    c = Canvas(W, H)
    top_rail(c)
    deck(c)
    clamps(c)
    save_rgb(c, path, key="black")
