# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Driving the launcher's menu window on a private X server: the steps that are the same
whichever desktop side draws it. Each side's test starts the launcher its own way and makes
its own checks between these steps."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))

from launcher_view import BARE_SKIN, FORM_H, FORM_W, ITEMS, OUTLINE_BOUNDS, STRIP, MenuView  # noqa: E402
from trace_reader import carried_deleted, carried_written, read_events  # noqa: E402
from xsession import LIMIT, DesktopTestCase  # noqa: E402

BACKGROUND = (40, 90, 160)


class LauncherRun:
    """One launcher process and the trace file it writes."""

    def __init__(self, process, trace_path):
        self.process, self.trace = process, trace_path

    def trace_lines(self):
        """The events traced so far; none before the launcher has opened its trace."""
        return read_events(self.trace) if os.path.exists(self.trace) else []

    def written(self):
        """(path, bytes) of the carried programs as the launcher wrote them."""
        return carried_written(self.trace_lines())

    def wait(self):
        """The launcher's exit code, once it has ended."""
        return self.process.wait(timeout=LIMIT)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class LauncherTestCase(DesktopTestCase):
    """A test of the launcher on its own X server with a plain background. A side's test
    implements launch(), which starts a LauncherRun, and sets art, the folder of the skin and
    the lights."""

    art = None

    def setUp(self):
        super().setUp()
        self.x.set_background(BACKGROUND)
        self.launcher = None

    def tearDown(self):
        if self.launcher:
            self.launcher.kill()
        super().tearDown()

    def launch(self):
        raise NotImplementedError

    def start(self, run=None):
        """Starts the launcher (launch()'s, or the run given) and waits for its menu window
        with its outline."""
        self.launcher = run or self.launch()
        self.window = self.x.wait_window("Launcher")
        # The outline follows the window's mapping; a query may come before it.
        self.x.wait_until(lambda: len(self.window.shape_get_rectangles(0).rectangles) > 1, what="the outline")
        self.view = MenuView(self.x, self.window, self.art)

    def check_centred_and_outlined(self):
        """The menu window at the form's size in the middle of the screen, shaped by its outline:
        140 rectangles, and outside them the desktop showing through."""
        self.assertEqual(self.x.geometry(self.window)[2:], (FORM_W, FORM_H))
        self.assertEqual((self.view.left, self.view.top), ((1024 - FORM_W) // 2, (768 - FORM_H) // 2), "centred")
        self.assertEqual(len(self.view.outline()), 140)
        self.assertEqual(self.view.outline_bounds(), OUTLINE_BOUNDS)
        self.assertEqual(self.x.pixels(*self.view.point((2, 2)), 1, 1)[0][0], BACKGROUND)
        self.assertEqual(self.x.pixels(*self.view.point((150, 225)), 1, 1)[0][0], BACKGROUND)

    def walk_the_lights(self):
        """Each item lights its own picture alone; a strip puts every light out; bare skin
        leaves the light on."""
        self.view.wait_lights(["dark"] * 4)
        for n, item in enumerate(ITEMS):
            self.view.move(item)
            self.view.wait_lights(["lit" if i == n else "dark" for i in range(4)])
        self.view.move(STRIP)
        self.view.wait_lights(["dark"] * 4)
        self.view.move(ITEMS[1])
        self.view.move(BARE_SKIN)
        self.view.wait_lights(["dark", "lit", "dark", "dark"])

    def close_about(self, about):
        """Closing the About window only hides it."""
        self.x.close_window(about)
        self.x.wait_until(lambda: not self.x.windows("About"), what="the About window hidden")
        self.assertIsNone(self.launcher.process.poll(), "closing the About window leaves the menu")

    def drag(self):
        """Dragging bare skin moves the window by the pointer's distance."""
        left, top = self.view.left, self.view.top
        self.view.move(BARE_SKIN)
        self.x.xdotool("mousedown", 1)
        self.x.xdotool("mousemove_relative", "--", 40, 30)
        self.x.xdotool("mousemove_relative", "--", -10, 5)
        self.x.xdotool("mouseup", 1)
        self.x.wait_until(lambda: self.x.geometry(self.window)[:2] == (left + 30, top + 35), what="the window dragged")
        self.view.left, self.view.top = left + 30, top + 35

    def quit(self, written):
        """The quit item ends the launcher, which deletes the carried programs it wrote (their
        paths as the trace gives them)."""
        self.view.click(ITEMS[3])
        self.assertEqual(self.launcher.wait(), 0)
        self.assertEqual(self.tmp.carried(), [])
        lines = self.launcher.trace_lines()
        self.assertEqual(sorted(carried_deleted(lines)), sorted(written))
        self.assertEqual(lines[-1], "exit 0")

    def check_application_error(self):
        """A launcher that cannot write its programs shows an Application Error box and no
        menu, and ends with exit code 1 once the box is answered."""
        box = self.x.wait_window("Application Error")
        self.assertEqual(self.x.windows("Launcher"), [], "the menu never shows")
        # The key goes to the box wherever it is: given the keyboard, not the pointer. FLTK
        # moves its box once it is on screen, and a pointer put on it before that is left
        # over the desktop.
        self.x.xdotool("windowfocus", "--sync", box.id, "key", "Return")
        self.assertEqual(self.launcher.wait(), 1)
        lines = self.launcher.trace_lines()
        self.assertTrue(any(line.startswith("box Application Error | ") for line in lines), lines)
        self.assertEqual(lines[-1], "exit 1")
        self.assertEqual(self.tmp.carried(), [])
