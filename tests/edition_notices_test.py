#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""The notices the Windows and web folders carry (scripts/lib/edition-notices).

Held, for a library package of this system in both line ends, every line of every file ending
so: COPYRIGHT.txt is the issue's own
copyright file; LIBRARIES.txt holds the package's copyright file under its source's name; every
licence the project's files use and every common licence the two files name by its Debian path
has its text in LICENSES/, and no other."""
import os
import re
import subprocess
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
# Linked into both editions; its copyright file names a common licence by path.
PACKAGE = "libfreetype6"


def read(path):
    with open(path, "rb") as f:
        return f.read()


class EditionNotices(unittest.TestCase):
    def test_both_line_ends(self):
        library = read("/usr/share/doc/%s/copyright" % PACKAGE)
        named = set(re.findall(rb"/usr/share/common-licenses/([A-Za-z0-9.+-]*[A-Za-z0-9+])",
                               library + read(os.path.join(ROOT, "desktop", "copyright"))))
        self.assertTrue(named, "pick a package whose copyright file names a common licence")
        own = {name: read(os.path.join(ROOT, "LICENSES", name)) for name in os.listdir(os.path.join(ROOT, "LICENSES"))}
        for eol, end in (("lf", b"\n"), ("crlf", b"\r\n")):
            with self.subTest(eol=eol), tempfile.TemporaryDirectory() as out:
                subprocess.run([os.path.join(ROOT, "scripts", "lib", "edition-notices"), out, eol, PACKAGE], check=True)
                as_lf = lambda name: read(os.path.join(out, name)).replace(end, b"\n")
                self.assertEqual(as_lf("COPYRIGHT.txt"), read(os.path.join(ROOT, "desktop", "copyright")))
                # every text's every line with the asked end
                stray = b"\r" if eol == "lf" else b"\n"
                for folder, _, names in os.walk(out):
                    for name in names:
                        self.assertNotIn(stray, read(os.path.join(folder, name)).replace(end, b""), name)
                self.assertIn(b"==== freetype: Debian's copyright file for these sources ====\n\n" + library,
                              as_lf("LIBRARIES.txt"))
                texts = {name.decode() + ".txt" for name in named} | set(own)
                self.assertEqual(sorted(os.listdir(os.path.join(out, "LICENSES"))), sorted(texts))
                for name, text in own.items():
                    self.assertEqual(as_lf(os.path.join("LICENSES", name)), text)
                for name in named:
                    self.assertEqual(as_lf(os.path.join("LICENSES", name.decode() + ".txt")),
                                     read("/usr/share/common-licenses/" + name.decode()))


if __name__ == "__main__":
    unittest.main()
