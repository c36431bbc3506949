# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""The launcher's windows under a window manager (openbox), driven by real X events: the menu
in the task bar and in Alt+Tab, the About window's frame, buttons, place and icon, the
programs it starts named and windowed as asked, and a program that cannot start said in a box.

usage: launcher_window_manager_test.py LAUNCHER
"""
import os
import re
import stat
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from launcher_view import ITEMS  # noqa: E402
from Xlib.error import XError  # noqa: E402
from xsession import LIMIT, DesktopTestCase, XSession, tied  # noqa: E402

LAUNCHER = sys.argv[1]
SCROLLER, READER, ABOUT, QUIT = ITEMS


class Desktop:
    """A launcher run on an X server with openbox, and what the window manager says of its
    windows."""

    def __init__(self, session, tmp, *args, options="--headless --until 2000ms"):
        self.x, self.tmp = session, tmp
        session.start_window_manager()
        self.trace = os.path.join(tmp.path, "launcher.trace")
        self.errors = os.path.join(tmp.path, "launcher.err")
        env = dict(session.env, TMPDIR=tmp.path, DORQ_OPTIONS=options)
        with open(self.errors, "w") as err:
            self.process = subprocess.Popen(tied([LAUNCHER, "--trace", self.trace, *args]), env=env, stderr=err,
                                            stdout=subprocess.DEVNULL)
        self.menu = self.client(lambda w: w.get_wm_name() == "Launcher", "the menu")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def trace_lines(self):
        with open(self.trace) as f:
            return [line.rstrip("\n").split(" ", 1)[1] for line in f if " " in line]

    def items(self, window, name):
        found = window.get_full_property(self.x.display.intern_atom(name), 0)
        return list(found.value) if found else []

    def atoms(self, window, name):
        return [self.x.display.get_atom_name(a) for a in self.items(window, name)]

    def clients(self):
        return [self.x.display.create_resource_object("window", i)
                for i in self.items(self.x.root, "_NET_CLIENT_LIST")]

    def client(self, wanted, what):
        """The first window the manager manages that is wanted, once it has its frame."""
        def framed(w):
            try:
                return wanted(w) and self.items(w, "_NET_FRAME_EXTENTS")
            except XError:  # a window that went meanwhile
                return False
        return self.x.wait_until(lambda: [w for w in self.clients() if framed(w)], what=what)[0]

    def gone(self, window, what):
        """Waits until the manager no longer manages the window."""
        self.x.wait_until(lambda: window.id not in [w.id for w in self.clients()], what=what)

    def frame(self, window):
        """The window's frame on the screen: left, top, width, height."""
        left, right, top, bottom = self.items(window, "_NET_FRAME_EXTENTS")
        x, y, w, h = self.x.geometry(window)
        return x - left, y - top, w + left + right, h + top + bottom

    def click(self, item):
        """A click on a menu item, the menu brought to the front first."""
        self.x.xdotool("windowactivate", "--sync", self.menu.id)
        x, y = self.x.geometry(self.menu)[:2]
        self.x.xdotool("mousemove", x + item[0], y + item[1], "click", 1)

    def active(self):
        return self.items(self.x.root, "_NET_ACTIVE_WINDOW")[:1]


