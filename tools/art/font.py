# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""The issue's picture font: our own 5 x 9 block letters, rendered in chrome.

Each letter is drawn on a 5-column, 9-row grid of cells; convex cell corners are
cut and concave ones filled so that diagonals and round letters come out as
45-degree bevels instead of stairs. The same grids serve the banner and the
logo at larger cell sizes.

A glyph is 21 x 31: the letter spans x 2..18, y 2..28, its chrome body ringed by
a near-black rim nearly 2 pixels wide, so that it reads over the intro's chrome logo
too; the picture's edge stays pure black (transparent) so that touching glyphs keep
a gap. Pure black is never used inside a glyph.
"""

UPPER = {
    "A": ".###. #...# #...# #...# ##### #...# #...# #...# #...#",
    "B": "####. #...# #...# #...# ####. #...# #...# #...# ####.",
    "C": ".#### #.... #.... #.... #.... #.... #.... #.... .####",
    "D": "####. #...# #...# #...# #...# #...# #...# #...# ####.",
    "E": "##### #.... #.... #.... ####. #.... #.... #.... #####",
    "F": "##### #.... #.... #.... ####. #.... #.... #.... #....",
    "G": ".#### #.... #.... #.... #..## #...# #...# #...# .####",
    "H": "#...# #...# #...# #...# ##### #...# #...# #...# #...#",
    "I": ".###. ..#.. ..#.. ..#.. ..#.. ..#.. ..#.. ..#.. .###.",
    "J": "....# ....# ....# ....# ....# ....# #...# #...# .###.",
    "K": "#...# #...# #..#. #.#.. ##... #.#.. #..#. #...# #...#",
    "L": "#.... #.... #.... #.... #.... #.... #.... #.... #####",
    "M": "#...# ##.## #.#.# #...# #...# #...# #...# #...# #...#",
    "N": "#...# ##..# ##..# #.#.# #.#.# #..## #..## #...# #...#",
    "O": ".###. #...# #...# #...# #...# #...# #...# #...# .###.",
    "P": "####. #...# #...# #...# ####. #.... #.... #.... #....",
    "Q": ".###. #...# #...# #...# #...# #...# #.#.# #..#. .##.#",
    "R": "####. #...# #...# #...# ####. #.#.. #..#. #...# #...#",
    "S": ".#### #.... #.... #.... .###. ....# ....# ....# ####.",
    "T": "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#.. ..#.. ..#..",
    "U": "#...# #...# #...# #...# #...# #...# #...# #...# .###.",
    "V": "#...# #...# #...# #...# #...# .#.#. .#.#. ..#.. ..#..",
    "W": "#...# #...# #...# #...# #.#.# #.#.# #.#.# ##.## #...#",
    "X": "#...# #...# .#.#. .#.#. ..#.. .#.#. .#.#. #...# #...#",
    "Y": "#...# #...# .#.#. .#.#. ..#.. ..#.. ..#.. ..#.. ..#..",
    "Z": "##### ....# ...#. ...#. ..#.. .#... .#... #.... #####",
    "0": ".###. #...# #..## #..## #.#.# ##..# ##..# #...# .###.",
    "1": "..#.. .##.. #.#.. ..#.. ..#.. ..#.. ..#.. ..#.. #####",
    "2": ".###. #...# ....# ....# ...#. ..#.. .#... #.... #####",
    "3": "####. ....# ....# ....# .###. ....# ....# ....# ####.",
    "4": "#...# #...# #...# #...# ##### ....# ....# ....# ....#",
    "5": "##### #.... #.... #.... ####. ....# ....# ....# ####.",
    "6": ".###. #.... #.... #.... ####. #...# #...# #...# .###.",
    "7": "##### ....# ....# ...#. ..#.. ..#.. ..#.. ..#.. ..#..",
    "8": ".###. #...# #...# #...# .###. #...# #...# #...# .###.",
    "9": ".###. #...# #...# #...# .#### ....# ....# ....# .###.",
    "!": "..#.. ..#.. ..#.. ..#.. ..#.. ..#.. ..... ..#.. ..#..",
    "(": "...#. ..#.. .#... .#... .#... .#... .#... ..#.. ...#.",
    ")": ".#... ..#.. ...#. ...#. ...#. ...#. ...#. ..#.. .#...",
    ":": "..... ..... ..#.. ..#.. ..... ..... ..#.. ..#.. .....",
    "'": "..#.. ..#.. .#... ..... ..... ..... ..... ..... .....",
    "?": ".###. #...# ....# ....# ...#. ..#.. ..#.. ..... ..#..",
    ".": "..... ..... ..... ..... ..... ..... ..... ..#.. ..#..",
    "-": "..... ..... ..... ..... ##### ..... ..... ..... .....",
    ",": "..... ..... ..... ..... ..... ..... ..#.. ..#.. .#...",
}

# Lower case: x-height rows 2..6, ascenders from row 0, descenders to row 8.
LOWER = {
    "a": "..... ..... .###. ....# .#### #...# .####",
    "d": "....# ....# .#### #...# #...# #...# .####",
    "o": "..... ..... .###. #...# #...# #...# .###.",
    "r": "..... ..... #.### ##... #.... #.... #....",
    "q": "..... ..... .#### #...# #...# #...# .#### ....# ....#",
    "@": "..... .###. #...# #.### #.#.# #.### #.... .#### .....",
    "z": "..... ..... ##### ...#. ..#.. .#... #####",
    "i": "..#.. ..... .##.. ..#.. ..#.. ..#.. .###.",
    "k": "#.... #.... #...# #..#. ###.. #..#. #...#",
    ".": "..... ..... ..... ..... ..... ..#.. ..#..",
    "f": "..### .#... ####. .#... .#... .#... .#...",
    "l": ".##.. ..#.. ..#.. ..#.. ..#.. ..#.. .###.",
    "e": "..... ..... .###. #...# ##### #.... .####",
    "x": "..... ..... #...# .#.#. ..#.. .#.#. #...#",
    "m": "..... ..... ####. #.#.# #.#.# #.#.# #.#.#",
    "p": "..... ..... ####. #...# #...# #...# ####. #.... #....",
}

GLYPH_W, GLYPH_H = 21, 31
OUTLINE = (12, 10, 20)      # near-black, never the transparent black on a 16-bit display


def grid(text):
    """Rows of booleans from a glyph string, padded to 9 rows."""
    rows = [[c == "#" for c in word] for word in text.split()]
    while len(rows) < 9:
        rows.append([False] * len(rows[0]))
    return rows


def shift_down(cells, n):
    """Grid moved down n rows (lower case on the capitals' baseline)."""
    width = len(cells[0])
    return [[False] * width for _ in range(n)] + cells[:len(cells) - n]


def _filled(cells, c, r):
    return 0 <= r < len(cells) and 0 <= c < len(cells[0]) and cells[r][c]


def skeleton(cells):
    """Segments ((c0, r0), (c1, r1)) joining neighbouring filled cells.

    Diagonal neighbours are joined only when no orthogonal path joins them,
    so that corners stay square and round letters get 45-degree bevels."""
    segs = []
    for r in range(len(cells)):
        for c in range(len(cells[0])):
            if not cells[r][c]:
                continue
            alone = True
            for dc, dr in ((1, 0), (0, 1), (1, 1), (-1, 1)):
                if not _filled(cells, c + dc, r + dr):
                    continue
                if dc and dr and (_filled(cells, c + dc, r) or _filled(cells, c, r + dr)):
                    continue
                segs.append(((c, r), (c + dc, r + dr)))
            alone = not any(_filled(cells, c + dc, r + dr)
                            for dc in (-1, 0, 1) for dr in (-1, 0, 1) if dc or dr)
            if alone:
                segs.append(((c, r), (c, r)))
    return segs


CHAMFER = 0.72   # octagonal pen: square with its corners cut


def _pen(dx, dy):
    dx, dy = abs(dx), abs(dy)
    return max(dx, dy, (dx + dy) * CHAMFER)


def _seg_dist(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    ll = vx * vx + vy * vy
    t = 0.0 if ll == 0 else max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / ll))
    return _pen(px - ax - t * vx, py - ay - t * vy)


