#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Checks the intro's picture list against what the intro draws:

    python3 tools/art/intro_check.py

- the manifest has every index 0..93 with the right size, depth and transparency,
  and each file is a PNG of that size and depth (the two pictures shared with the
  second intro are checked once that intro's maker has written them);
- glyphs have no pure black inside their strokes (black is transparent, it would
  punch holes): every letter is ringed by its outline colour, so no black pixel
  touches a stroke pixel; the space and the black band are wholly black;
- every logo frame keeps its pixels inside the band the pause clears;
- the second intro's font copy has the same glyphs, "A" and the space 20 wide.
Exits 1 and lists the faults when something is wrong.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from pngio import read_image   # noqa: E402
from font import OUTLINE       # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
INTRO = os.path.join(ROOT, "assets", "intro")
SCROLLER_FONT = os.path.join(ROOT, "assets", "scroller", "font")

GLYPHS = list(range(0, 45)) + [48] + list(range(50, 62))
SPACE = 40
LOGO = range(63, 93)
LOGO_AREA = (25, 60, 295, 183)
BLACK = (0, 0, 0)


def expected(index):
    """(width, height, bpp, transparent) the intro needs for an item."""
    if index in GLYPHS:
        return (20 if index == SPACE else 21), 31, (8 if index == SPACE else 24), "black"
    table = {45: (320, 480, 24, "black"), 46: (320, 100, 24, "none"),
             47: (400, 200, 24, "black"), 49: (393, 120, 24, "black"),
             62: (0, 0, 0, "black"), 93: (320, 144, 1, "none")}
    if index in LOGO:
        return 320, 240, 8, "black"
    return table[index]


def read_manifest(path, faults):
    entries = {}
    with open(path) as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split()
            if len(parts) != 6:
                faults.append("manifest line of %d fields: %r" % (len(parts), line))
                continue
            index = int(parts[0])
            if index != len(entries):
                faults.append("manifest index %d out of order" % index)
            entries[index] = (parts[1], int(parts[2]), int(parts[3]), int(parts[4]), parts[5])
    if sorted(entries) != list(range(94)):
        faults.append("manifest does not hold exactly the indices 0..93")
    return entries


def bare_strokes(rows):
    """Stroke pixels (neither black nor the outline) touching a black pixel."""
    h, w = len(rows), len(rows[0])
    bare = []
    for y in range(h):
        for x in range(w):
            if rows[y][x] in (BLACK, OUTLINE):
                continue
            if any(rows[ny][nx] == BLACK
                   for nx in range(max(0, x - 1), min(w, x + 2))
                   for ny in range(max(0, y - 1), min(h, y + 2))):
                bare.append((x, y))
    return bare


def check_item(index, entry, faults):
    name, w, h, bpp, transparent = entry
    if (w, h, bpp, transparent) != expected(index):
        faults.append("item %d: manifest says %s, needs %s" % (index, entry[1:], expected(index)))
    if name == "-":
        if index != 62:
            faults.append("item %d has no picture" % index)
        return None
    path = os.path.normpath(os.path.join(INTRO, name))
    if not os.path.exists(path):
        if index not in (47, 49):
            faults.append("item %d: %s missing" % (index, name))
        return None
    width, height, depth, ctype, rows, palette = read_image(path)
    kind = {24: (2, 8), 8: (3, 8), 1: (3, 1)}[bpp]
    if (width, height) != (w, h) or (ctype, depth) != kind:
        faults.append("item %d: file is %dx%d type %d depth %d" % (index, width, height, ctype, depth))
    return rows


def check_pictures(entries, faults):
    for index, entry in sorted(entries.items()):
        rows = check_item(index, entry, faults)
        if rows is None:
            continue
        drawn = sum(1 for row in rows for p in row if p != BLACK)
        if index in (SPACE, 93):
            if drawn:
                faults.append("item %d must be all black" % index)
        elif index in GLYPHS:
            bare = bare_strokes(rows)
            if bare or not drawn:
                faults.append("glyph %d: strokes touch black at %s, %d drawn" % (index, bare[:3], drawn))
        elif index in LOGO:
            x0, y0, x1, y1 = LOGO_AREA
            outside = [(x, y) for y, row in enumerate(rows) for x, p in enumerate(row)
                       if p != BLACK and not (x0 <= x <= x1 and y0 <= y <= y1)]
            if outside or not drawn:
                faults.append("logo %d: %d pixels outside the band, first %s"
                              % (index, len(outside), outside[:1]))


def check_scroller_font(faults):
    for index in GLYPHS[:46]:
        path = os.path.join(SCROLLER_FONT, "%02d.png" % index)
        if not os.path.exists(path):
            faults.append("scroller font %02d missing" % index)
            continue
        mine = read_image(path)
        ours = read_image(os.path.join(INTRO, "font", "%02d.png" % index))
        width = 20 if index in (0, SPACE) else 21
        if (mine[0], mine[1]) != (width, 31):
            faults.append("scroller font %02d is %dx%d" % (index, mine[0], mine[1]))
        elif [row[:width] for row in ours[4]] != mine[4]:
            faults.append("scroller font %02d differs from the intro's" % index)


def main():
    faults = []
    entries = read_manifest(os.path.join(INTRO, "pictures.txt"), faults)
    check_pictures(entries, faults)
    check_scroller_font(faults)
    for fault in faults:
        print("FAULT:", fault)
    print("%d faults" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
