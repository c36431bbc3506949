# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Clean ends on a real X server.

A lost display: the X server (Xvfb, with openbox as its window manager) is killed under each
program at several moments, each case run twice; every run must end with exit code 129, its
trace's last event `exit 129`, every carried file it wrote deleted again and nothing left in
its temporary folder. A signal during an error box: SIGTERM ends the program and its box (143),
SIGKILL of the program leaves no box and no box process behind.

Each moment is held, not caught: the program is stopped there (SIGSTOP) and let go (SIGCONT)
once its X server is gone, so the case is the same on a fast machine and on a loaded one.

usage: clean_ends_desktop_test.py INTRO SCROLLER READER LAUNCHER HOLD_AT_CREATION_LIBRARY
"""
import concurrent.futures
import fcntl
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))

from processes import alive, children, stopped  # noqa: E402
from trace_reader import carried_deleted, carried_written, events, read_events  # noqa: E402
from xsession import LIMIT, XSession, tied, wait_until  # noqa: E402

PROGRAMS = dict(zip(("intro", "scroller", "reader", "launcher"), sys.argv[1:5]))
HOLD_LIBRARY = sys.argv[5]
REPEATS = 2
# Runs at once: each has an X server of its own, and draws in software.
AT_ONCE = 3
# The trace pipe holds one page: a program the test has stopped reading goes at most a page of
# trace past the moment before it waits on the pipe, whatever the test was doing meanwhile.
TRACE_PIPE_SIZE = 4096


def created(n):
    """Held just after its nth carried file is created in its temporary folder, before a byte
    of it is written."""
    return ("created", n)


def traced(event):
    """Held at that trace event, the draw list traced so that the pipe fills within a frame."""
    return ("traced", event)


def shown(title):
    """Held once a window of that title is on screen: the program then idles in its loop."""
    return ("shown", title)


# program: {moment: how it is held}. "early" is once the program has connected to the X
# server, before it has a window: as it creates its first carried file.
MOMENTS = {
    "intro": {
        "early": created(1),
        "opening": traced("flip 5"),  # the banner's slide-in, a loop inside one handler
        "animation": traced("flip 230"),  # the logo and the credits, frame by frame
    },
    "scroller": {
        "early": created(1),
        "opening": traced("flip 5"),  # the opening slide-in
        "animation": traced("flip 200"),  # the pulsing logo and the scrolling text
    },
    "reader": {
        "early": created(1),
        "opening": traced("flip 10"),  # the title's entrance
        "animation": traced("flip 100"),  # the menu's marker, after the key below
    },
    "launcher": {
        "early": created(1),
        # The two programs are written out while the menu form is created: the second is
        # being written.
        "opening": created(2),
        "animation": shown("Launcher"),  # the menu on screen
    },
}
EXTRA_ARGUMENTS = {("reader", "animation"): ["--keys", "f44:space"]}


class Desktop:
    """An X server of its own with openbox on it, for one run."""

    def __init__(self):
        self.x = XSession(800, 600)
        self.x.start_window_manager()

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
        self.x.close()


class TracePipe:
    """The program's trace through a FIFO that only the test reads: the program waits on it
    whenever the test does not read."""

    def __init__(self, path):
        os.mkfifo(path, 0o600)
        # Read and write: the program's open finds a reader at once, and a read never takes the
        # time before the program's open for the trace's end.
        self.fd = os.open(path, os.O_RDWR | os.O_NONBLOCK)
        fcntl.fcntl(self.fd, fcntl.F_SETPIPE_SZ, TRACE_PIPE_SIZE)
        self.text = b""

    def read(self, timeout):
        if select.select([self.fd], [], [], timeout)[0]:
            self.text += os.read(self.fd, 65536)

    def events(self):
        return events(self.text.decode("utf-8", "replace"))

    def read_until(self, event, process):
        """Reads until the event has come, then no more; False if the program ended first."""
        end = time.monotonic() + LIMIT
        while event not in self.events():
            if process.poll() is not None or time.monotonic() > end:
                return False
            self.read(0.1)
        return True

    def read_to_end(self, process):
        """Reads what the program writes until it has ended and all it wrote is read."""
        while process.poll() is None:
            self.read(0.1)
        self.read(0)

    def close(self):
        os.close(self.fd)


class Run:
    """One program on a Desktop, with its own temporary folder and trace, held at a moment."""

    def __init__(self, desktop, program, args, hold):
        self.desktop = desktop
        self.hold = hold
        self.folder = tempfile.mkdtemp(prefix="dorq-lost-")
        self.tmp = os.path.join(self.folder, "t")
        os.mkdir(self.tmp)
        self.trace_path = os.path.join(self.folder, "trace")
        self.pipe = TracePipe(self.trace_path) if hold[0] == "traced" else None
        self.errors = open(os.path.join(self.folder, "errors"), "w+")
        env = dict(desktop.x.env, TMPDIR=self.tmp)
        env.pop("DORQ_OPTIONS", None)
        if hold[0] == "created":
            env.update(LD_PRELOAD=HOLD_LIBRARY, HOLD_CREATIONS_IN=self.tmp, HOLD_AT_CREATION=str(hold[1]))
        if hold[0] == "traced":
            args = args + ["--trace-draws"]
        self.process = subprocess.Popen(tied([PROGRAMS[program], "--trace", self.trace_path] + args), env=env,
                                        stdout=subprocess.DEVNULL, stderr=self.errors)

    def until(self, condition):
        """Waits for a lasting state; False if the program ended first."""
        end = time.monotonic() + LIMIT
        while not condition():
            if self.process.poll() is not None or time.monotonic() > end:
                return False
            time.sleep(0.01)
        return True

    def held(self):
        """Waits for the moment and holds the program there; False if it never came."""
        kind, what = self.hold
        if kind == "traced" and not self.pipe.read_until(what, self.process):
            return False
        if kind == "shown" and not self.until(lambda: self.desktop.shown(what)):
            return False
        if kind != "created":  # which stops itself
            self.process.send_signal(signal.SIGSTOP)
        return self.until(lambda: stopped(self.process.pid))

    def go_on(self):
        """Lets the held program go on, and waits for its end; its exit code, or why none."""
        self.process.send_signal(signal.SIGCONT)
        try:
            if self.pipe:
                self.pipe.read_to_end(self.process)
            return self.process.wait(timeout=LIMIT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return f"none: still running {LIMIT} s after"

    def events(self):
        if self.pipe:
            return self.pipe.events()
        return read_events(self.trace_path) if os.path.exists(self.trace_path) else []

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.pipe:
            self.pipe.close()
        self.errors.close()

    def said(self):
        self.errors.seek(0)
        return self.errors.read()


def lost_display_case(program, moment, window, repeat):
    """Kills the X server under one run held at its moment; returns its failures."""
    what = f"{program}{' --window' if window else ''} lost {moment} (run {repeat + 1})"
    desktop = Desktop()
    args = EXTRA_ARGUMENTS.get((program, moment), []) + (["--window"] if window else [])
    run = Run(desktop, program, args, MOMENTS[program][moment])
    found = []
    try:
        if not run.held():
            found.append(f"{what}: the moment never came (exit {run.process.poll()})")
        desktop.kill_server()
        code = run.go_on()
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
        run.close()
        desktop.close()
    if found:
        found.append(f"{what}: kept {run.folder}")
    else:
        shutil.rmtree(run.folder)
    return found


class LostDisplayTest(unittest.TestCase):
    def test_the_server_killed_under_every_program_at_every_moment(self):
        cases = [(program, moment, window, repeat)
                 for repeat in range(REPEATS)
                 for program in PROGRAMS
                 for moment in MOMENTS[program]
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
        process = subprocess.Popen(tied([PROGRAMS[program], "--trace", trace.name]), env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: process.poll() is None and process.kill())
        wait_until(lambda: self.boxes_shown(x), "the error box")
        boxes = children(process.pid)
        self.addCleanup(lambda: [os.kill(b, signal.SIGKILL) for b in boxes if alive(b)])
        return process, trace.name, x, boxes

    def assert_box_gone(self, x, boxes):
        wait_until(lambda: not self.boxes_shown(x), "the box to go")
        wait_until(lambda: not any(alive(b) for b in boxes), "the box's process to go")

    def test_sigterm_ends_the_box_and_the_program(self):
        for program in ("intro", "launcher"):
            with self.subTest(program):
                process, trace, x, boxes = self.start_with_box(program)
                if program == "intro":
                    self.assertTrue(boxes, "no process of its own shows the intro's box")
                process.send_signal(signal.SIGTERM)
                try:
                    code = process.wait(timeout=LIMIT)
                except subprocess.TimeoutExpired:
                    self.fail(f"still waiting for its box {LIMIT} s after SIGTERM")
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
    unittest.main(argv=sys.argv[:1] + sys.argv[6:], verbosity=2)
