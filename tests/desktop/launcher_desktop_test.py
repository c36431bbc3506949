"""The launcher under a real X server, driven by real pointer events.

usage: launcher_desktop_test.py LAUNCHER SKIN_AND_LIGHTS_FOLDER
"""
import os
import re
import signal
import subprocess
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from launcher_view import BARE_SKIN, FORM_H, FORM_W, ITEMS, OUTLINE_BOUNDS, STRIP, MenuView, written_in_order  # noqa: E402
from xsession import DesktopTestCase, XSession  # noqa: E402

LAUNCHER, ART = sys.argv[1], sys.argv[2]
BACKGROUND = (40, 90, 160)


class Launcher:
    """One launcher run with its own temporary folder and traces."""

    def __init__(self, session, tmp, tmpdir=None):
        self.trace = os.path.join(tmp.path, "launcher.trace")
        # The programs it starts run headless and write their traces to the standard error
        # they share with it: a pipe, which each of them opening /dev/stderr cannot truncate.
        env = dict(session.env, TMPDIR=tmpdir or tmp.path, DORQ_OPTIONS="--headless --until 2000ms --trace /dev/stderr")
        self.process = subprocess.Popen([LAUNCHER, "--trace", self.trace], env=env, stderr=subprocess.PIPE,
                                        stdout=subprocess.DEVNULL, text=True)
        self.stderr = []
        self.reader = threading.Thread(target=lambda: self.stderr.extend(self.process.stderr), daemon=True)
        self.reader.start()

    def trace_lines(self):
        with open(self.trace) as f:
            return [line.rstrip("\n").split(" ", 1)[1] for line in f if " " in line]

    def errors(self):
        return "".join(self.stderr)

    def child_exits(self):
        return re.findall(r"^\d+ exit (\d+)$", self.errors(), re.M)

    def wait(self, timeout=30):
        return self.process.wait(timeout=timeout)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class LauncherDesktopTest(DesktopTestCase):
    def setUp(self):
        super().setUp()
        self.x.set_background(BACKGROUND)
        self.launcher = None

    def tearDown(self):
        if self.launcher:
            self.launcher.kill()
        super().tearDown()

    def start(self):
        self.launcher = Launcher(self.x, self.tmp)
        self.window = self.x.wait_window("Launcher")
        self.view = MenuView(self.x, self.window, ART)
        return self.x.geometry(self.window)[2:]

    def launcher_window_on_top(self):
        self.window.configure(stack_mode=0)  # Above
        self.x.display.sync()

    def test_menu_window_from_start_to_quit(self):
        w, h = self.start()
        self.assertEqual((w, h), (FORM_W, FORM_H))
        self.assertEqual((self.view.left, self.view.top), ((1024 - FORM_W) // 2, (768 - FORM_H) // 2), "centred")

        # The outline follows the map request at once; a query may come between the two.
        self.x.wait_until(lambda: len(self.window.shape_get_rectangles(0).rectangles) != 1, timeout=5,
                          what="the outline")
        self.assertEqual(len(self.view.outline()), 140)
        self.assertEqual(self.view.outline_bounds(), OUTLINE_BOUNDS)
        # Outside the shape the desktop shows through.
        self.assertEqual(self.x.pixels(*self.view.point((2, 2)), 1, 1)[0][0], BACKGROUND)
        self.assertEqual(self.x.pixels(*self.view.point((150, 225)), 1, 1)[0][0], BACKGROUND)

        lines = self.launcher.trace_lines()
        written = [l.split()[2] for l in lines if l.startswith("carry write")]
        self.assertEqual(len(written), 2)
        self.assertTrue(written_in_order(*map(os.path.basename, written)), "scroller first, no extension")
        self.assertTrue(all(os.access(p, os.X_OK) for p in written))

        # Each item lights its own picture alone; a strip puts every light out.
        self.view.wait_lights(["dark"] * 4)
        for n, item in enumerate(ITEMS):
            self.view.move(item)
            self.view.wait_lights(["lit" if i == n else "dark" for i in range(4)])
        self.view.move(STRIP)
        self.view.wait_lights(["dark"] * 4)
        # Leaving an item over bare skin keeps its light.
        self.view.move(ITEMS[1])
        self.view.move(BARE_SKIN)
        self.view.wait_lights(["dark", "lit", "dark", "dark"])

        # One click starts one scroller; a double click starts two readers.
        self.view.click(ITEMS[0])
        self.x.wait_until(lambda: len(self.launcher.child_exits()) == 1, timeout=60, what="the scroller's end")
        self.view.click(ITEMS[1], repeat=2)
        self.x.wait_until(lambda: len(self.launcher.child_exits()) == 3, timeout=90, what="two readers' ends")
        self.assertEqual(self.launcher.child_exits(), ["0", "0", "0"])
        spawns = [l.split()[1] for l in self.launcher.trace_lines() if l.startswith("spawn")]
        self.assertEqual(spawns, [written[0], written[1], written[1]])

        # The About item beeps and shows one window; a second click shows no second one.
        self.view.click(ITEMS[2])
        about = self.x.wait_window("About")
        self.assertEqual(self.x.geometry(about)[2:], (759, 528))
        about.configure(x=0, y=self.view.top + FORM_H + 10)  # out of the menu's way, below it
        self.launcher_window_on_top()
        self.view.click(ITEMS[2])
        self.x.wait_until(lambda: self.x.top_level()[-1] == about.id, timeout=10, what="About brought to the front")
        self.assertEqual(len(self.x.windows("About")), 1)
        self.assertEqual(sum(1 for l in self.launcher.trace_lines() if l == "beep"), 2)
        self.x.close_window(self.x.windows("About")[0])
        self.x.wait_until(lambda: not self.x.windows("About"), timeout=10, what="the About window hidden")
        self.assertIsNone(self.launcher.process.poll(), "closing the About window leaves the menu")

        # Dragging bare skin moves the window by the pointer's distance.
        left, top = self.view.left, self.view.top
        self.view.move(BARE_SKIN)
        self.x.xdotool("mousedown", 1)
        self.x.xdotool("mousemove_relative", "--", 40, 30)
        self.x.xdotool("mousemove_relative", "--", -10, 5)
        self.x.xdotool("mouseup", 1)
        self.x.wait_until(lambda: self.x.geometry(self.window)[:2] == (left + 30, top + 35), timeout=10,
                          what="the window dragged")
        self.view.left, self.view.top = left + 30, top + 35

        # The quit item ends the launcher; both carried programs are gone.
        self.view.click(ITEMS[3])
        self.assertEqual(self.launcher.wait(), 0)
        self.assertEqual(self.tmp.carried(), [])
        lines = self.launcher.trace_lines()
        self.assertEqual(sorted(l.split()[2] for l in lines if l.startswith("carry delete")), written)
        self.assertEqual(lines[-1], "exit 0")
        self.passed = True

    def test_signals_and_a_lost_display_end_it_the_normal_way(self):
        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT):
            self.start()
            self.launcher.process.send_signal(number)
            self.assertEqual(self.launcher.wait(), 128 + number, number)
            self.assertEqual(self.tmp.carried(), [], number)
            self.assertEqual(self.launcher.trace_lines()[-1], "exit %d" % (128 + number))
        # The X server going away is the terminal's hang-up of a desktop program.
        other = XSession()
        try:
            self.launcher = Launcher(other, self.tmp)
            other.wait_window("Launcher")
            other.server.kill()
            self.assertEqual(self.launcher.wait(), 128 + signal.SIGHUP)
            self.assertEqual(self.tmp.carried(), [])
        finally:
            other.server.wait()
        self.passed = True

    def test_a_missing_temporary_folder_is_an_application_error(self):
        self.launcher = launcher = Launcher(self.x, self.tmp, tmpdir=os.path.join(self.tmp.path, "missing"))
        box = self.x.wait_window("Application Error")
        self.assertEqual(self.x.windows("Launcher"), [], "the menu never shows")
        left, top, w, h = self.x.geometry(box)
        self.x.xdotool("mousemove", left + w // 2, top + 5, "key", "Return")
        self.assertEqual(launcher.wait(), 1)
        lines = launcher.trace_lines()
        self.assertTrue(any(l.startswith("box Application Error | ") for l in lines), lines)
        self.assertEqual(lines[-1], "exit 1")
        self.assertEqual(self.tmp.carried(), [])
        self.passed = True


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
