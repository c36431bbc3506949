# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""The Windows launcher under Wine on a private X server, driven by real pointer events: Wine
gives the window's region to the X window as its SHAPE, so the outline is read back as on
Linux.

usage: launcher_wine_test.py LAUNCHER_EXE SKIN_AND_LIGHTS_FOLDER [WINE_PREFIX]

Without LAUNCHER_EXE, or without wine, it says so and skips.
"""
import os
import shutil
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "desktop"))
sys.path.insert(0, os.path.join(HERE, "..", "support"))

from launcher_driver import LauncherRun, LauncherTestCase  # noqa: E402
from launcher_view import ITEMS, read_image, written_in_order  # noqa: E402
from trace_reader import read_events, unescaped  # noqa: E402
from wine_prefix import WinePrefix, drive_z_path  # noqa: E402

LAUNCHER, ART = os.path.abspath(sys.argv[1]), sys.argv[2]
PREFIX = WinePrefix(sys.argv[3] if len(sys.argv) > 3 else
                    os.path.join(os.path.dirname(os.path.dirname(LAUNCHER)), "wine-prefix"))
CHILD_TRACE = "child.trace"


class WineLauncher(LauncherRun):
    """One launcher run under Wine on the test's X server. The programs it starts run headless
    and append their traces to one file of the test's folder."""

    def __init__(self, test):
        trace = os.path.join(test.tmp.path, "launcher.trace")
        self.child_trace = os.path.join(test.tmp.path, CHILD_TRACE)
        # Paths spelled on drive Z: here: winepath would start Wine without the display.
        env = PREFIX.env()
        env["DISPLAY"] = test.x.name
        env["DORQ_OPTIONS"] = "--headless --until 1000ms --trace " + drive_z_path(self.child_trace)
        super().__init__(subprocess.Popen(PREFIX.command(LAUNCHER) + ["--trace", drive_z_path(trace)],
                                          env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL), trace)

    def child_ended(self):
        return os.path.exists(self.child_trace) and "exit 0" in read_events(self.child_trace)


@unittest.skipUnless(os.path.isfile(LAUNCHER), "no %s: run scripts/build-windows first" % LAUNCHER)
@unittest.skipUnless(shutil.which("wine"), "wine is not installed")
class LauncherWineTest(LauncherTestCase):
    art = ART

    @classmethod
    def setUpClass(cls):
        PREFIX.boot()

    @classmethod
    def tearDownClass(cls):
        PREFIX.stop()

    def setUp(self):
        super().setUp()
        # The carried programs go to the test's own folder, as the programs see it.
        self.use_temp_folder(self.tmp.path)

    def use_temp_folder(self, path):
        self.temp = PREFIX.temp_folder(path)
        self.temp_path = self.temp.__enter__()

    def tearDown(self):
        if self.launcher:
            self.launcher.kill()
        # Wine's desktop process belongs to this test's X server: it ends here, with the server.
        PREFIX.stop()
        self.temp.__exit__(None, None, None)
        super().tearDown()

    def launch(self):
        return WineLauncher(self)

    def window_icons(self):
        """The images of the window's _NET_WM_ICON, each as (width, height, rows of (r, g, b))."""
        atom = self.x.display.intern_atom("_NET_WM_ICON")
        prop = self.window.get_full_property(atom, 0)
        data = list(prop.value) if prop else []
        icons = []
        while len(data) >= 2:
            w, h = data[0], data[1]
            pixels = data[2:2 + w * h]
            data = data[2 + w * h:]
            rows = [[((p >> 16) & 255, (p >> 8) & 255, p & 255) for p in pixels[y * w:(y + 1) * w]] for y in range(h)]
            icons.append((w, h, rows))
        return icons

    def unix_path(self, program_path):
        self.assertTrue(program_path.startswith(self.temp_path + "\\"), program_path)
        return os.path.join(self.tmp.path, program_path[len(self.temp_path) + 1:])

    def test_menu_window_from_start_to_quit(self):
        self.start()
        # The region is the carried outline: 140 rectangles, the desktop showing around them,
        # and inside them the skin six rows down with its key colour black.
        self.check_centred_and_outlined()
        self.x.wait_until(lambda: not self.view.differing_from_dark(), what="the skin drawn")
        icon = read_image(os.path.join(ART, "icon.png"))
        icon = (icon[0], icon[1], [[p[:3] for p in row] for row in icon[4]])
        self.assertIn(icon, self.window_icons(), "the icon's pixels, red, green and blue in place")

        # Both programs written into the temporary folder as .exe files, scroller first, byte
        # for byte the size the trace says.
        written = self.launcher.written()
        self.assertEqual(len(written), 2, written)
        names = [path.rsplit("\\", 1)[1] for path, _ in written]
        self.assertTrue(all(n.startswith("~fs") and n.endswith(".exe") for n in names), names)
        self.assertTrue(written_in_order(*(n[:-len(".exe")] for n in names)), names)
        files = [self.unix_path(path) for path, _ in written]
        for f, (_, size) in zip(files, written):
            with open(f, "rb") as program:
                self.assertEqual(program.read(2), b"MZ", f)
            self.assertEqual(os.path.getsize(f), size, f)

        self.walk_the_lights()

        # A click on the scroller's item has the shell start its file; the program runs to its end.
        self.view.click(ITEMS[0])
        self.x.wait_until(self.launcher.child_ended, what="the scroller's end")
        spawns = [unescaped(line) for line in self.launcher.trace_lines() if line.startswith("spawn")]
        self.assertEqual(spawns, ["spawn " + written[0][0]])

        # The About item beeps and shows the About window.
        self.view.click(ITEMS[2])
        about = self.x.wait_window("About")
        self.assertEqual(self.x.geometry(about)[2:], (759, 528))
        self.assertIn("beep", self.launcher.trace_lines())
        self.close_about(about)

        self.drag()
        self.quit([path for path, _ in written])
        self.passed = True

    def test_a_carried_program_gone_starts_nothing_and_a_close_request_ends_it(self):
        self.start()
        os.unlink(self.unix_path(self.launcher.written()[1][0]))
        self.view.click(ITEMS[1])
        self.x.wait_until(lambda: any(line.startswith("spawn") for line in self.launcher.trace_lines()),
                          what="the spawn line")
        self.assertIn("spawn  failed: the carried file is gone", self.launcher.trace_lines())
        # The launcher says so in a box of its own; answered, the box goes and the menu stays.
        self.x.wait_until(lambda: len(self.x.windows("Launcher")) == 2, what="the box beside the menu")
        box = next(w for w in self.x.windows("Launcher") if w.id != self.window.id)
        self.assertTrue(any(line.startswith("box Launcher | Cannot start the ")
                            for line in self.launcher.trace_lines()), self.launcher.trace_lines())
        left, top, w, h = self.x.geometry(box)
        self.x.xdotool("mousemove", left + w // 2, top + 5, "key", "Return")
        self.x.wait_until(lambda: len(self.x.windows("Launcher")) == 1, what="the box gone")
        self.assertIsNone(self.launcher.process.poll())
        # The desktop's close request ends it as its quit item does.
        self.x.close_window(self.window)
        self.assertEqual(self.launcher.wait(), 0)
        self.assertEqual(self.tmp.carried(), [])
        self.assertEqual(self.launcher.trace_lines()[-1], "exit 0")
        self.passed = True

    def test_a_temporary_folder_that_cannot_be_written_is_an_application_error(self):
        self.temp.__exit__(None, None, None)
        self.use_temp_folder(os.path.join(self.tmp.path, "missing"))
        self.launcher = WineLauncher(self)
        self.check_application_error()
        self.passed = True


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)
