# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Keys the key table once dropped, pressed on a real X server: Num Lock and the Menu key
reach the intro with the old platform's codes and, as any other key, end it."""
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "support"))

from trace_reader import read_events  # noqa: E402
from xsession import LIMIT, DesktopTestCase, tied  # noqa: E402

INTRO = sys.argv[1]


class IntroKeys(DesktopTestCase):
    def test_num_lock_and_menu_end_the_intro(self):
        for keysym, code in (("Num_Lock", 144), ("Menu", 93)):
            trace = os.path.join(self.tmp.path, keysym + ".txt")
            env = dict(self.x.env, TMPDIR=self.tmp.path)
            intro = subprocess.Popen(tied([INTRO, "--window", "--trace", trace]), env=env)
            try:
                self.x.wait_window("ZiRKoLa DoRQ Intro Issue #1 (intro)")
                self.x.xdotool("key", keysym)
                self.assertEqual(intro.wait(timeout=LIMIT), 0, keysym)
            finally:
                intro.kill()
                intro.wait()
            lines = read_events(trace)
            keys = [line for line in lines if line.startswith("key ")]
            self.assertEqual(keys, ["key %d" % code], keysym)
            self.assertEqual(lines[-1], "exit 0", keysym)
            # The key played the whole ending: 100 + 175 frames after it.
            after = lines[lines.index(keys[0]):]
            self.assertEqual(sum(line.startswith("flip ") for line in after), 275, keysym)
            self.assertEqual(self.tmp.carried(), [], keysym)
        self.passed = True


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
