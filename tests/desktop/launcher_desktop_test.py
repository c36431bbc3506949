# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""The launcher under a real X server, driven by real pointer events.

usage: launcher_desktop_test.py LAUNCHER SKIN_AND_LIGHTS_FOLDER
"""
import os
import signal
import subprocess
import sys
import threading
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "support"))

from launcher_driver import LauncherRun, LauncherTestCase  # noqa: E402
from launcher_view import FORM_H, ITEMS, written_in_order  # noqa: E402
from trace_reader import events  # noqa: E402
from xsession import XSession  # noqa: E402

LAUNCHER, ART = sys.argv[1], sys.argv[2]


class Launcher(LauncherRun):
    """One launcher run with its own temporary folder and traces."""

    def __init__(self, session, tmp, tmpdir=None):
        # The programs it starts run headless and write their traces to the standard error
        # they share with it: a pipe, which each of them opening /dev/stderr cannot truncate.
        env = dict(session.env, TMPDIR=tmpdir or tmp.path, DORQ_OPTIONS="--headless --until 2000ms --trace /dev/stderr")
        trace = os.path.join(tmp.path, "launcher.trace")
        super().__init__(subprocess.Popen([LAUNCHER, "--trace", trace], env=env, stderr=subprocess.PIPE,
                                          stdout=subprocess.DEVNULL, text=True), trace)
        self.stderr = []
        self.reader = threading.Thread(target=self.read_errors, daemon=True)
        self.reader.start()

    def read_errors(self):
        """Keeps the standard error until the launcher and every program it started have ended."""
        with self.process.stderr as stream:
            self.stderr.extend(stream)

    def errors(self):
        return "".join(self.stderr)

    def child_exits(self):
        """The exit codes in the started programs' traces, among the launcher's messages."""
        return [e.split(" ")[1] for e in events(self.errors(), strict=False) if e.startswith("exit ")]


class LauncherDesktopTest(LauncherTestCase):
    art = ART

    def launch(self):
        return Launcher(self.x, self.tmp)

    def launcher_window_on_top(self):
        self.window.configure(stack_mode=0)  # Above
        self.x.display.sync()

    def test_menu_window_from_start_to_quit(self):
        self.start()
        self.check_centred_and_outlined()

        written = [path for path, _ in self.launcher.written()]
        self.assertEqual(len(written), 2, written)
        self.assertTrue(written_in_order(*map(os.path.basename, written)), "scroller first, no extension: %s" % written)
        self.assertEqual([p for p in written if not os.access(p, os.X_OK)], [], "not executable")

        self.walk_the_lights()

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
        self.close_about(self.x.windows("About")[0])

        self.drag()
        self.quit(written)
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
        self.launcher = Launcher(self.x, self.tmp, tmpdir=os.path.join(self.tmp.path, "missing"))
        self.check_application_error()
        self.passed = True

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
