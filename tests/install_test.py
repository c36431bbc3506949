#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""The install and the uninstall, as docs/releases.md gives them, into a prefix of their own.

    install_test.py BUILD_DIR

`cmake --install BUILD_DIR --prefix P --strip` must put the four programs in place stripped,
each reachable by its dorq-<name> link in bin, the manual page under every name a user may
ask `man` for, the two desktop entries naming a window class and an icon that the hicolor
theme holds at every size; `cmake -P BUILD_DIR/uninstall.cmake` must then leave nothing, not
even an empty folder. The build folder's own install records are put back as they were."""
import os
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "support"))
from install_records import kept_install_records  # noqa: E402

BUILD = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else None
PROGRAMS = ("intro", "launcher", "scroller", "reader")
ICON_SIZES = (32, 48, 64, 128, 256)


def section_names(path):
    """Names of an ELF file's sections (64-bit little-endian, as built here)."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:6] == b"\x7fELF\x02\x01", path
    shoff, = struct.unpack_from("<Q", data, 0x28)
    shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 0x3A)
    strtab_off, = struct.unpack_from("<Q", data, shoff + shstrndx * shentsize + 0x18)
    names = []
    for i in range(shnum):
        name, = struct.unpack_from("<I", data, shoff + i * shentsize)
        end = data.index(b"\0", strtab_off + name)
        names.append(data[strtab_off + name:end].decode())
    return names


def desktop_entry(path):
    with open(path, encoding="utf-8") as f:
        return dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


class InstallAndUninstall(unittest.TestCase):
    def setUp(self):
        self.enterContext(kept_install_records(BUILD))
        self.tmp = tempfile.mkdtemp(prefix="dorq-install-")
        self.prefix = os.path.join(self.tmp, "usr")

    def tearDown(self):
        if os.path.isdir(self.tmp) and not os.listdir(self.tmp):
            os.rmdir(self.tmp)
        elif os.path.isdir(self.tmp):
            print("install_test: what was left is kept in %s" % self.tmp, file=sys.stderr)

    def test_install_then_uninstall(self):
        subprocess.run(["cmake", "--install", BUILD, "--prefix", self.prefix, "--strip"], check=True,
                       stdout=subprocess.DEVNULL)
        p = lambda *parts: os.path.join(self.prefix, *parts)
        for program in PROGRAMS:
            with self.subTest(program=program):
                binary = p("libexec", "zirkola-dorq", program)
                self.assertEqual(os.path.realpath(p("bin", "dorq-" + program)), binary)
                self.assertTrue(os.access(binary, os.X_OK))
                names = section_names(binary)
                self.assertIn(".text", names)
                self.assertNotIn(".symtab", names, "not stripped")
                self.assertFalse([n for n in names if n.startswith(".debug")], "debug sections left")
                self.assertEqual(os.path.realpath(p("share", "man", "man6", "dorq-%s.6" % program)),
                                 p("share", "man", "man6", "dorq.6"))
        for program in ("intro", "launcher"):
            entry = desktop_entry(p("share", "applications", "zirkola-dorq-%s.desktop" % program))
            self.assertEqual(entry["Exec"], "dorq-" + program)
            self.assertEqual(entry["StartupWMClass"], program)
            for size in ICON_SIZES:
                icon = p("share", "icons", "hicolor", "%dx%d" % (size, size), "apps", entry["Icon"] + ".png")
                self.assertEqual(png_size(icon), (size, size))

        subprocess.run(["cmake", "-P", os.path.join(BUILD, "uninstall.cmake")], check=True,
                       stdout=subprocess.DEVNULL)
        left = [os.path.join(d, n) for d, dirs, files in os.walk(self.tmp) for n in dirs + files]
        self.assertEqual(left, [])


if __name__ == "__main__":
    if BUILD is None:
        sys.exit("usage: install_test.py BUILD_DIR")
    unittest.main()
