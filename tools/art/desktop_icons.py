#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Makes the issue's icon for the desktop's menus and the web edition's home screens: the
launcher's console with its gold D, the window's own icon, drawn again at every size the icon
theme asks for and at the two sizes a web app's manifest names.

    python3 tools/art/desktop_icons.py [assets folder]

Writes desktop/zirkola-dorq-<size>.png (8-bit RGBA, the oval's edge smoothed by its
coverage) for each of SIZES, which the install puts in the hicolor theme, and of WEB_SIZES,
which the web edition's manifest names.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from launcher_pictures import paint_icon  # noqa: E402
from pngio import write_rgba  # noqa: E402

SIZES = (32, 48, 64, 128, 256)
WEB_SIZES = (192, 512)
NAME = "zirkola-dorq-%d.png"


def icon_pixels(size):
    """RGBA rows: the painted colour brought back to full strength where the oval covers
    part of a pixel (the reduction averaged it with the black around), its coverage as
    the opacity."""
    rows, cover = paint_icon(size, 4 if size <= 128 else 2)
    out = []
    for row, cov in zip(rows, cover):
        line = []
        for (r, g, b), c in zip(row, cov):
            if c == 0:
                line.append((0, 0, 0, 0))
            else:
                line.append(tuple(min(255, int(v / c + 0.5)) for v in (r, g, b)) + (int(c * 255 + 0.5),))
        out.append(line)
    return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets")
    folder = os.path.join(root, "desktop")
    os.makedirs(folder, exist_ok=True)
    for size in SIZES + WEB_SIZES:
        write_rgba(os.path.join(folder, NAME % size), size, size, icon_pixels(size))


if __name__ == "__main__":
    main()