def distance_field(segments, width, height, scale, reach):
    """Pen distance (in picture pixels) from each sample of a width x height
    picture sampled `scale` times per pixel to the nearest segment; segments
    are in picture pixels. Samples further than `reach` keep `reach`."""
    sw, sh = width * scale, height * scale
    field = [[reach] * sw for _ in range(sh)]
    for (ax, ay), (bx, by) in segments:
        x0 = max(0, int((min(ax, bx) - reach) * scale))
        x1 = min(sw, int((max(ax, bx) + reach) * scale) + 2)
        y0 = max(0, int((min(ay, by) - reach) * scale))
        y1 = min(sh, int((max(ay, by) + reach) * scale) + 2)
        for sy in range(y0, y1):
            py = (sy + 0.5) / scale
            row = field[sy]
            for sx in range(x0, x1):
                d = _seg_dist((sx + 0.5) / scale, py, ax, ay, bx, by)
                if d < row[sx]:
                    row[sx] = d
    return field


# Large letters whose grid staircase would show: straight strokes instead,
# in grid units.
STROKES = {
    "Z": (((0, 0), (4, 0)), ((4, 0), (0, 8)), ((0, 8), (4, 8))),
}


def place(cells, x0, y0, step_x, step_y, slant=0.0, base_y=None, strokes=None):
    """Skeleton segments of a grid (or of `strokes` in grid units) in picture
    pixels: cell (c, r) at (x0 + c * step_x, y0 + r * step_y), leaning right
    by `slant` per pixel above base_y."""
    if base_y is None:
        base_y = y0 + (len(cells) - 1) * step_y
    out = []
    for (c0, r0), (c1, r1) in strokes or skeleton(cells):
        pts = []
        for c, r in ((c0, r0), (c1, r1)):
            y = y0 + r * step_y
            pts.append((x0 + c * step_x + (base_y - y) * slant, y))
        out.append(tuple(pts))
    return out


