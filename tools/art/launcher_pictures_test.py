# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Checks of the launcher's skin, highlights, icon and window outline: run with
python3 -m unittest discover -s tools/art -p '*_test.py'"""
import os
import struct
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import launcher_mask  # noqa: E402
from launcher_pictures import KEY, LIGHTS  # noqa: E402
from pngio import read_image, write_rgb  # noqa: E402

FOLDER = os.path.join(HERE, "..", "..", "assets", "launcher")
MASK = os.path.join(HERE, "launcher_mask.py")


def picture(name):
    return read_image(os.path.join(FOLDER, name))


def fixture(tmp, art):
    """A skin from rows of '.' (key) and '#' (console) in a temporary file."""
    path = os.path.join(tmp, "skin.png")
    rows = [[KEY if ch == "." else (20, 30, 90) for ch in line] for line in art]
    write_rgb(path, len(rows[0]), len(rows), rows)
    return path


def decode(block):
    (length,) = struct.unpack_from("<I", block)
    if length == 0:
        return None
    head = struct.unpack_from("<8i", block, 4)
    rects = [struct.unpack_from("<4i", block, 36 + 16 * k) for k in range(head[2])]
    return length, head, rects


class WindowOutline(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.block = launcher_mask.mask_from_skin(os.path.join(FOLDER, "skin.png"))
        cls.length, cls.head, cls.rects = decode(cls.block)

    def test_stored_layout(self):
        self.assertEqual(len(self.block), 4 + 2272)
        self.assertEqual(self.length, 2272)
        self.assertEqual(self.head, (32, 1, 140, 2240, 4, 15, 297, 219))

    def test_rectangles(self):
        tops = [r[1] for r in self.rects]
        self.assertEqual(tops, sorted(tops))
        for left, top, right, bottom in self.rects:
            self.assertEqual(left + right, 301, (left, top))
        # one rectangle after another, row for row, never two with one span
        for a, b in zip(self.rects, self.rects[1:]):
            self.assertEqual(a[3], b[1])
            self.assertNotEqual((a[0], a[2]), (b[0], b[2]))

    def test_telling_rows(self):
        def span(y):
            r = next(r for r in self.rects if r[1] <= y < r[3])
            return r[0], r[2] - 1
        for rows, inclusive in ((range(15, 16), (137, 163)), (range(16, 17), (126, 174)),
                                (range(109, 126), (4, 296)), (range(218, 219), (136, 164))):
            for y in rows:
                self.assertEqual(span(y), inclusive, y)
        self.assertEqual([r for r in self.rects if r[1] not in range(109, 126) and r[2] - r[0] >= 293], [])


class MaskScript(unittest.TestCase):
    CASES = [
        ("merge, less the left-most pixel", ["..##..", "..##..", ".####.", "......"],
         [(3, 0, 4, 2), (2, 2, 5, 3)]),
        ("a single pixel spans nothing", ["..#...", ".###..", "......"], [(2, 1, 4, 2)]),
        ("rows apart stay apart", [".###.", ".....", ".###.", "....."],
         [(2, 0, 4, 1), (2, 2, 4, 3)]),
        ("the key is the bottom-left colour", ["#..#", "#..#"], [(2, 0, 3, 2)]),
        ("two runs in a row", [".##.##.", "......."], "refused"),
        ("nothing but key", ["....", "...."], []),
    ]

    def test_cases(self):
        for name, art, expected in self.CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as tmp:
                skin, out = fixture(tmp, art), os.path.join(tmp, "mask.bin")
                run = subprocess.run([sys.executable, MASK, skin, out], capture_output=True,
                                     text=True)
                if expected == "refused":
                    self.assertEqual(run.returncode, 1)
                    self.assertIn("more than one run", run.stderr)
                    self.assertFalse(os.path.exists(out), out)
                    continue
                self.assertEqual(run.returncode, 0, run.stderr)
                with open(out, "rb") as f:
                    block = f.read()
                if not expected:
                    self.assertEqual(block, b"\0\0\0\0")
                    continue
                length, head, rects = decode(block)
                self.assertEqual(rects, expected)
                self.assertEqual(length, 32 + 16 * len(expected))
                self.assertEqual(head[:4], (32, 1, len(expected), 16 * len(expected)))
                self.assertEqual(head[4:], (min(r[0] for r in rects), rects[0][1],
                                            max(r[2] for r in rects), rects[-1][3]))


class Pictures(unittest.TestCase):
    def test_skin(self):
        w, h, depth, ctype, rows, palette = picture("skin.png")
        self.assertEqual((w, h, depth, ctype), (300, 225, 8, 3))
        self.assertEqual(rows[-1][0], KEY)
        self.assertLessEqual(len(palette), 256)

    def test_icon(self):
        w, h, _, ctype, _, palette = picture("icon.png")
        self.assertEqual((w, h, ctype), (32, 32, 3))
        self.assertLessEqual(len(palette), 16)

    def test_lights_fit_the_skin_around_them(self):
        """Shown over the skin, a highlight changes its item and nothing at its
        edges: the edge ring is the window's own picture there (the skin six
        rows lower, black where the skin has its key colour)."""
        skin = picture("skin.png")[4]
        for k, ((lx, ly, lw, lh), depth) in enumerate(LIGHTS):
            with self.subTest(light=k + 1):
                w, h, _, ctype, rows, _ = picture("light%d.png" % (k + 1))
                self.assertEqual((w, h, ctype), (lw, lh, 2 if depth == 24 else 3))
                under = [[(0, 0, 0) if skin[ly - 6 + y][lx + x] == KEY else
                          skin[ly - 6 + y][lx + x] for x in range(lw)] for y in range(lh)]
                ring = [(x, y) for y in range(lh) for x in range(lw)
                        if x in (0, lw - 1) or y in (0, lh - 1)]
                self.assertEqual([rows[y][x] for x, y in ring], [under[y][x] for x, y in ring])
                # the middle lights up: most of it changes, and it gets brighter
                middle = [(x, y) for y in range(8, lh - 8) for x in range(10, lw - 10)]
                changed = [p for p in middle if rows[p[1]][p[0]] != under[p[1]][p[0]]]
                self.assertGreater(len(changed), 0.8 * len(middle))
                self.assertGreater(sum(sum(rows[y][x]) for x, y in middle),
                                   1.5 * sum(sum(under[y][x]) for x, y in middle))


if __name__ == "__main__":
    unittest.main()
