#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Builds assets/intro/credits.txt from the credits as they are read on screen.

The intro shows eight rows that climb together; each row text is read in
14-character lines and the screen interleaves them: reading line m is line
m // 8 of row m % 8. Writing the 48 reading lines here and interleaving them
keeps the text editable in reading order.
"""
import os
import sys

WIDTH = 14
ROWS = 8
SHOWN = 6  # lines 0..5 of a row are shown; the rest is padding
ROW_LENGTHS = (95, 95, 95, 107, 95, 96, 95, 95)

# (reading line, first column, text); every other line is blank.
READING = (
    (0, 0, "ZIRKOLA  DORQ"),
    (1, 1, "RECRUTE !!!"),
    (2, 0, "REDACTEURS"),
    (3, 5, "MUSICIENS"),
    (4, 0, "GRAPHISTES"),
    (5, 10, "SONT"),
    (6, 0, "LES BIENVENUS."),
    (9, 0, "CONTACTEZ-NOUS"),
    (10, 1, "abcdefghijkl"),  # the contact address glyphs of row 2
    (11, 7, "@"),             # the pause marker, drawn as nothing
    (15, 0, "UN GRAND BRAVO"),
    (16, 0, "AU DESSINATEUR"),
    (17, 0, "DE CETTE IMAGE"),
    (18, 9, "KRAYO"),
    (19, 0, "C`EST DU SUPER"),
    (20, 0, "BOULOT !"),
    (21, 5, "----"),
    (23, 0, "CREDITS:"),
    (25, 0, "ZIKMU"),
    (26, 10, "NOIZ"),
    (28, 0, "GFX"),
    (29, 8, "PIXLOR"),
    (31, 0, "CODE"),
    (32, 7, "ZEBULON"),
    (35, 0, "BONNE LECTURE."),
)


def reading_lines():
    lines = [" " * WIDTH for _ in range(ROWS * SHOWN)]
    for m, col, text in READING:
        assert col + len(text) <= WIDTH, (m, text)
        lines[m] = (" " * col + text).ljust(WIDTH)
    return lines


def row_texts():
    lines = reading_lines()
    rows = []
    for k in range(ROWS):
        shown = "".join(lines[n * ROWS + k] for n in range(SHOWN))
        rows.append(shown.ljust(ROW_LENGTHS[k]))
    return rows


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    out = os.path.join(root, "assets", "intro", "credits.txt")
    if len(sys.argv) > 1:
        out = sys.argv[1]
    with open(out, "w", encoding="ascii", newline="\n") as f:
        for row in row_texts():
            f.write(row + "\n")


if __name__ == "__main__":
    main()