def _mix(a, b, t):
    t = min(max(t, 0.0), 1.0)
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def gradient(stops, t):
    t = min(max(t, 0.0), 1.0)
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            return _mix(c0, c1, (t - t0) / (t1 - t0) if t1 > t0 else 0)
    return stops[-1][1]


# Chrome down the letter body: sky above the horizon, earth below.
CHROME_STOPS = (
    (0.00, (236, 244, 255)),
    (0.18, (150, 178, 240)),
    (0.46, (36, 52, 148)),
    (0.50, (255, 255, 255)),
    (0.55, (110, 62, 30)),
    (0.78, (220, 146, 66)),
    (1.00, (255, 238, 180)),
)

HALF = 2.6                   # half stroke width of the small font, half its rim included
PEN = 2.0                    # half width of the chrome body inside it
RIM = 1.1                    # the rim's width beyond a pen's half width
FONT_RIM = HALF + RIM - PEN  # the font's rim: its letters as wide as a plain HALF pen's
BODY_TOP, BODY_BOTTOM = 2, 29
SS = 3                       # samples per pixel and axis


def glyph_segments(cells):
    """Skeleton of a 5 x 9 grid in the 21 x 31 glyph box."""
    step_y = (BODY_BOTTOM - BODY_TOP - 2 * HALF) / 8
    return place(cells, 2 + HALF, BODY_TOP + HALF, 2.9, step_y)


def render(cells):
    """21 x 31 RGB rows of one glyph grid."""
    return render_segments(glyph_segments(cells), GLYPH_W, PEN, FONT_RIM)


def render_segments(segments, width, half, rim=RIM):
    """width x 31 RGB rows of skeleton segments drawn in chrome with a pen of half
    width `half` and ringed with the outline `rim` pixels wide."""
    field = distance_field(segments, width, GLYPH_H, SS, half + rim + 2)
    rows = [[_pixel(field, x, y, half, rim) for x in range(width)] for y in range(GLYPH_H)]
    return _close_outline(rows)


def _close_outline(rows):
    """Ring every stroke pixel with outline, also diagonally, so no stroke
    pixel ever meets the transparent black."""
    out = [row[:] for row in rows]
    height, width = len(rows), len(rows[0])
    for y, row in enumerate(rows):
        for x, p in enumerate(row):
            if p in ((0, 0, 0), OUTLINE):
                continue
            for ny in (y - 1, y, y + 1):
                for nx in (x - 1, x, x + 1):
                    if 0 <= ny < height and 0 <= nx < width and rows[ny][nx] == (0, 0, 0):
                        out[ny][nx] = OUTLINE
    return out


