# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Checks of the reader's pictures: run with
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
from reader_pictures import (ENTRIES, ENTRY_FIELD, ENTRY_OUTLINE, HEADERS, PANEL, entry_lines,  # noqa: E402
                             marker_frame)
from scroller_paint import is_black565, is_white565, keyed_rows, quantize  # noqa: E402

MAKER = os.path.join(HERE, "reader_pictures.py")

# What the reader's screens expect of each item: size, depth, transparent colour.
EXPECTED = {0: (627, 449, 8, "black"), 1: (389, 380, 8, "none"), 2: (519, 58, 24, "none"),
            3: (80, 80, 8, "none"), 6: (367, 69, 8, "none"), 7: (470, 92, 8, "black"),
            10: (365, 395, 24, "black"), 31: (480, 384, 8, "none"),
            32: (522, 102, 8, "black"), 34: (544, 85, 8, "black"),
            36: (522, 102, 8, "black"), 37: (522, 102, 8, "black")}
EXPECTED.update({i: (114, 45, 8, "black") for i in (4, 5, 8, 33, 35, 9)})
EXPECTED.update({i: (80, 80, 24, "white") for i in range(11, 31)})


def make(root):
    subprocess.run([sys.executable, MAKER, root], check=True)
    return os.path.join(root, "reader")


class ReaderPictures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.folder = make(cls.tmp.name)
        cls.items = []
        with open(os.path.join(cls.folder, "pictures.txt")) as f:
            for line in f:
                if line.strip() and not line.startswith("#"):
                    index, name, w, h, bpp, key = line.split()
                    cls.items.append((int(index), name, int(w), int(h), int(bpp), key))
        cls.pics = {i[0]: read_image(os.path.join(cls.folder, i[1])) for i in cls.items}

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_list_has_all_38_items_with_the_expected_sizes_depths_and_keys(self):
        self.assertEqual([i[0] for i in self.items], list(range(38)))
        for index, name, w, h, bpp, key in self.items:
            self.assertEqual((w, h, bpp, key), EXPECTED[index], index)
            pw, ph, depth, ctype, _, _ = self.pics[index]
            self.assertEqual((pw, ph, depth, ctype), (w, h, 8, 3 if bpp == 8 else 2), name)

    def test_keyed_colours_appear_only_where_meant(self):
        for index, name, _, _, _, key in self.items:
            pixels = [c for row in self.pics[index][4] for c in row]
            if key == "black":
                self.assertFalse([c for c in pixels if c != (0, 0, 0) and is_black565(c)][:5],
                                 name)
            if key == "white":
                self.assertFalse([c for c in pixels
                                  if c != (255, 255, 255) and is_white565(c)][:5], name)
                rows = self.pics[index][4]
                self.assertEqual(rows[0][0], (255, 255, 255))
                self.assertNotEqual(rows[46][44], (255, 255, 255))

    def test_plain_items_are_all_black(self):
        for index in (3, 31):
            self.assertEqual([c for row in self.pics[index][4] for c in row if c != (0, 0, 0)][:5], [], index)

    def test_text_area_of_the_page_background_stays_dark(self):
        rows = self.pics[0][4]
        brightest = max(max(rows[y][x]) for y in range(100, 400) for x in range(50, 520))
        self.assertLess(brightest, 90)

    def test_headers_end_above_the_page_panels_border(self):
        # Drawn at the top of the screen over the page background: a header's word and
        # underline stay clear of the border's top row, with a black row or two between.
        border_top = PANEL[1] - 6
        for index, _, _, title, _ in HEADERS:
            with self.subTest(title=title):
                rows = self.pics[index][4]
                drawn = [y for y, row in enumerate(rows) if any(c != (0, 0, 0) for c in row)]
                self.assertLess(max(drawn), border_top - 1)

    def test_every_menu_label_fits_its_entry_at_the_one_size(self):
        # A label too long for the entry's field must be broken in two lines, not shrunk
        # or run into the frame's cut corners.
        for _, label in ENTRIES:
            with self.subTest(label=label):
                for line in entry_lines(label, 114, 45):
                    x0, y0, x1, y1 = line.bounds(grow=ENTRY_OUTLINE)
                    self.assertGreaterEqual(x0, ENTRY_FIELD[0])
                    self.assertLessEqual(x1, ENTRY_FIELD[1])
                    self.assertGreaterEqual(y0, 4)
                    self.assertLessEqual(y1, 41)

    def test_marker_frames_loop(self):
        first = keyed_rows(marker_frame(0), "white")
        self.assertEqual(keyed_rows(marker_frame(20), "white"), first)
        self.assertNotEqual(keyed_rows(marker_frame(1), "white"), first)

    def test_reduction_to_256_colours_keeps_the_transparent_black_apart(self):
        rows = [[(x, y, (x * y) % 256) for x in range(64)] for y in range(64)]
        rows[0][:4] = [(0, 0, 0), (1, 0, 2), (3, 1, 0), (0, 0, 0)]
        for keep in (False, True):
            indices, palette = quantize(rows, 256, keep_black=keep)
            self.assertLessEqual(len(palette), 256)
            if keep:
                self.assertEqual(palette[0], (0, 0, 0))
                self.assertEqual((indices[0][0], indices[0][3]), (0, 0))
                self.assertEqual([palette[i] for row in indices for i in row if i != 0 and is_black565(palette[i])][:5],
                                 [])

    def test_maker_gives_the_same_bytes_every_time(self):
        with tempfile.TemporaryDirectory() as other:
            again = make(other)
            for name in [i[1] for i in self.items] + ["pictures.txt"]:
                self.assertTrue(filecmp.cmp(os.path.join(self.folder, name),
                                            os.path.join(again, name), shallow=False), name)


if __name__ == "__main__":
    unittest.main()
