#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Checks the look the reader's pictures share, read from the pictures themselves:

    python3 tools/art/reader_check.py [reader assets folder]

- the page background keeps everything it draws but single stars off its outer margin,
  so its label lies whole inside the picture;
- the six article headers are one plate each, as tall as the édito's, in its copper frame
  (the frame's colours matched on the left, right and top edges), painted from one palette,
  and their titles' capitals are of one height;
- the six menu entries' capitals are of one height.
Exits 1 and lists the faults when something is wrong.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from pngio import read_image  # noqa: E402
from scroller_paint import luminance  # noqa: E402

READER = os.path.join(os.path.dirname(os.path.dirname(HERE)), "assets", "reader")
BLACK = (0, 0, 0)
EDITO = 6
HEADERS = (6, 7, 32, 34, 36, 37)
ENTRIES = (4, 5, 8, 33, 35, 9)
MARGIN = 3            # rows and columns along the background's edges kept clear
STAR = 5              # bright pixels a star with its cross may have
BRIGHT = 100          # luminance above the background's dim backdrop
FRAME = 4             # the plates' frame, in pixels
FRAME_SLACK = 12      # per channel: each picture has its own 256 colours
PALETTE_SLACK = 40    # a header's colour lies this near one of the édito's
INK = 24              # per channel: a letter's pixel, not the field's faint edge
CAP_SLACK = 1         # rows: slanted strokes meet the rows a little differently
ENTRY_FRAME = 3       # the menu entries' frame, and its corners cut this far in
ENTRY_CORNER = 9


def picture_files(folder):
    names = {}
    with open(os.path.join(folder, "pictures.txt")) as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                parts = line.split()
                names[int(parts[0])] = os.path.join(folder, parts[1])
    return names


def groups(rows, keep):
    """8-connected groups of the pixels where keep(colour) holds, as lists of (x, y)."""
    h, w = len(rows), len(rows[0])
    seen = [[False] * w for _ in range(h)]
    out = []
    for y in range(h):
        for x in range(w):
            if seen[y][x] or not keep(rows[y][x]):
                continue
            seen[y][x] = True
            todo, group = [(x, y)], []
            while todo:
                px, py = todo.pop()
                group.append((px, py))
                for ny in (py - 1, py, py + 1):
                    for nx in (px - 1, px, px + 1):
                        if 0 <= ny < h and 0 <= nx < w and not seen[ny][nx] and keep(rows[ny][nx]):
                            seen[ny][nx] = True
                            todo.append((nx, ny))
            out.append(group)
    return out


def label_faults(rows):
    """Bright shapes larger than a star that reach the background's outer margin."""
    h, w = len(rows), len(rows[0])
    faults = []
    for group in groups(rows, lambda c: luminance(c) > BRIGHT):
        if len(group) <= STAR:
            continue
        xs = [x for x, _ in group]
        ys = [y for _, y in group]
        box = (min(xs), min(ys), max(xs), max(ys))
        if box[0] < MARGIN or box[1] < MARGIN or box[2] >= w - MARGIN or box[3] >= h - MARGIN:
            faults.append("background: a drawn shape at %s comes within %d pixels of the "
                          "picture's edge" % (box, MARGIN))
    return faults


def plate_box(rows):
    """(left, top, right, bottom) of what is not black, inclusive."""
    drawn = [(x, y) for y, row in enumerate(rows) for x, c in enumerate(row) if c != BLACK]
    xs = [x for x, _ in drawn]
    ys = [y for _, y in drawn]
    return min(xs), min(ys), max(xs), max(ys)


def ink_height(rows, box, frame, corner=0):
    """Rows spanned by the first letter of what is drawn inside a frame: the field inside
    the frame has one colour a row, the one its first column shows, but where letters (with
    their outline and shadow) cross it, or their soft edges come near it; the leftmost such
    pixel's group is the first letter. corner: columns more to leave out, beside a frame's
    cut corners; the letters keep clear of the field's first column."""
    left, top, right, bottom = box
    x0, x1 = left + frame + corner, right - frame - corner
    y0, y1 = top + frame, bottom - frame
    field = [row[x0:x1 + 1] for row in rows[y0:y1 + 1]]
    ink = [[not near(c, row[0], INK) for c in row] for row in field]
    found = groups(ink, lambda c: c)
    if not found:
        return 0
    first = min(found, key=lambda g: min(x for x, _ in g))
    ys = [y for _, y in first]
    return max(ys) - min(ys) + 1


def near(a, b, slack):
    return all(abs(p - q) <= slack for p, q in zip(a, b))


def frame_colours(rows, box):
    """The frame's colours across its width at the middle of its left, right and top edges."""
    left, top, right, bottom = box
    mid_y, mid_x = (top + bottom) // 2, (left + right) // 2
    return ([rows[mid_y][left + k] for k in range(FRAME)] +
            [rows[mid_y][right - k] for k in range(FRAME)] +
            [rows[top + k][mid_x] for k in range(FRAME)])


def header_faults(pictures):
    """pictures: {index: rows} of the six headers; the édito's sets the style."""
    faults = []
    edito = pictures[EDITO]
    edito_box = plate_box(edito)
    edito_frame = frame_colours(edito, edito_box)
    edito_colours = {c for row in edito for c in row}
    edito_caps = ink_height(edito, edito_box, FRAME)
    for index in HEADERS:
        rows = pictures[index]
        box = plate_box(rows)
        left, top, right, bottom = box
        name = "header %d" % index
        if (top, bottom - top + 1) != (0, len(edito)):
            faults.append("%s: its plate spans rows %d..%d, not the édito's 0..%d"
                          % (name, top, bottom, len(edito) - 1))
        holes = sum(c == BLACK for row in rows[top:bottom + 1] for c in row[left:right + 1])
        if holes:
            faults.append("%s: %d transparent pixels inside its plate" % (name, holes))
        frame = frame_colours(rows, box)
        if not all(near(a, b, FRAME_SLACK) for a, b in zip(frame, edito_frame)):
            faults.append("%s: no frame like the édito's round its plate" % name)
        strays = {c for row in rows for c in row if c != BLACK
                  and not any(near(c, e, PALETTE_SLACK) for e in edito_colours)}
        if strays:
            faults.append("%s: %d colours outside the édito's palette, e.g. %s"
                          % (name, len(strays), sorted(strays)[:3]))
        caps = ink_height(rows, box, FRAME)
        if abs(caps - edito_caps) > CAP_SLACK:
            faults.append("%s: its title's first letter is %d rows high, the édito's %d"
                          % (name, caps, edito_caps))
    return faults


def entry_faults(pictures):
    """pictures: {index: rows} of the six menu entries."""
    heights = {index: ink_height(pictures[index], plate_box(pictures[index]), ENTRY_FRAME,
                                 ENTRY_CORNER) for index in ENTRIES}
    if max(heights.values()) - min(heights.values()) <= CAP_SLACK:
        return []
    return ["menu entries: their first letters are of different heights (rows): %s"
            % ", ".join("%d: %d" % item for item in sorted(heights.items()))]


def faults(folder):
    files = picture_files(folder)

    def rows(index):
        return read_image(files[index])[4]

    return (label_faults(rows(0)) + header_faults({i: rows(i) for i in HEADERS}) +
            entry_faults({i: rows(i) for i in ENTRIES}))


def main():
    found = faults(sys.argv[1] if len(sys.argv) > 1 else READER)
    for fault in found:
        print(fault)
    if found:
        sys.exit(1)


if __name__ == "__main__":
    main()
