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
from processes import alive, children, ids  # noqa: E402
from trace_reader import events, read_events  # noqa: E402
from xsession import XSession, tied  # noqa: E402

LAUNCHER, ART = sys.argv[1], sys.argv[2]


class Launcher(LauncherRun):
    """One launcher run with its own temporary folder and traces. By default the programs it
    starts run headless and write their traces to the standard error they share with it: a
    pipe, which each of them opening /dev/stderr cannot truncate. job: started as a shell
    starts a job, in a process group of its own."""

    def __init__(self, session, tmp, tmpdir=None, options="--headless --until 2000ms --trace /dev/stderr",
                 job=False):
        env = dict(session.env, TMPDIR=tmpdir or tmp.path, DORQ_OPTIONS=options)
        trace = os.path.join(tmp.path, "launcher.trace")
        super().__init__(subprocess.Popen(tied([LAUNCHER, "--trace", trace]), env=env, stderr=subprocess.PIPE,
                                          stdout=subprocess.DEVNULL, text=True, process_group=0 if job else None),
                         trace)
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
        self.x.wait_until(lambda: len(self.launcher.child_exits()) == 1, what="the scroller's end")
        self.view.click(ITEMS[1], repeat=2)
        self.x.wait_until(lambda: len(self.launcher.child_exits()) == 3, what="two readers' ends")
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
        self.x.wait_until(lambda: self.x.top_level()[-1] == about.id, what="About brought to the front")
        self.assertEqual(len(self.x.windows("About")), 1)
        self.assertEqual(sum(1 for l in self.launcher.trace_lines() if l == "beep"), 2)
        self.close_about(self.x.windows("About")[0])

        self.drag()
        self.quit(written)
        self.passed = True

    def test_a_started_program_runs_in_a_session_of_its_own(self):
        """The README: a click starts a copy "in a session of its own". The launcher started as
        a shell starts a job, in a process group of its own: the program it starts is in
        neither its session nor that group, so Ctrl+C in the launcher's terminal (SIGINT to
        the group) ends the launcher and leaves the program running."""
        trace = os.path.join(self.tmp.path, "scroller.trace")
        # In a window the scroller runs until it is closed: it stays there for the test.
        self.start(Launcher(self.x, self.tmp, options="--window --trace " + trace, job=True))
        launcher = self.launcher.process.pid
        scroller_file = self.launcher.written()[0][0]
        self.view.click(ITEMS[0])
        title = "ZiRKoLa DoRQ Intro Issue #1 (scroller)"
        self.x.wait_window(title)
        started = children(launcher)
        self.assertEqual(len(started), 1, "the launcher's children: %s" % started)
        scroller = started[0]
        self.assertTrue(os.path.samefile("/proc/%d/exe" % scroller, scroller_file), scroller)

        _, launcher_group, launcher_session = ids(launcher)
        _, group, session = ids(scroller)
        self.assertEqual(launcher_group, launcher, "the launcher runs as a job, in a group of its own")
        self.assertNotEqual(session, launcher_session, "the scroller is in the launcher's session %d" % session)
        self.assertEqual(session, scroller, "the scroller does not lead a session of its own")
        self.assertNotEqual(group, launcher_group, "the scroller is in the launcher's process group %d" % group)

        # Ctrl+C in the launcher's terminal ends the launcher, not the scroller: closed
        # afterwards, the scroller ends the normal way (0), not as SIGINT ends it (130).
        os.killpg(launcher_group, signal.SIGINT)
        self.assertEqual(self.launcher.wait(), 128 + signal.SIGINT)
        self.assertEqual(self.launcher.trace_lines()[-1], "exit %d" % (128 + signal.SIGINT))
        for window in self.x.windows(title):
            self.x.close_window(window)
        self.x.wait_until(lambda: not alive(scroller), what="the scroller's end")
        self.assertEqual(read_events(trace)[-1], "exit 0", "Ctrl+C for the launcher ended the scroller too")
        self.assertEqual(self.tmp.carried(), [])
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
