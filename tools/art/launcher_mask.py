#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Makes the launcher window's stored outline from its skin.

    python3 tools/art/launcher_mask.py SKIN.png OUT.bin

Each row's run of pixels that are not the key colour (the colour of the
bottom-left pixel), less its left-most pixel, is one span; rows with equal spans
share one rectangle. OUT.bin holds the region in its stored layout: a 4-byte
little-endian length L, then L bytes: a 32-byte header (header size 32, kind 1,
rectangle count, list size, bounding left, top, right, bottom) and the
rectangles (left, top, right, bottom; right and bottom exclusive), sorted by top,
all int32 little-endian. A skin with no span at all gives L = 0 (no shape).
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pngio import read_image


class SkinError(ValueError):
    pass


def spans(rows):
    """[(row, left, right)] with right exclusive, one per row that has a span."""
    key = rows[-1][0]
    out = []
    for y, row in enumerate(rows):
        lit = [x for x, c in enumerate(row) if c != key]
        if not lit:
            continue
        if lit[-1] - lit[0] + 1 != len(lit):
            raise SkinError("row %d has more than one run of non-key pixels" % y)
        if len(lit) > 1:
            out.append((y, lit[0] + 1, lit[-1] + 1))
    return out


def rectangles(rows):
    """[(left, top, right, bottom)], exclusive right and bottom, sorted by top."""
    rects = []
    for y, left, right in spans(rows):
        if rects and rects[-1][3] == y and rects[-1][0] == left and rects[-1][2] == right:
            rects[-1][3] = y + 1
        else:
            rects.append([left, y, right, y + 1])
    return [tuple(r) for r in rects]


def encode(rects):
    """The stored block: length, then header and rectangles."""
    if not rects:
        return struct.pack("<I", 0)
    bounds = (min(r[0] for r in rects), min(r[1] for r in rects),
              max(r[2] for r in rects), max(r[3] for r in rects))
    body = struct.pack("<4i", 32, 1, len(rects), 16 * len(rects))
    body += struct.pack("<4i", *bounds)
    body += b"".join(struct.pack("<4i", *r) for r in rects)
    return struct.pack("<I", len(body)) + body


def mask_from_skin(path):
    return encode(rectangles(read_image(path)[4]))


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: launcher_mask.py SKIN.png OUT.bin\n")
        return 2
    try:
        block = mask_from_skin(argv[1])
    except SkinError as e:
        sys.stderr.write("launcher_mask: %s: %s\n" % (argv[1], e))
        return 1
    with open(argv[2], "wb") as f:
        f.write(block)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
