# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Checks of the reader's look checks on small made-up pictures: run with
python3 -m unittest discover -s tools/art -p '*_test.py'"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from reader_check import EDITO, HEADERS, entry_faults, header_faults, label_faults  # noqa: E402

DIM, BRIGHT, FRAME, LETTER = (30, 12, 50), (250, 200, 90), (240, 110, 60), (230, 235, 250)


def picture(w, h, colour=(0, 0, 0)):
    return [[colour] * w for _ in range(h)]


def fill(rows, x0, y0, x1, y1, colour):
    for y in range(y0, y1):
        for x in range(x0, x1):
            rows[y][x] = colour


def plate(w, h, left, right, cap, cap_top=12, frame=4):
    """A framed plate of rows 0..h-1 across left..right-1, its first letter a block
    `cap` rows high."""
    rows = picture(w, h + 20)
    fill(rows, left, 0, right, h, FRAME)
    fill(rows, left + frame, frame, right - frame, h - frame, DIM)
    fill(rows, left + 20, cap_top, left + 28, cap_top + cap, LETTER)
    fill(rows, left + 34, cap_top + 5, left + 40, cap_top + cap, LETTER)
    return rows


class LabelRule(unittest.TestCase):
    def test_a_shape_is_a_fault_only_where_it_reaches_the_margin(self):
        cases = [("inside", 40, 30, []), ("cut by the foot", 40, 44, [(40, 44, 51, 47)]),
                 ("within three rows of the foot", 40, 40, [(40, 40, 51, 46)]),
                 ("at the left edge", 1, 20, [(1, 20, 12, 26)])]
        for what, x, y, boxes in cases:
            with self.subTest(what):
                rows = picture(80, 48, DIM)
                fill(rows, x, y, x + 12, min(48, y + 7), BRIGHT)
                self.assertEqual(len(label_faults(rows)), len(boxes))
                for box, fault in zip(boxes, label_faults(rows)):
                    self.assertIn(str(box), fault)

    def test_stars_may_sit_on_the_edge(self):
        rows = picture(80, 48, DIM)
        for x, y in ((0, 0), (79, 47), (40, 47)):
            rows[y][x] = BRIGHT
        fill(rows, 60, 45, 61, 48, BRIGHT)     # a star's cross cut by the foot
        rows[46][59] = rows[46][61] = BRIGHT
        self.assertEqual(label_faults(rows), [])


class HeaderRules(unittest.TestCase):
    def headers(self):
        pictures = {index: plate(120, 40, 10, 110, 20) for index in HEADERS}
        pictures[EDITO] = plate(100, 40, 0, 100, 20)[:40]
        return pictures

    def test_one_plate_style_passes(self):
        self.assertEqual(header_faults(self.headers()), [])

    def test_each_departure_from_the_editos_plate_is_named(self):
        lower = plate(120, 40, 10, 110, 20)
        lower.insert(0, [(0, 0, 0)] * 120)
        holed = plate(120, 40, 10, 110, 20)
        holed[20][60] = (0, 0, 0)
        bare = plate(120, 40, 10, 110, 20, frame=0)
        pink = plate(120, 40, 10, 110, 20)
        fill(pink, 60, 10, 70, 30, (200, 60, 170))
        cases = [("plate spans rows 1..40", lower), ("1 transparent pixels", holed),
                 ("no frame", bare), ("outside the édito's palette", pink),
                 ("first letter is 24 rows high", plate(120, 40, 10, 110, 24, cap_top=8))]
        for fault, picture_ in cases:
            with self.subTest(fault):
                found = header_faults(self.headers() | {32: picture_})
                self.assertEqual(len(found), 1, found)
                self.assertIn(fault, found[0])

    def test_a_letter_one_row_taller_passes(self):
        self.assertEqual(header_faults(self.headers() | {36: plate(120, 40, 10, 110, 21)}), [])


class EntryRule(unittest.TestCase):
    def test_entries_with_first_letters_of_two_heights_are_named(self):
        entries = {index: plate(114, 45, 1, 113, 16, frame=3) for index in (4, 5, 8, 33, 35, 9)}
        self.assertEqual(entry_faults(entries), [])
        entries[5] = plate(114, 45, 1, 113, 22, cap_top=6, frame=3)
        found = entry_faults(entries)
        self.assertEqual(len(found), 1)
        self.assertIn("5: 22", found[0])


if __name__ == "__main__":
    unittest.main()
