# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Clean ends on a real X server.

A lost display: the X server (Xvfb, with openbox as its window manager) is killed under each
program at several moments, each case run a few times to catch races; every run must end with
exit code 129, its trace's last event `exit 129`, every carried file it wrote deleted again and
nothing left in its temporary folder. A signal during an error box: SIGTERM ends the program
and its box (143), SIGKILL of the program leaves no box and no box process behind.

usage: clean_ends_desktop_test.py INTRO SCROLLER READER LAUNCHER
"""
import concurrent.futures
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))

from trace_reader import carried_deleted, carried_written, read_events  # noqa: E402
from xsession import XSession  # noqa: E402

PROGRAMS = dict(zip(("intro", "scroller", "reader", "launcher"), sys.argv[1:5]))
REPEATS = 2
# Runs at once: each has an X server of its own, and draws in software.
AT_ONCE = 3
# A lost display must end a program well within this; a run still going then has hung.
END_TIMEOUT = 20


def trace_has(event):
    return lambda run: event in run.events()


# program: {moment: (extra arguments, when the moment has come)}. "early" is as soon as the
# program has connected to the X server, before it has a window or its carried files.
MOMENTS = {
    "intro": {
        "opening": ([], trace_has("flip 5")),  # the banner's slide-in, a loop inside one handler
        "animation": ([], trace_has("flip 230")),  # the logo and the credits, frame by frame
    },
    "scroller": {
        "opening": ([], trace_has("flip 5")),  # the opening slide-in
        "animation": ([], trace_has("flip 200")),  # the pulsing logo and the scrolling text
    },
    "reader": {
        "opening": ([], trace_has("flip 10")),  # the title's entrance
        "animation": (["--keys", "f44:space"], trace_has("flip 100")),  # the menu's marker
    },
    "launcher": {
        # The two programs are written out while the menu form is created: the second is
        # being written.
        "opening": ([], lambda run: len(carried_written(run.events())) == 1),
        "animation": ([], lambda run: run.desktop.shown("Launcher")),  # the menu on screen
    },
}


class Desktop:
    """An X server of its own with openbox on it, for one run."""

    def __init__(self):
        self.x = XSession(800, 600)
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.x.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        check = self.x.display.intern_atom("_NET_SUPPORTING_WM_CHECK")
        self.x.wait_until(lambda: self.x.root.get_full_property(check, 0) is not None, what="openbox")
        self.clients = self.client_bases()

    def client_bases(self):
        return {c.resource_base for c in self.x.display.res_query_clients().clients}

    def connected(self):
        """True once another client (the program) is connected and holds a resource: its
        connection is made on its side too, not only accepted on the server's."""
        display = self.x.display
        return any(sum(t.count for t in display.res_query_client_resources(base).types) > 0
                   for base in self.client_bases() - self.clients)

    def shown(self, title):
        """True once a window of that title is on screen, framed by the window manager."""
        clients = self.x.root.get_full_property(self.x.display.intern_atom("_NET_CLIENT_LIST"), 0)
        for window_id in clients.value if clients else []:
            window = self.x.display.create_resource_object("window", window_id)
            if window.get_wm_name() == title and window.get_attributes().map_state == 2:  # viewable
                return True
        return False

    def kill_server(self):
        self.x.server.kill()
        self.x.server.wait()

    def close(self):
        if self.x.server.poll() is None:
            self.kill_server()
        self.wm.kill()
        self.wm.wait()
        try:
            self.x.display.close()
        except Exception:  # the connection went with the server
            pass


class Run:
    """One program on a Desktop, with its own temporary folder and trace."""

    def __init__(self, desktop, program, args):
        self.desktop = desktop
        self.folder = tempfile.mkdtemp(prefix="dorq-lost-")
        self.tmp = os.path.join(self.folder, "t")
        os.mkdir(self.tmp)
        self.trace = os.path.join(self.folder, "trace")
        self.errors = open(os.path.join(self.folder, "errors"), "w+")
        env = dict(desktop.x.env, TMPDIR=self.tmp)
        env.pop("DORQ_OPTIONS", None)
        self.process = subprocess.Popen([PROGRAMS[program], "--trace", self.trace] + args, env=env,
                                        stdout=subprocess.DEVNULL, stderr=self.errors)

    def events(self):
        return read_events(self.trace) if os.path.exists(self.trace) else []

    def said(self):
        self.errors.seek(0)
        return self.errors.read()


def wait_for(condition, run, timeout=60):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if condition(run):
            return True
        if run.process.poll() is not None:
            return False
        time.sleep(0.01)
    return False


