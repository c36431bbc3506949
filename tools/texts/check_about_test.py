#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Tests of the About page's checker: the committed page passes, and each
kind of fault a hand edit can bring in is caught."""
import os
import subprocess
import sys
import tempfile
import unittest

import check_about as ca

TAB8 = "\t" * 8


def page():
    with open(ca.PAGE, "rb") as f:
        return f.read()


def lines():
    return page().decode("cp437").split("\n")[:-1]


def join(ls):
    return "".join(line + "\n" for line in ls).encode("cp437")


def replaced(n, new):
    """The page with line n (1-based) replaced, or removed when new is None."""
    ls = lines()
    if new is None:
        del ls[n - 1]
    else:
        ls[n - 1] = new
    return join(ls)


def find(text):
    return next(n for n, line in enumerate(lines(), 1) if text in line)


def inserted(n, new, times=1):
    """The page with `times` copies of a new line before line n."""
    ls = lines()
    ls[n - 1:n - 1] = [new] * times
    return join(ls)


class CommittedPage(unittest.TestCase):
    def test_all_rules_hold(self):
        self.assertEqual(ca.check_about(page()), [])

    def test_accented_e_is_code_130(self):
        data = page()
        self.assertIn(130, data)
        self.assertNotIn(233, data)

    def test_command_line(self):
        with tempfile.TemporaryDirectory() as tmp:
            bad = os.path.join(tmp, "about.txt")
            with open(bad, "wb") as f:
                f.write(page().replace(b"\x82", b"\xe9"))
            run = subprocess.run([sys.executable, ca.__file__, bad], capture_output=True, text=True)
            self.assertEqual(run.returncode, 1)
            self.assertIn("233", run.stdout)
            self.assertEqual(subprocess.run([sys.executable, ca.__file__]).returncode, 0)


class Faults(unittest.TestCase):
    """Each case breaks one rule of the layout and names a word the complaint holds."""

    def test_faults_are_reported(self):
        bar = find("CREDITS")
        cases = [
            ("é as Latin-1", page().replace(b"\x82", b"\xe9", 1), "233"),
            ("UTF-8 text", page().replace(b"\x82", "é".encode("utf-8"), 1), "outside"),
            ("CR LF ends", page().replace(b"\n", b"\r\n"), "CR"),
            ("no last LF", page()[:-1], "LF"),
            ("one line more", inserted(bar - 1, ""), "103 lines"),
            ("line of 73", replaced(find("Forge"), lines()[find("Forge") - 1].ljust(72) + "!"), "73 columns"),
            ("signature past 72", replaced(102, lines()[-1] + " 1998"), "76 columns"),
            ("line 1 empty", replaced(1, ""), "line 1"),
            ("logo too wide", replaced(3, "█" * 73), "73 columns"),
            ("title not spelled", page().replace(b"D.o.R.Q.", b"DoRQ...."), "spell"),
            ("number not under title", replaced(find("#.1."), "█"), "spell"),
            ("text in logo", replaced(2, "  ZiRKoLa"), "spell"),
            ("bar one short", replaced(bar, "─" * 71), "title bar"),
            ("bar title unframed", replaced(bar, lines()[bar - 1].replace("▌", "▒")), "title bar"),
            ("logo not apart", replaced(25, "∙"), "24..26"),
            ("two gap lines", replaced(find("CONFIGURATION") - 2, None), "not 3 or 4"),
            ("five gap lines", inserted(find("CONFIGURATION") - 1, "", 2), "not 3 or 4"),
            ("one empty after bar", replaced(bar + 2, None), "two empty lines must follow"),
            ("double empty in body", replaced(find("BUG ..."), ""), "two empty lines in a row"),
            ("seven tabs", replaced(102, lines()[-1][1:]), "8 tabs"),
            ("tab in text", replaced(find("BUG ..."), "\t" + lines()[find("BUG ...") - 1]), "tab"),
            ("credits short", replaced(find("Articles :"), ""), "credits"),
            ("real address", page().replace(b"zirkola.example/", b"zirk.fr/"), "zirk.fr"),
            ("real mail", page().replace(b"@zirkola.example", b"@zirk.fr"), "zirk.fr"),
            ("no channel", page().replace(b"#zirkola", b"zirkola"), "channel"),
        ]
        for name, data, word in cases:
            with self.subTest(name):
                faults = ca.check_about(data)
                self.assertTrue(any(word in f for f in faults), faults)


if __name__ == "__main__":
    unittest.main()
