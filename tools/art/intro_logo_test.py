# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Checks of the intro's logo frames (as committed; check-assets holds them to the
maker): run with python3 -m unittest discover -s tools/art -p '*_test.py'"""
import colorsys
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from intro_logo import LETTER_BASE  # noqa: E402
from pngio import read_image  # noqa: E402
from scroller_paint import luminance  # noqa: E402

INTRO = os.path.join(HERE, "..", "..", "assets", "intro")
FRAMES = range(63, 93)


# The issue's blue and orange (the banner's, the robot's and the credit rows' chrome), as hues
# in degrees.
BLUE, ORANGE = (200, 245), (10, 45)


def hue(c):
    h, _, s = colorsys.rgb_to_hls(*(v / 255.0 for v in c))
    return h * 360.0, s


def credit_colours():
    colours = []
    for folder, prefix in ((os.path.join(INTRO, "font"), None),
                           (os.path.join(INTRO, "pictures"), "contact_")):
        for name in sorted(os.listdir(folder)):
            if prefix is None or name.startswith(prefix):
                colours += [c for row in read_image(os.path.join(folder, name))[4] for c in row
                            if c != (0, 0, 0)]
    return colours


class IntroLogo(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.frames = []
        for index in FRAMES:
            _, _, _, _, rows, palette = read_image(
                os.path.join(INTRO, "pictures", "logo_%02d.png" % index))
            cls.frames.append([[palette.index(c) for c in row] for row in rows])
        cls.palette = palette
        cls.pixels = [palette[v] for frame in cls.frames for row in frame for v in row if v]

    def test_logo_wears_the_issues_blue_and_orange(self):
        # every colour with a hue to speak of (not grey, not near black)
        off = set()
        for c in set(self.pixels):
            h, s = hue(c)
            if s > 0.3 and luminance(c) >= 30 and not (BLUE[0] <= h <= BLUE[1] or
                                                        ORANGE[0] <= h <= ORANGE[1]):
                off.add(round(h))
        self.assertEqual(sorted(off), [], "logo hues outside the blue and the orange")

    def test_credit_rows_stand_out_where_they_cross_the_logo(self):
        # The rows climb over the logo in the same colours: they read by their brightness.
        # The logo's brightest twentieth stays under half the middle of the rows' lit faces.
        faces = sorted(luminance(c) for c in credit_colours() if luminance(c) >= 80)
        logo = sorted(luminance(c) for c in self.pixels)
        self.assertLessEqual(logo[int(0.95 * len(logo))], 0.5 * faces[len(faces) // 2])

    def test_logo_reads_zd_with_the_ball_behind_the_d(self):
        # Letter columns fall into two runs, Z and D; the ball may start only under the D
        # (not between the letters, where it reads as an O) and shows well beyond it.
        letters, ball, front = set(), set(), 0
        for frame in self.frames:
            for row in frame:
                for x, v in enumerate(row):
                    if v >= LETTER_BASE:
                        letters.add(x)
                    elif v:
                        ball.add(x)
        runs = []
        for x in sorted(letters):
            if runs and runs[-1][1] == x - 1:
                runs[-1][1] = x
            else:
                runs.append([x, x])
        self.assertEqual(len(runs), 2, runs)
        (z0, z1), (d0, d1) = runs
        self.assertGreater(min(ball), d0, "the ball lies before the D")
        self.assertGreater(max(ball) - d1, (max(ball) - min(ball)) // 2, "the D hides the ball")
        # in front: where the D and the ball share columns, the D's pixels are the same
        # in every frame while the ball turns behind them
        for y, row in enumerate(self.frames[0]):
            for x in range(min(ball), d1 + 1):
                if row[x] >= LETTER_BASE:
                    front += 1
                    self.assertTrue(all(f[y][x] == row[x] for f in self.frames), (x, y))
        self.assertGreater(front, 0, "the D overlaps the ball")


if __name__ == "__main__":
    unittest.main()
