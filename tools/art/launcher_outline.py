# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""The launcher's oval outline: the one run of skin pixels in each row.

The console is an oval 294 pixels wide, mirror-symmetric in the 300-pixel skin
(a run [a, 299 - a]), flat for the 17 rows that carry the menu items, with a
superellipse above and below. Three rows are pinned so that the window's shape
has its known figures: the narrow top cap (rows 15 and 16) and the bottom row.
"""
TOP, BOTTOM = 15, 218            # first and last skin rows with a run
BAND = range(109, 126)           # the widest rows, left edge 3
PINNED = {15: 136, 16: 125, 218: 135}
EXPONENT, HALF_WIDTH = 1.9, 146.0


def run_left(y):
    """Left-most non-key column of skin row y, or None outside the oval."""
    if not TOP <= y <= BOTTOM:
        return None
    if y in PINNED:
        return PINNED[y]
    if y in BAND:
        return 3
    if y < BAND.start:
        t = (BAND.start - y) / (BAND.start - TOP + 1.0)
    else:
        t = (y - BAND.stop + 1) / (BOTTOM + 1.0 - BAND.stop + 1)
    half = HALF_WIDTH * (1 - t ** EXPONENT) ** (1 / EXPONENT)
    return max(4, int(150 - half + 0.5))


def runs():
    """{row: (left, right)} inclusive runs of the skin's non-key pixels."""
    return {y: (run_left(y), 299 - run_left(y)) for y in range(TOP, BOTTOM + 1)}


def inside(x, y):
    a = run_left(y)
    return a is not None and a <= x <= 299 - a
