# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""The second intro's glow logo: "ZiRKoLa" in gold on a violet glow, 400 x 200.

The second intro stretches it (nearest sample) down to 40 x 20 and adds it to the sky. To stay
legible that small, the letters are built on a grid of 40 x 20 cells of 10 x 10 pixels:
one cell is one screen pixel at the smallest size. A letter cell is bright in every one
of its pixels and a cell between strokes is dim in every one, so whatever pixel of a cell
the stretch picks, the word keeps its shape. Inside the cells there is room for the
craft that shows at full size: bevels, a chrome ramp, a sparkle.
"""
import math

from scroller_paint import Canvas, box_blur, gradient, luminance, mix, save_rgb, smoothstep

W, H = 400, 200
CELL = 10
COLS, ROWS = W // CELL, H // CELL

# Capitals 5 x 9, small letters 4 wide on the capitals' baseline; '#' a stroke cell.
LETTERS = {
    "Z": ["#####", "....#", "....#", "...#.", "..#..", ".#...", "#....", "#....", "#####"],
    "i": ["#", ".", "#", "#", "#", "#", "#"],
    "R": ["####.", "#...#", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#", "#...#"],
    "K": ["#...#", "#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#", "#...#"],
    "o": [".##.", "#..#", "#..#", "#..#", "#..#", ".##."],
    "L": ["#...", "#...", "#...", "#...", "#...", "#...", "#...", "#...", "####"],
    "a": [".##.", "...#", ".###", "#..#", "#..#", ".###"],
}
WORD = "ZiRKoLa"
CAP_ROWS = 9
TOP_ROW = 5            # first cell row of the capitals

# gold with a bright horizon line, saturated so that added to the sky it stays gold
FIRE_GOLD = [(0.0, (255, 240, 170)), (0.3, (250, 170, 50)), (0.5, (255, 246, 214)),
             (0.56, (190, 80, 20)), (0.8, (240, 140, 30)), (1.0, (255, 214, 110))]

LETTER_MIN = 165       # luminance every pixel of a stroke cell keeps at least


def cell_grid():
    """COLS x ROWS booleans of the word's stroke cells, the word centred, and the
    first cell column of each letter."""
    width = sum(len(LETTERS[ch][0]) for ch in WORD) + len(WORD) - 1
    col = (COLS - width) // 2
    grid = [[False] * COLS for _ in range(ROWS)]
    starts = []
    for ch in WORD:
        starts.append(col)
        rows = LETTERS[ch]
        top = TOP_ROW + CAP_ROWS - len(rows)
        for r, line in enumerate(rows):
            for c, mark in enumerate(line):
                if mark == "#":
                    grid[top + r][col + c] = True
        col += len(rows[0]) + 1
    return grid, starts


def _filled(grid, c, r):
    return 0 <= r < ROWS and 0 <= c < COLS and grid[r][c]


def corner_fills(grid):
    """{(c, r): [(dc, dr), ...]} for open cells where two strokes meet at a corner:
    each (dc, dr) names the filled neighbours (c + dc, r) and (c, r + dr) whose open
    diagonal cell (c + dc, r + dr) leaves a stair. Half of the open cell, towards
    those neighbours, is filled so stairs turn into 45-degree bevels."""
    fills = {}
    for r in range(ROWS):
        for c in range(COLS):
            if grid[r][c]:
                continue
            for dc, dr in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
                if (_filled(grid, c + dc, r) and _filled(grid, c, r + dr)
                        and not _filled(grid, c + dc, r + dr)):
                    fills.setdefault((c, r), []).append((dc, dr))
    return fills


def stroke_mask(grid, fills):
    """Coverage 0/1 per picture pixel: stroke cells whole, corner cells half."""
    mask = [0.0] * (W * H)
    for y in range(H):
        r, v = y // CELL, (y % CELL + 0.5) / CELL
        for x in range(W):
            c, u = x // CELL, (x % CELL + 0.5) / CELL
            if grid[r][c]:
                mask[y * W + x] = 1.0
                continue
            for dc, dr in fills.get((c, r), ()):
                # distance towards the filled side along each axis
                du = u if dc < 0 else 1.0 - u
                dv = v if dr < 0 else 1.0 - v
                if du + dv < 1.0:
                    mask[y * W + x] = 1.0
    return mask


def edge_distance(mask, cap=4):
    """Steps (4-neighbour) from each pixel to the nearest pixel where the mask is 0, capped."""
    dist = [0 if m == 0 else cap for m in mask]
    for _ in range(cap):
        nxt = dist[:]
        for y in range(1, H - 1):
            for x in range(1, W - 1):
                i = y * W + x
                if dist[i]:
                    around = min(dist[i - 1], dist[i + 1], dist[i - W], dist[i + W])
                    nxt[i] = min(dist[i], around + 1)
        dist = nxt
    return dist


def make(path):
    grid, starts = cell_grid()
    mask = stroke_mask(grid, corner_fills(grid))
    near = box_blur(mask, W, H, 4)
    far = box_blur(mask, W, H, 22)
    soft = box_blur(mask, W, H, 2, passes=2)
    dist = edge_distance(mask)
    # a dark ring around the strokes keeps them crisp against their own glow
    ring = edge_distance([1.0 - m for m in mask])
    top, bottom = TOP_ROW * CELL, (TOP_ROW + CAP_ROWS) * CELL
    c = Canvas(W, H)
    for y in range(H):
        for x in range(W):
            i = y * W + x
            if mask[i]:
                c.put(x, y, letter_colour(x, y, soft, dist[i], top, bottom))
                continue
            # the glow fades out before the border, so the stretched rectangle never shows
            fade = smoothstep(0, 34, x) * smoothstep(0, 34, W - 1 - x) * \
                smoothstep(0, 26, y) * smoothstep(0, 26, H - 1 - y)
            k = smoothstep(0.5, 3.5, ring[i])
            # magenta and violet: a glow that shows on the blue sky while its luminance
            # stays far below the strokes'
            a, b = near[i] * 0.42 * k, far[i] * 1.2 * fade * (0.4 + 0.6 * k)
            c.put(x, y, (220 * a + 120 * b, 24 * a + 14 * b, 200 * a + 240 * b))
    i_dot = TOP_ROW + CAP_ROWS - len(LETTERS["i"])
    sparkle(c, mask, (starts[WORD.index("i")] + 0.5) * CELL, (i_dot + 0.5) * CELL)
    save_rgb(c, path, key="black")


def letter_colour(x, y, soft, d, top, bottom):
    """Gold chrome by height and a bevel lit from the top left, never darker than
    LETTER_MIN, so a stroke reads at whichever pixel the stretch picks."""
    t = (y + 0.5 - top) / (bottom - top)
    col = gradient(FIRE_GOLD, t)
    if d <= 3:
        i = y * W + x
        gx = soft[i + 1] - soft[i - 1]
        gy = soft[i + W] - soft[i - W]
        n = math.hypot(gx, gy)
        if n > 1e-6:
            facing = (0.55 * gx + 0.83 * gy) / n      # 1: the edge faces the light
            k = facing * (4 - d) / 3
            col = mix(col, (255, 250, 232), 0.85 * k) if k > 0 else \
                mix(col, (120, 40, 20), -0.7 * k)
    lift = LETTER_MIN + 6 - luminance(col)
    if lift > 0:
        col = tuple(min(250.0, v + lift) for v in col)
    return col


def sparkle(c, mask, cx, cy):
    """A four-point star on a stroke cell; over open cells its rays stay dim."""
    reach = 2.2 * CELL
    for y in range(int(cy - reach), int(cy + reach) + 1):
        for x in range(int(cx - reach), int(cx + reach) + 1):
            dx, dy = abs(x + 0.5 - cx), abs(y + 0.5 - cy)
            ray = max(math.exp(-dy * 0.9) * (1 - dx / reach),
                      math.exp(-dx * 0.9) * (1 - dy / reach))
            if ray <= 0:
                continue
            if mask[y * W + x]:
                c.add(x, y, (70, 70, 60), ray)
            else:
                c.add(x, y, (26, 20, 40), ray)
