#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Makes an icon of another size from a palette icon whose black entry is clear (the
launcher's 32 x 32 one), keeping its palette.

    icon_scaled.py SOURCE SIZE OUT

Each pixel of the new icon covers an area of the old one: it is clear where most of
that area is clear, and otherwise takes the palette colour nearest the average of
the area's coloured part.
"""
import math
import sys

from pngio import read_image, write_indexed

CLEAR = (0, 0, 0)


def overlaps(n_from, n_to):
    """For each new pixel along one axis, the old pixels it covers and by how much."""
    step = n_from / n_to
    spans = []
    for t in range(n_to):
        a, b = t * step, (t + 1) * step
        spans.append([(s, min(b, s + 1) - max(a, s)) for s in range(int(a), min(n_from, math.ceil(b)))])
    return spans


def scaled(rows, palette, size):
    """Rows of palette indices of the icon made size x size."""
    height, width = len(rows), len(rows[0])
    across, down = overlaps(width, size), overlaps(height, size)
    coloured = [c for c in palette if c != CLEAR]
    index = {c: i for i, c in enumerate(palette)}
    out = []
    for ys in down:
        line = []
        for xs in across:
            total = clear = 0.0
            sums = [0.0, 0.0, 0.0]
            for y, wy in ys:
                for x, wx in xs:
                    w = wx * wy
                    total += w
                    p = rows[y][x]
                    if p == CLEAR:
                        clear += w
                    else:
                        sums = [s + w * v for s, v in zip(sums, p)]
            if clear * 2 >= total:
                line.append(index[CLEAR])
            else:
                mean = [s / (total - clear) for s in sums]
                nearest = min(coloured, key=lambda c: sum((a - b) ** 2 for a, b in zip(c, mean)))
                line.append(index[nearest])
        out.append(line)
    return out


def main(argv):
    source, size, target = argv[1], int(argv[2]), argv[3]
    _, _, _, ctype, rows, palette = read_image(source)
    if ctype != 3 or CLEAR not in palette:
        raise SystemExit("%s: a palette icon with a black entry is needed" % source)
    write_indexed(target, size, size, scaled(rows, palette, size), palette, clear=palette.index(CLEAR))


if __name__ == "__main__":
    main(sys.argv)
