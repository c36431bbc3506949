# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Checks of the second intro's pictures: run with
python3 -m unittest discover -s tools/art -p '*_test.py'"""
import filecmp
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from pngio import read_image  # noqa: E402
from scroller_paint import is_black565, luminance  # noqa: E402

MAKER = os.path.join(HERE, "scroller_pictures.py")


# The glow logo as it must read at its smallest, one character a 10 x 10 cell.
LOGO_AT_40 = [
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "...#####...####+.#...#......#...........",
    ".......#...#..+#.#..+#......#...........",
    "......+#.#.#...#.#.+#+......#...........",
    ".....+#+...#..+#.#+#+..+##+.#.....##+...",
    "....+#+..#.####+.##+...#++#.#......+#...",
    "...+#+...#.#.#+..#+#+..#..#.#....+###...",
    "...#+....#.#.+#+.#.+#+.#..#.#....#+.#...",
    "...#.....#.#..+#.#..+#.#++#.#....#+.#...",
    "...#####.#.#...#.#...#.+##+.####.+###...",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
]


def make(root):
    subprocess.run([sys.executable, MAKER, root], check=True)
    return os.path.join(root, "scroller")


def manifest(folder):
    items = []
    with open(os.path.join(folder, "pictures.txt")) as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                index, name, w, h, bpp, key = line.split()
                items.append((int(index), name, int(w), int(h), int(bpp), key))
    return items


class ScrollerPictures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.folder = make(cls.tmp.name)
        cls.items = manifest(cls.folder)
        cls.own = {i[0]: i for i in cls.items if not i[1].startswith("font/")}
        cls.pixels = {i: read_image(os.path.join(cls.folder, e[1]))[4] for i, e in cls.own.items()}

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_list_names_all_fifty_items_in_order_with_the_font_in_its_places(self):
        self.assertEqual([i[0] for i in self.items], list(range(50)))
        self.assertEqual(sorted(self.own), [45, 46, 47, 49])
        for index, name, w, h, bpp, key in self.items:
            self.assertEqual(key, "black")
            if index in self.own:
                continue
            self.assertEqual(name, "font/%02d.png" % index)
            self.assertEqual((w, h, bpp), (20 if index in (0, 40) else 21, 31,
                                           8 if index == 40 else 24), index)

    def test_pictures_have_their_listed_sizes(self):
        for index, (_, name, w, h, bpp, _) in self.own.items():
            pw, ph, depth, ctype, _, _ = read_image(os.path.join(self.folder, name))
            self.assertEqual((pw, ph, depth, ctype), (w, h, 8, 2), name)

    def test_nothing_meant_to_be_seen_turns_transparent_on_the_16_bit_display(self):
        for index, rows in self.pixels.items():
            bad = [c for row in rows for c in row if c != (0, 0, 0) and is_black565(c)]
            self.assertEqual(bad, [], index)

    def test_illustration_is_a_full_scene_without_holes(self):
        holes = sum(c == (0, 0, 0) for row in self.pixels[45] for c in row)
        self.assertEqual(holes, 0)

    def test_illustration_darkens_right_of_the_tower_without_a_seam(self):
        # Under the lettering the scene is calmer, reached by a slope: no column right of the
        # tower steps from its neighbour in most rows, which would show a hard-edged block.
        rows = self.pixels[45]
        seams = [x for x in range(352, len(rows[0]))
                 if sum(max(abs(a - b) for a, b in zip(row[x], row[x - 1])) > 4 for row in rows)
                 > len(rows) // 4]
        self.assertEqual(seams, [])
        self.assertLess(luminance(rows[240][560]), 0.8 * luminance(rows[240][350]))

    def test_lettering_is_four_letters_with_the_scene_showing_between_them(self):
        # Drawn over the scene: between two letters every row is transparent, so nothing
        # (a bar, a pillar) runs down behind the word and reads as part of the scene.
        rows = self.pixels[46]
        inked = [any(c != (0, 0, 0) for c in row) for row in rows]
        runs = [y for y in range(1, len(rows)) if inked[y] and not inked[y - 1]]
        self.assertEqual(len(runs) + inked[0], 4)

    def test_foreground_frames_the_band_and_leaves_every_row_the_letters_reach_open(self):
        # Drawn over the text at y 348 across the text's whole run: tops of the letters
        # move 30 + 2 pixels either side of 392 (the wave and the shake).
        ink = set()
        font = os.path.join(HERE, "..", "..", "assets", "scroller", "font")   # the font maker's
        for name in os.listdir(font):
            for y, row in enumerate(read_image(os.path.join(font, name))[4]):
                if any(c != (0, 0, 0) for c in row):
                    ink.add(y)
        first, last = 392 - 32 + min(ink) - 348, 392 + 32 + max(ink) - 348
        rows = self.pixels[49]
        hidden = [(x, y) for y in range(first, last + 1) for x in range(393)
                  if rows[y][x] != (0, 0, 0)]
        self.assertEqual(hidden[:5], [])
        for name, band in (("above", range(0, first)), ("below", range(last + 1, 120))):
            bare = [x for x in range(393) if all(rows[y][x] == (0, 0, 0) for y in band)]
            self.assertEqual(bare, [], "columns with nothing %s the band" % name)

    def test_logo_glow_fades_out_before_its_border(self):
        # stretched and added to the screen: a lit border would show the rectangle
        rows = self.pixels[47]
        border = rows[0] + rows[-1] + [r[0] for r in rows] + [r[-1] for r in rows]
        self.assertEqual([c for c in border if c != (0, 0, 0)][:5], [])
        self.assertGreater(max(max(c) for c in rows[100]), 200)

    def test_logo_keeps_its_word_at_every_pixel_of_its_40_by_20_cells(self):
        # Stretched down to 40 x 20 one cell is one screen pixel, and the stretch takes one
        # pixel of each cell, any of them: every pixel of a stroke cell must be bright
        # and every pixel of an open cell dim, or the word blurs. "+" cells may go
        # either way (half filled, they round the corners at full size).
        rows = self.pixels[47]
        worst = {"#": 255.0, ".": 0.0}
        for r, line in enumerate(LOGO_AT_40):
            for col, mark in enumerate(line):
                if mark == "+":
                    continue
                lums = [luminance(rows[y][x]) for y in range(10 * r, 10 * r + 10)
                        for x in range(10 * col, 10 * col + 10)]
                if mark == "#":
                    worst["#"] = min(worst["#"], min(lums))
                else:
                    worst["."] = max(worst["."], max(lums))
        self.assertGreaterEqual(worst["#"], 150)
        self.assertLessEqual(worst["."], 60)

    def test_maker_gives_the_same_bytes_every_time(self):
        with tempfile.TemporaryDirectory() as other:
            again = make(other)
            for _, name, *_ in [self.own[i] for i in self.own] + [(0, "pictures.txt")]:
                self.assertTrue(filecmp.cmp(os.path.join(self.folder, name),
                                            os.path.join(again, name), shallow=False), name)


if __name__ == "__main__":
    unittest.main()
