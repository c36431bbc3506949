# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""A private X server for desktop tests: Xvfb on a free display, with helpers to find
windows, read pixels and drive the pointer through xdotool (real X events).

Every wait of the desktop tests ends as soon as what it waits for has come, and gives up after
LIMIT seconds: one limit, long enough for a loaded machine, which the tests' waits all use.
Whatever a test starts is started tied() to it, so that it dies with the test however the test
ends (CTest's time-out kills with SIGKILL, which no clean-up in the test sees)."""
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from Xlib import X, display as xdisplay
from Xlib.protocol import event as xevent


# Seconds any one wait of the desktop tests may take: a window to show, a window manager to
# start, a program to end, a trace line to come. Waits end as soon as their event comes.
LIMIT = 60


# A mark on the root window that openbox's startup command sets once openbox runs.
RUNNING_MARK = "_DORQ_WINDOW_MANAGER_RUNNING"
WINDOW_MANAGER_RUNNING = "xprop -root -f %s 32c -set %s 1" % (RUNNING_MARK, RUNNING_MARK)


def tied(command):
    """command, started so that it is killed (SIGKILL) when the thread of the test that
    started it ends, by any means: setpriv sets the parent-death signal and execs it, so the
    process started is the command's own. Not inherited by the command's children."""
    return ["setpriv", "--pdeathsig", "KILL", "--"] + [str(word) for word in command]


def wait_until(condition, what="condition"):
    """Returns condition()'s first true value, tried every 20 ms; fails after LIMIT seconds,
    naming what it waited for (what, or what() when it is a function: say, the state seen
    last)."""
    end = time.monotonic() + LIMIT
    while True:
        found = condition()
        if found:
            return found
        if time.monotonic() >= end:
            raise AssertionError("%s: not within %d s" % (what() if callable(what) else what, LIMIT))
        time.sleep(0.02)


def end(process):
    """Ends a process the test started: asked first (SIGTERM), killed if it has not ended
    within LIMIT seconds."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=LIMIT)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class XSession:
    def __init__(self, width=1024, height=768):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            tied(["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % (width, height),
             "-nolisten", "tcp"]), pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        # The server writes its display's number once it takes connections; a server that
        # dies first closes the pipe.
        with os.fdopen(read) as f:
            if not select.select([f], [], [], LIMIT)[0]:
                self.server.kill()
                raise AssertionError("Xvfb gave no display within %d s" % LIMIT)
            number = f.readline().strip()
        if not number:
            raise AssertionError("Xvfb ended (%s) before giving its display" % self.server.wait())
        self.name = ":" + number
        # No sound device for the programs: without a sound server running, PulseAudio's client
        # would start one, which puts its folder in the program's TMPDIR and outlives the test.
        self.env = dict(os.environ, DISPLAY=self.name, SDL_AUDIODRIVER="dummy")
        self.display = xdisplay.Display(self.name)
        self.root = self.display.screen().root
        self.width, self.height = width, height
        self.manager = None

    def close(self):
        if self.manager:
            end(self.manager)
        try:
            self.display.close()
        except Exception:  # the connection went with a server the test killed
            pass
        end(self.server)

    def start_window_manager(self):
        """Openbox, as on a desktop; returns once it manages the windows that map. Openbox
        names itself on the root window long before it has started: a window mapped in between
        may never be managed. What it runs once started (--startup) marks the root."""
        self.manager = subprocess.Popen(tied(["openbox", "--sm-disable", "--startup", WINDOW_MANAGER_RUNNING]),
                                        env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        running = self.display.intern_atom(RUNNING_MARK)
        self.wait_until(lambda: self.root.get_full_property(running, X.AnyPropertyType) is not None,
                        what="the window manager")

    def set_background(self, rgb):
        pixel = (rgb[0] << 16) | (rgb[1] << 8) | rgb[2]
        self.root.change_attributes(background_pixel=pixel)
        self.root.clear_area(0, 0, self.width, self.height)
        self.display.sync()

    def windows(self, title):
        """The viewable top-level windows with this title."""
        found = []
        for w in self.root.query_tree().children:
            try:
                if w.get_wm_name() == title and w.get_attributes().map_state == X.IsViewable:
                    found.append(w)
            except Exception:
                pass
        return found

    def top_level(self):
        """Ids of the viewable top-level windows, bottom to top."""
        return [w.id for w in self.root.query_tree().children if w.get_attributes().map_state == X.IsViewable]

    def wait_window(self, title):
        """The first viewable top-level window with this title, once there is one."""
        return wait_until(lambda: self.windows(title)[:1], "a window titled %r" % title)[0]

    def wait_until(self, condition, what="condition"):
        """wait_until() of this module."""
        return wait_until(condition, what)

    def geometry(self, window):
        g = window.get_geometry()
        origin = window.translate_coords(self.root, 0, 0)
        return (-origin.x, -origin.y, g.width, g.height)

    def pixels(self, x, y, width, height):
        """Rows of (r, g, b) of the screen area."""
        image = self.root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        rows = []
        for row in range(height):
            base = row * width * 4
            rows.append([(data[base + 4 * i + 2], data[base + 4 * i + 1], data[base + 4 * i])
                         for i in range(width)])
        return rows

    def xdotool(self, *args):
        """Runs xdotool on this display; its events are sent when it returns."""
        subprocess.run(tied(["xdotool", *args]), env=self.env, check=True, timeout=LIMIT)

    def close_window(self, window):
        """What a window manager's close button sends."""
        protocols = self.display.intern_atom("WM_PROTOCOLS")
        delete = self.display.intern_atom("WM_DELETE_WINDOW")
        message = xevent.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(message)
        self.display.flush()


class TempFolder:
    """A private temporary folder, removed unless the test failed."""

    def __init__(self):
        self.path = tempfile.mkdtemp(prefix="dorq-test-")

    def carried(self):
        return sorted(n for n in os.listdir(self.path) if n.startswith("~fs"))

    def remove(self):
        shutil.rmtree(self.path, ignore_errors=True)


class DesktopTestCase(unittest.TestCase):
    """A test with its own X server and temporary folder; the folder is removed once the test
    has set self.passed, and kept and named otherwise."""

    def setUp(self):
        self.x = XSession()
        self.tmp = TempFolder()
        self.passed = False

    def tearDown(self):
        self.x.close()
        if self.passed:
            self.tmp.remove()
        else:
            print("kept the test's folder: " + self.tmp.path, file=sys.stderr)
