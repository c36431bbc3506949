# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Checks of the desktop's icons: run with
python3 -m unittest discover -s tools/art -p '*_test.py'"""
import math
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from desktop_icons import NAME, SIZES, WEB_SIZES  # noqa: E402
from pngio import read_image, read_rgba  # noqa: E402

ASSETS = os.path.join(HERE, "..", "..", "assets")


def icon(size):
    return read_rgba(os.path.join(ASSETS, "desktop", NAME % size))


def reduced(rows, to):
    """The icon brought down to to x to pixels over a black ground (box filter)."""
    k = len(rows) // to
    out = []
    for y in range(to):
        line = []
        for x in range(to):
            block = [rows[y * k + j][x * k + i] for j in range(k) for i in range(k)]
            line.append(tuple(sum(p[c] * p[3] / 255.0 for p in block) / len(block) for c in range(3)))
        out.append(line)
    return out


class DesktopIcons(unittest.TestCase):
    def test_each_size_is_the_oval_with_clear_corners(self):
        for size in SIZES + WEB_SIZES:
            with self.subTest(size=size):
                w, h, rows = icon(size)
                self.assertEqual((w, h), (size, size))
                for x, y in ((0, 0), (size - 1, 0), (0, size - 1), (size - 1, size - 1)):
                    self.assertEqual(rows[y][x][3], 0)
                self.assertEqual(rows[size // 2][size // 2][3], 255)
                # opacity is the oval's coverage: its area, edges smoothed rather than cut
                area = sum(p[3] for row in rows for p in row) / 255.0 / size ** 2
                self.assertAlmostEqual(area, math.pi * (0.5 - 3 / 128.0) * 0.4, delta=0.01)
                edge = [p for row in rows for p in row if 0 < p[3] < 255]
                self.assertGreater(len(edge), size)

    def test_every_size_shows_the_window_icon(self):
        # The launcher's window icon (16 colours, its surroundings black) against each size,
        # both brought down to 16 pixels: the same console and D, nowhere far off.
        _, _, _, _, window, _ = read_image(os.path.join(ASSETS, "launcher", "icon.png"))
        window = reduced([[p + (255,) for p in row] for row in window], 16)
        for size in SIZES + WEB_SIZES:
            with self.subTest(size=size):
                small = reduced(icon(size)[2], 16)
                diffs = [sum(abs(a - b) for a, b in zip(small[y][x], window[y][x])) / 3.0
                         for y in range(16) for x in range(16)]
                # (the window icon's edge is cut where the oval covers half a pixel)
                self.assertLess(sum(diffs) / len(diffs), 7.0)
                self.assertLess(sorted(diffs)[int(0.9 * len(diffs))], 15.0)

if __name__ == "__main__":
    unittest.main()