def _pixel(field, x, y, half, rim):
    samples = [field[y * SS + j][x * SS + i] for j in range(SS) for i in range(SS)]
    body = sum(1 for d in samples if d < half) / len(samples)
    ringed = sum(1 for d in samples if d < half + rim) / len(samples)
    if ringed < 0.5:
        return (0, 0, 0)
    if body == 0:
        return OUTLINE
    c = y * SS + SS // 2, x * SS + SS // 2
    d = field[c[0]][c[1]]
    gx = field[c[0]][min(c[1] + 1, len(field[0]) - 1)] - field[c[0]][max(c[1] - 1, 0)]
    gy = field[min(c[0] + 1, len(field) - 1)][c[1]] - field[max(c[0] - 1, 0)][c[1]]
    colour = gradient(CHROME_STOPS, (y + 0.5 - BODY_TOP) / (BODY_BOTTOM - BODY_TOP))
    edge = half - d
    if edge < 1.2 and (gx or gy):
        # bevel: edges facing the top left catch the light
        n = (gx * gx + gy * gy) ** 0.5
        facing = (-0.55 * gx - 0.83 * gy) / n
        if facing > 0:
            colour = _mix(colour, (255, 255, 255), 0.7 * facing)
        else:
            colour = _mix(colour, OUTLINE, -0.5 * facing)
    return _mix(OUTLINE, colour, body)


def blank(width=20, height=GLYPH_H):
    return [[0] * width for _ in range(height)]


# Picture-list index of each character of the font.
INDEX = {}
for _i, _ch in enumerate("ABCDEFGHIJKLMNOPQRSTUVWXYZ"):
    INDEX[_ch] = _i
for _i, _ch in enumerate("!()12:3456789'"):
    INDEX[_ch] = 26 + _i
for _i, _ch in enumerate("?.-,"):
    INDEX[_ch] = 41 + _i
INDEX["0"] = 48
SPACE_INDEX = 40
CONTACT = "dorq@zirkola.example"
CONTACT_GLYPHS = 12
CONTACT_PEN = 1.45    # half stroke width of the address's narrow letters
CONTACT_STEP = 1.75   # pixels between the columns of a letter's grid


def glyphs():
    """{index: RGB rows} for every drawn character of the font."""
    return {INDEX[ch]: render(grid(UPPER[ch])) for ch in INDEX}


def contact_glyphs():
    """The twelve glyphs of the contact address, in order: the address is drawn
    in narrow letters across the twelve glyphs' width and cut into them, so that
    side by side, as the credits draw them, they read as one line."""
    width = CONTACT_GLYPHS * GLYPH_W
    pitch = (width - 2) / len(CONTACT)
    step_y = (BODY_BOTTOM - BODY_TOP - 2 * CONTACT_PEN) / 8
    segments = []
    for k, ch in enumerate(CONTACT):
        left = 1 + k * pitch + (pitch - 4 * CONTACT_STEP) / 2
        segments += place(grid(LOWER[ch]), left, BODY_TOP + CONTACT_PEN, CONTACT_STEP, step_y)
    rows = render_segments(segments, width, CONTACT_PEN)
    return [[row[k * GLYPH_W:(k + 1) * GLYPH_W] for row in rows] for k in range(CONTACT_GLYPHS)]


def write_font(folder, narrow=()):
    """Write NN.png for every font item; indices in `narrow` lose their last
    (black) column and become 20 pixels wide."""
    import os
    from pngio import write_rgb, write_indexed
    os.makedirs(folder, exist_ok=True)
    for index, rows in sorted(glyphs().items()):
        if index in narrow:
            assert all(row[-1] == (0, 0, 0) for row in rows)
            rows = [row[:-1] for row in rows]
        write_rgb(os.path.join(folder, "%02d.png" % index), len(rows[0]), len(rows), rows)
    write_indexed(os.path.join(folder, "%02d.png" % SPACE_INDEX), 20, GLYPH_H,
                  blank(), [(0, 0, 0)])
