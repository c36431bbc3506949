# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""What the launcher's menu window shows on an X server, whichever desktop side drew it: its
outline as the X SHAPE rectangles, its picture read back from the screen, and where its
items are."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "art"))

from pngio import read_image  # noqa: E402

FORM_W, FORM_H = 301, 238
# Window rectangles of Image1..Image4 and a point on each item's hot area.
LIGHTS = [(6, 110, 62, 39), (80, 109, 60, 38), (153, 108, 63, 40), (227, 107, 65, 40)]
ITEMS = [(30, 125), (100, 125), (180, 125), (255, 125)]
STRIP = (150, 90)       # CoolButton1
BARE_SKIN = (141, 125)  # the column between CoolButton4 and CoolButton9
OUTLINE_BOUNDS = (4, 15, 297, 219)


def written_in_order(first, second):
    """Whether two carried programs' names (without extension), written one after the other,
    name the first one and then the second: counter 0, then counter 1 under the same stem, or
    counter 0 under another stem when the second of the minute changed between the writes."""
    return first.endswith("0") and (second == first[:-1] + "1" or (second.endswith("0") and second != first))


class MenuView:
    def __init__(self, session, window, art):
        self.x = session
        self.window = window
        self.skin = read_image(os.path.join(art, "skin.png"))[4]
        self.lights = [read_image(os.path.join(art, "light%d.png" % n))[4] for n in range(1, 5)]
        self.left, self.top = session.geometry(window)[:2]

    def outline(self):
        return self.window.shape_get_rectangles(0).rectangles  # the bounding shape

    def outline_bounds(self):
        rects = self.outline()
        return (min(r.x for r in rects), min(r.y for r in rects),
                max(r.x + r.width for r in rects), max(r.y + r.height for r in rects))

    def inside_shape(self):
        rects = self.outline()
        return lambda px, py: any(r.x <= px < r.x + r.width and r.y <= py < r.y + r.height for r in rects)

    def point(self, xy):
        return self.left + xy[0], self.top + xy[1]

    def move(self, xy):
        self.x.xdotool("mousemove", *self.point(xy))

    def click(self, xy, repeat=1):
        self.x.xdotool("mousemove", *self.point(xy), "click", "--repeat", repeat, "--delay", 60, 1)

    def expected_dark(self, px, py):
        """What the window shows at (px, py) with every light out: the skin 6 rows down."""
        sy = py - 6
        if 0 <= sy < 225 and px < 300:
            p = self.skin[sy][px]
            return (0, 0, 0) if p == self.skin[-1][0] else p
        return (0, 0, 0)

    def light_state(self, n):
        """'lit', 'dark' or 'other' for highlight n, over the pixels of its rectangle in the shape."""
        lx, ly, lw, lh = LIGHTS[n]
        shown = self.x.pixels(self.left + lx, self.top + ly, lw, lh)
        inside = self.inside_shape()
        points = [(i, j) for j in range(lh) for i in range(lw) if inside(lx + i, ly + j)]
        if all(shown[j][i] == self.lights[n][j][i] for i, j in points):
            return "lit"
        if all(shown[j][i] == self.expected_dark(lx + i, ly + j) for i, j in points):
            return "dark"
        return "other"

    def wait_lights(self, expected):
        self.x.wait_until(lambda: [self.light_state(n) for n in range(4)] == expected, what="lights " + str(expected))

    def differing_from_dark(self):
        """Points inside the outline where the window does not show the dark menu."""
        shown = self.x.pixels(self.left, self.top, FORM_W, FORM_H)
        return [(px, py) for r in self.outline() for py in range(r.y, r.y + r.height)
                for px in range(r.x, r.x + r.width) if shown[py][px] != self.expected_dark(px, py)]
