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

from launcher_view import BARE_SKIN, FORM_H, FORM_W, ITEMS, OUTLINE_BOUNDS, STRIP, MenuView, read_image, written_in_order  # noqa: E402
from wine_prefix import WinePrefix  # noqa: E402
from xsession import DesktopTestCase  # noqa: E402

LAUNCHER, ART = os.path.abspath(sys.argv[1]), sys.argv[2]
PREFIX = WinePrefix(sys.argv[3] if len(sys.argv) > 3 else
                    os.path.join(os.path.dirname(os.path.dirname(LAUNCHER)), "wine-prefix"))
BACKGROUND = (40, 90, 160)
CHILD_TRACE = "child.trace"


def wine_ended():
    """Waits for Wine's server to end: the desktop process it keeps belongs to one display,
    and a test's X server is its own."""
    subprocess.run(["wineserver", "-w"], env=PREFIX.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def windows_path(unix_path):
    """Wine's drive Z: is the Unix root. (winepath would start Wine without the display.)"""
    return "Z:" + unix_path.replace("/", "\\")


def unescaped(field):
    """A trace field holding a Windows path: its backslashes are written doubled."""
    return field.replace("\\\\", "\\")


class WineLauncher:
    """One launcher run under Wine on the test's X server. The programs it starts run headless
    and append their traces to one file of the test's folder."""

    def __init__(self, test):
        self.trace = os.path.join(test.tmp.path, "launcher.trace")
        self.child_trace = os.path.join(test.tmp.path, CHILD_TRACE)
        env = PREFIX.env()
        env["DISPLAY"] = test.x.name
        env["DORQ_OPTIONS"] = "--headless --until 1000ms --trace " + windows_path(self.child_trace)
        self.process = subprocess.Popen(PREFIX.command(LAUNCHER) + ["--trace", windows_path(self.trace)],
                                        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def trace_lines(self):
        if not os.path.exists(self.trace):
            return []
        with open(self.trace, errors="replace") as f:
            return [line.rstrip("\n").split(" ", 1)[1] for line in f if " " in line]

    def written(self):
        """The carried programs' paths and sizes as the launcher wrote them."""
        fields = [line.split()[2:4] for line in self.trace_lines() if line.startswith("carry write")]
        return [(unescaped(path), int(size)) for path, size in fields]

    def child_ended(self):
        if not os.path.exists(self.child_trace):
            return False
        with open(self.child_trace, errors="replace") as f:
            return any(line.split()[1:] == ["exit", "0"] for line in f)

    def wait(self, timeout=60):
        return self.process.wait(timeout=timeout)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


@unittest.skipUnless(os.path.isfile(LAUNCHER), "no %s: run scripts/build-windows first" % LAUNCHER)
@unittest.skipUnless(shutil.which("wine"), "wine is not installed")
class LauncherWineTest(DesktopTestCase):
    @classmethod
    def setUpClass(cls):
        PREFIX.boot()

    @classmethod
    def tearDownClass(cls):
        PREFIX.stop()

    def setUp(self):
        super().setUp()
        self.x.set_background(BACKGROUND)
        self.launcher = None
        # The carried programs go to the test's own folder, as the programs see it.
        self.use_temp_folder(self.tmp.path)

    def use_temp_folder(self, path):
        self.temp = PREFIX.temp_folder(path)
        self.temp_path = self.temp.__enter__()
        wine_ended()

    def tearDown(self):
        if self.launcher:
            self.launcher.kill()
        PREFIX.stop()
        self.temp.__exit__(None, None, None)
        wine_ended()
        super().tearDown()

    def start(self):
        self.launcher = WineLauncher(self)
        self.window = self.x.wait_window("Launcher", timeout=60)
        # The outline follows the window's creation; a query may come before it.
        self.x.wait_until(lambda: len(self.window.shape_get_rectangles(0).rectangles) > 1, timeout=10,
                          what="the outline")
        self.view = MenuView(self.x, self.window, ART)
        icon = read_image(os.path.join(ART, "icon.png"))
        self.icon = (icon[0], icon[1], [[p[:3] for p in row] for row in icon[4]])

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

    def unix_path(self, windows_path):
        self.assertTrue(windows_path.startswith(self.temp_path + "\\"), windows_path)
        return os.path.join(self.tmp.path, windows_path[len(self.temp_path) + 1:])

    def test_menu_window_from_start_to_quit(self):
        self.start()
        self.assertEqual(self.x.geometry(self.window)[2:], (FORM_W, FORM_H))
        self.assertEqual((self.view.left, self.view.top), ((1024 - FORM_W) // 2, (768 - FORM_H) // 2), "centred")

        # The region is the carried outline: 140 rectangles, the desktop showing around them,
        # and inside them the skin six rows down with its key colour black.
        self.assertEqual(len(self.view.outline()), 140)
        self.assertEqual(self.view.outline_bounds(), OUTLINE_BOUNDS)
        self.assertEqual(self.x.pixels(*self.view.point((2, 2)), 1, 1)[0][0], BACKGROUND)
        self.assertEqual(self.x.pixels(*self.view.point((150, 225)), 1, 1)[0][0], BACKGROUND)
        self.x.wait_until(lambda: not self.view.differing_from_dark(), timeout=10, what="the skin drawn")
        self.assertIn(self.icon, self.window_icons(), "the icon's pixels, red, green and blue in place")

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

        # Each item lights its own picture alone; a strip puts every light out; bare skin
        # leaves the light on.
        self.view.wait_lights(["dark"] * 4)
        for n, item in enumerate(ITEMS):
            self.view.move(item)
            self.view.wait_lights(["lit" if i == n else "dark" for i in range(4)])
        self.view.move(STRIP)
        self.view.wait_lights(["dark"] * 4)
        self.view.move(ITEMS[1])
        self.view.move(BARE_SKIN)
        self.view.wait_lights(["dark", "lit", "dark", "dark"])

        # A click on the scroller's item has the shell start its file; the program runs to its end.
        self.view.click(ITEMS[0])
        self.x.wait_until(self.launcher.child_ended, timeout=90, what="the scroller's end")
        spawns = [unescaped(line) for line in self.launcher.trace_lines() if line.startswith("spawn")]
        self.assertEqual(spawns, ["spawn " + written[0][0]])

        # The About item beeps and shows the About window; closing it only hides it.
        self.view.click(ITEMS[2])
        about = self.x.wait_window("About", timeout=20)
        self.assertEqual(self.x.geometry(about)[2:], (759, 528))
        self.assertIn("beep", self.launcher.trace_lines())
        self.x.close_window(about)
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

        # The quit item ends the launcher, which deletes both carried programs.
        self.view.click(ITEMS[3])
        self.assertEqual(self.launcher.wait(), 0)
        self.assertEqual(self.tmp.carried(), [])
        lines = self.launcher.trace_lines()
        self.assertEqual(sorted(unescaped(line.split()[2]) for line in lines if line.startswith("carry delete")),
                         sorted(path for path, _ in written))
        self.assertEqual(lines[-1], "exit 0")
        self.passed = True

    def test_a_carried_program_gone_starts_nothing_and_a_close_request_ends_it(self):
        self.start()
        os.unlink(self.unix_path(self.launcher.written()[1][0]))
        self.view.click(ITEMS[1])
        self.x.wait_until(lambda: any(line.startswith("spawn") for line in self.launcher.trace_lines()),
                          timeout=10, what="the spawn line")
        self.assertIn("spawn  failed: the carried file is gone", self.launcher.trace_lines())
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
        box = self.x.wait_window("Application Error", timeout=60)
        self.assertEqual(self.x.windows("Launcher"), [], "the menu never shows")
        left, top, w, h = self.x.geometry(box)
        self.x.xdotool("mousemove", left + w // 2, top + 5, "key", "Return")
        self.assertEqual(self.launcher.wait(), 1)
        lines = self.launcher.trace_lines()
        self.assertTrue(any(line.startswith("box Application Error | ") for line in lines), lines)
        self.assertEqual(lines[-1], "exit 1")
        self.assertEqual(self.tmp.carried(), [])
        self.passed = True


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)
