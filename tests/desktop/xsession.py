# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""A private X server for desktop tests: Xvfb on a free display, with helpers to find
windows, read pixels and drive the pointer through xdotool (real X events)."""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from Xlib import X, display as xdisplay
from Xlib.protocol import event as xevent


class XSession:
    def __init__(self, width=1024, height=768):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % (width, height),
             "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        self.name = ":" + number
        self.env = dict(os.environ, DISPLAY=self.name)
        self.display = xdisplay.Display(self.name)
        self.root = self.display.screen().root
        self.width, self.height = width, height
        self.manager = None

    def close(self):
        if self.manager:
            self.manager.terminate()
            self.manager.wait()
        self.display.close()
        self.server.terminate()
        self.server.wait()

    def start_window_manager(self):
        """Openbox, as on a desktop; returns once it manages the windows that map."""
        self.manager = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        check = self.display.intern_atom("_NET_SUPPORTING_WM_CHECK")
        self.wait_until(lambda: self.root.get_full_property(check, X.AnyPropertyType) is not None, timeout=60,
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

    def wait_window(self, title, timeout=20.0, count=1):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            found = self.windows(title)
            if len(found) >= count:
                return found[0]
            time.sleep(0.01)
        raise AssertionError("no window titled %r appeared" % title)

    def wait_until(self, condition, timeout=20.0, what="condition"):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if condition():
                return
            time.sleep(0.02)
        raise AssertionError("timed out waiting for " + what)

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
        subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, check=True)
        time.sleep(0.05)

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