def icon_sizes(pixels):
    """(width, height, corner alpha, centre alpha) of each image of a _NET_WM_ICON."""
    sizes, at = [], 0
    while at + 2 <= len(pixels):
        w, h = pixels[at], pixels[at + 1]
        image = pixels[at + 2:at + 2 + w * h]
        sizes.append((w, h, image[0] >> 24, image[(h // 2) * w + w // 2] >> 24))
        at += 2 + w * h
    return sizes


class LauncherUnderAWindowManager(DesktopTestCase):
    def setUp(self):
        super().setUp()
        self.desktops = []

    def tearDown(self):
        for desktop in self.desktops:
            desktop.stop()
        super().tearDown()

    def desktop(self, session=None, *args, **options):
        self.desktops.append(Desktop(session or self.x, self.tmp, *args, **options))
        return self.desktops[-1]

    def test_menu_in_the_task_bar_and_the_about_window_framed_and_centred(self):
        d = self.desktop()
        self.assertEqual(d.menu.get_wm_class()[0], "launcher")
        self.assertNotIn("_NET_WM_STATE_SKIP_TASKBAR", d.atoms(d.menu, "_NET_WM_STATE"))
        self.assertEqual(d.items(d.menu, "_NET_FRAME_EXTENTS"), [0, 0, 0, 0], "the menu stays borderless")

        d.click(ABOUT)
        about = d.client(lambda w: w.get_wm_name() == "About", "the About window")
        self.assertEqual(about.get_wm_class()[0], "launcher")
        # Motif: resize, move, minimise and close, no "all" bit; decorations without the
        # maximise button. Openbox keeps maximising any sizeable window whatever these say.
        self.assertEqual(d.items(about, "_MOTIF_WM_HINTS")[:3], [3, 2 | 4 | 8 | 32, 2 | 4 | 8 | 16 | 32])
        actions = d.atoms(about, "_NET_WM_ALLOWED_ACTIONS")
        for action in ("CLOSE", "MINIMIZE", "MOVE", "RESIZE"):
            self.assertIn("_NET_WM_ACTION_" + action, actions)

        def centred():
            left, top, w, h = d.frame(about)
            return abs(2 * left + w - 1024) <= 2 and abs(2 * top + h - 768) <= 2
        self.x.wait_until(centred, what=lambda: "the About window's frame centred: %r" % (d.frame(about),))
        self.assertEqual(self.x.geometry(about)[2:], (759, 528))

        # Two icon images, clear around the console.
        sizes = icon_sizes(d.items(about, "_NET_WM_ICON"))
        self.assertEqual(sorted(s[:2] for s in sizes), [(32, 32), (48, 48)])
        self.assertTrue(all(corner == 0 and centre == 255 for _, _, corner, centre in sizes), sizes)

        # No horizontal scroll bar: once drawn, the view's bottom rows are its own white, up
        # to the vertical bar.
        def bottom():
            x, y, w, h = self.x.geometry(about)
            return {p for row in self.x.pixels(x, y + h - 3, w - 20, 3) for p in row}
        self.x.wait_until(lambda: bottom() == {(255, 255, 255)},
                          what=lambda: "the About view's bottom rows white, not %s" % sorted(bottom())[:8])

        # The About window has the keyboard; Alt+Tab goes back to the menu it covers.
        self.x.wait_until(lambda: d.active() == [about.id], what="the About window focused")
        self.x.xdotool("key", "alt+Tab")
        self.x.wait_until(lambda: d.active() == [d.menu.id], what="the menu focused by Alt+Tab")
        self.passed = True

    def test_about_window_on_a_small_screen_puts_its_frame_in_the_corner(self):
        small = XSession(640, 480)
        try:
            d = self.desktop(small)
            d.click(ABOUT)
            about = d.client(lambda w: w.get_wm_name() == "About", "the About window")
            self.x.wait_until(lambda: d.frame(about)[:2] == (0, 0),
                              what=lambda: "the About window's frame in the corner, not at %r" % (d.frame(about)[:2],))
        finally:
            for desktop in self.desktops:
                desktop.stop()
            small.close()
        self.passed = True

    def test_programs_started_in_a_window_carry_their_own_names(self):
        # No time to end by: each program stays until the test has seen its window and
        # closes it.
        d = self.desktop(None, "--window", options="")
        for item, name, caption in ((SCROLLER, "scroller", "ZiRKoLa DoRQ Intro Issue #1"),
                                    (READER, "reader", "ZiRKoLa DoRQ' Issue #1")):
            d.click(item)
            window = d.client(lambda w: w.get_wm_class() is not None and w.get_wm_class()[0] == name,
                              "the %s's window" % name)
            self.assertEqual(window.get_wm_class(), (name, name))
            self.assertEqual(window.get_wm_name(), "%s (%s)" % (caption, name))
            self.assertNotIn("_NET_WM_STATE_FULLSCREEN", d.atoms(window, "_NET_WM_STATE"), name)
            width, height = d.frame(window)[2:]
            self.assertTrue(width < 1024 and height < 768, (name, width, height))
            self.x.close_window(window)
            d.gone(window, "the %s's window closed" % name)
        started = [l.split()[1] for l in d.trace_lines() if l.startswith("spawn ")]
        self.assertTrue(all(os.path.basename(p).startswith("~fs") for p in started), started)
        self.passed = True

    def test_a_program_that_cannot_start_is_said_in_a_box(self):
        d = self.desktop()
        scroller, reader = [l.split()[2] for l in d.trace_lines() if l.startswith("carry write")]
        cases = ((SCROLLER, "scroller", scroller, os.unlink, "", "the carried file is gone"),
                 (READER, "reader", reader, lambda p: os.chmod(p, stat.S_IRUSR | stat.S_IWUSR), " (%s)" % reader,
                  "Permission denied"))
        for item, name, path, spoil, where, reason in cases:
            spoil(path)
            d.click(item)
            box = d.client(lambda w: w.get_wm_name() == "Launcher" and w.id != d.menu.id, "the box")
            self.assertEqual(box.get_wm_class()[0], "launcher", name)
            lines = d.trace_lines()
            self.assertIn("box Launcher | Cannot start the %s%s: %s." % (name, where, reason), lines)
            self.assertTrue(any(re.fullmatch(r"spawn \S* failed: " + reason, l) for l in lines), lines)
            # Answered, the box goes and the menu carries on.
            self.x.xdotool("windowactivate", "--sync", box.id, "key", "Return")
            d.gone(box, "the box gone")
        with open(d.errors) as f:
            self.assertEqual(f.read().count("cannot start"), 2)
        d.click(QUIT)
        self.assertEqual(d.process.wait(timeout=LIMIT), 0)
        self.assertEqual(self.tmp.carried(), [])
        self.passed = True


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