def lost_display_case(program, moment, window, repeat):
    """Kills the X server under one run; returns its failures."""
    what = f"{program}{' --window' if window else ''} lost {moment} (run {repeat + 1})"
    desktop = Desktop()
    args, reached = MOMENTS[program].get(moment, ([], lambda run: run.desktop.connected()))
    run = Run(desktop, program, args + (["--window"] if window else []))
    found = []
    try:
        if not wait_for(reached, run):
            found.append(f"{what}: the moment never came (exit {run.process.poll()})")
        desktop.kill_server()
        try:
            code = run.process.wait(timeout=END_TIMEOUT)
        except subprocess.TimeoutExpired:
            run.process.kill()
            code = f"none: still running {END_TIMEOUT} s after"
        events = run.events()
        written = [path for path, _ in carried_written(events)]
        checks = [
            (code == 129, f"exit code {code}, not 129"),
            (events[-1:] == ["exit 129"], f"last event {events[-1:]}, not exit 129"),
            (sorted(carried_deleted(events)) == sorted(written), f"wrote {written}, deleted {carried_deleted(events)}"),
            (not os.listdir(run.tmp), f"left {os.listdir(run.tmp)}"),
            ("display :" in run.said() and "connection lost" in run.said(), f"said {run.said()!r}"),
        ]
        found += [f"{what}: {text}" for ok, text in checks if not ok]
    finally:
        desktop.close()
        run.errors.close()
    if found:
        found.append(f"{what}: kept {run.folder}")
    else:
        shutil.rmtree(run.folder)
    return found


def children(pid):
    """The processes whose parent is pid."""
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(fields[1]) == pid:
                found.append(int(entry))
    return found


def alive(pid):
    """True while pid runs; a zombie nobody has reaped yet counts as gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


class LostDisplayTest(unittest.TestCase):
    def test_the_server_killed_under_every_program_at_every_moment(self):
        cases = [(program, moment, window, repeat)
                 for repeat in range(REPEATS)
                 for program in PROGRAMS
                 for moment in ("early", "opening", "animation")
                 for window in ((False, True) if program != "launcher" else (False,))]
        with concurrent.futures.ThreadPoolExecutor(AT_ONCE) as pool:
            failures = [f for found in pool.map(lambda case: lost_display_case(*case), cases) for f in found]
        print(f"{len(cases)} runs with the X server killed", file=sys.stderr)
        self.assertEqual(failures, [], "\n".join(failures))


class SignalDuringBoxTest(unittest.TestCase):
    """An unwritable temporary folder: the intro's error box (shown by SDL from a process of
    its own) and the launcher's (FLTK's, in the program itself). Each run has an X server of
    its own, so that a box one leaves behind is not taken for the next one's."""

    def boxes_shown(self, x):
        """The viewable top-level windows titled as the error box, whatever the title's type
        (SDL gives it as UTF8_STRING)."""
        found = []
        for w in x.root.query_tree().children:
            try:
                name = w.get_full_property(x.display.intern_atom("WM_NAME"), 0)
                if name and name.value == b"Application Error" and w.get_attributes().map_state == 2:
                    found.append(w)
            except Exception:  # gone meanwhile
                pass
        return found

    def start_with_box(self, program):
        """The program's process, its trace, its X session and the processes that show its box."""
        x = XSession()
        self.addCleanup(x.close)
        trace = tempfile.NamedTemporaryFile(prefix="dorq-box-", delete=False)
        trace.close()
        self.addCleanup(os.unlink, trace.name)
        env = dict(x.env, TMPDIR="/nonexistent/dorq")
        env.pop("DORQ_OPTIONS", None)
        process = subprocess.Popen([PROGRAMS[program], "--trace", trace.name], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: process.poll() is None and process.kill())
        x.wait_until(lambda: self.boxes_shown(x), what="the error box")
        boxes = children(process.pid)
        self.addCleanup(lambda: [os.kill(b, signal.SIGKILL) for b in boxes if alive(b)])
        return process, trace.name, x, boxes

    def assert_box_gone(self, x, boxes):
        x.wait_until(lambda: not self.boxes_shown(x), timeout=10, what="the box to go")
        x.wait_until(lambda: not any(alive(b) for b in boxes), timeout=10, what="the box's process to go")

    def test_sigterm_ends_the_box_and_the_program(self):
        for program in ("intro", "launcher"):
            with self.subTest(program):
                process, trace, x, boxes = self.start_with_box(program)
                if program == "intro":
                    self.assertTrue(boxes, "no process of its own shows the intro's box")
                process.send_signal(signal.SIGTERM)
                try:
                    code = process.wait(timeout=30)
                except subprocess.TimeoutExpired:
                    self.fail("still waiting for its box 30 s after SIGTERM")
                self.assertEqual(code, 143)
                self.assert_box_gone(x, boxes)
                events = read_events(trace)
                self.assertTrue(any(e.startswith("box Application Error | ") for e in events), events)
                self.assertEqual(events[-1], "exit 143")

    def test_sigkill_of_the_program_leaves_no_box(self):
        for program in ("intro", "launcher"):
            with self.subTest(program):
                process, _, x, boxes = self.start_with_box(program)
                process.kill()
                process.wait()
                self.assert_box_gone(x, boxes)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[5:], verbosity=2)
