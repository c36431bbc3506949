#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""The Debian package, as `scripts/release deb` makes it from a build folder.

    release_test.py BUILD_DIR

The package must hold what `cmake --install BUILD_DIR --strip` puts under /usr: the same paths,
bytes and link targets, but for what Debian asks of a package (manual pages gzipped, their links
following them, the copyright and a changelog under /usr/share/doc), every entry owned by root.
Its control fields give the version the programs answer, the machine's architecture and the
libraries the programs load; lintian finds no error; the SHA256SUMS beside it checks; a second
run gives the same bytes; and the build folder's own install records are left as they were."""
import gzip
import hashlib
import io
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "support"))
from install_records import kept_install_records  # noqa: E402

BUILD = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else None
SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PACKAGE = "zirkola-dorq"
DOC = "usr/share/doc/" + PACKAGE
MAN = "usr/share/man/"


def run(*command, **kwargs):
    return subprocess.run(command, check=True, capture_output=True, text=True, **kwargs).stdout


def tree(root, read=lambda path, data: data):
    """Every file and link below root: path -> ("link", target) or ("file", sha256, executable).
    read(path, data) gives the bytes a file's entry is held to."""
    entries = {}
    for folder, _, names in os.walk(root):
        for name in names:
            full = os.path.join(folder, name)
            path = os.path.relpath(full, root)
            if os.path.islink(full):
                entries[path] = ("link", os.readlink(full))
            else:
                with open(full, "rb") as f:
                    data = read(path, f.read())
                entries[path] = ("file", hashlib.sha256(data).hexdigest(), os.access(full, os.X_OK))
    return entries


def as_debian_installs(entries):
    """A staged install's entries as a package holds them: manual pages and their links gzipped."""
    out = {}
    for path, entry in entries.items():
        if path.startswith(MAN):
            path += ".gz"
            if entry[0] == "link":
                entry = ("link", entry[1] + ".gz")
        out[path] = entry
    return out


class DebianPackage(unittest.TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="dorq-release-")
        cls.addClassCleanup(shutil.rmtree, cls.tmp)
        t = lambda *parts: os.path.join(cls.tmp, *parts)
        with kept_install_records(BUILD):
            # A record the user's own install left must come through the release untouched.
            with open(os.path.join(BUILD, "install_manifest.txt"), "w") as f:
                f.write("/opt/elsewhere/bin/dorq-intro\n")
            for dist in ("first", "second"):
                subprocess.run([os.path.join(SOURCE, "scripts", "release"), "--build", BUILD, "--dist", t(dist),
                                "deb"], check=True, stdout=subprocess.DEVNULL)
            with open(os.path.join(BUILD, "install_manifest.txt")) as f:
                cls.manifest_after = f.read()
            cls.folders_after = os.path.exists(os.path.join(BUILD, "install_folders.txt"))
            subprocess.run(["cmake", "--install", BUILD, "--prefix", "/usr", "--strip"], check=True,
                           stdout=subprocess.DEVNULL, env=dict(os.environ, DESTDIR=t("staged")))
        arch = run("dpkg", "--print-architecture").strip()
        cls.names = sorted(os.listdir(t("first")))
        cls.deb = t("first", "%s_%s_%s.deb" % (PACKAGE, cls.project_version(), arch))
        cls.arch = arch
        if os.path.exists(cls.deb):
            run("dpkg-deb", "-x", cls.deb, t("unpacked"))

    @staticmethod
    def project_version():
        with open(os.path.join(BUILD, "CMakeCache.txt")) as f:
            return next(line.split("=", 1)[1].strip() for line in f if line.startswith("CMAKE_PROJECT_VERSION:"))

    def path(self, *parts):
        return os.path.join(self.tmp, *parts)

    def test_named_with_version_and_architecture_beside_its_sums(self):
        self.assertEqual(self.names, ["SHA256SUMS", os.path.basename(self.deb)])
        with open(self.path("first", "SHA256SUMS")) as f:
            self.assertEqual([line.split()[1] for line in f], [os.path.basename(self.deb)])
        check = subprocess.run(["sha256sum", "-c", "SHA256SUMS"], cwd=self.path("first"), capture_output=True,
                               text=True)
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)

    def test_holds_what_the_install_puts_in_place(self):
        def unzipped_pages(path, data):
            return gzip.decompress(data) if path.startswith(MAN) else data

        held = tree(self.path("unpacked"), unzipped_pages)
        with open(os.path.join(SOURCE, "desktop", "copyright"), "rb") as f:
            self.assertEqual(held.pop(DOC + "/copyright")[1], hashlib.sha256(f.read()).hexdigest())
        with gzip.open(self.path("unpacked", DOC, "changelog.gz"), "rt") as f:
            changelog = f.read()
        held.pop(DOC + "/changelog.gz")
        self.assertTrue(changelog.startswith("%s (%s) " % (PACKAGE, self.project_version())), changelog)
        self.assertEqual(held, as_debian_installs(tree(self.path("staged"))))

    def test_pages_gzipped_as_debian_does(self):
        # gzip -n: no file name and no date inside, so the same page gives the same bytes.
        for path, entry in tree(self.path("unpacked")).items():
            if entry[0] == "file" and path.endswith(".gz"):
                with open(self.path("unpacked", path), "rb") as f:
                    head = f.read(10)
                with self.subTest(path=path):
                    self.assertEqual(head[:2], b"\x1f\x8b")
                    self.assertEqual(head[3] & 0x08, 0, "file name stored")
                    self.assertEqual(head[4:8], b"\0\0\0\0", "date stored")

    def test_owned_by_root(self):
        data = subprocess.run(["dpkg-deb", "--fsys-tarfile", self.deb], check=True, capture_output=True).stdout
        with tarfile.open(fileobj=io.BytesIO(data)) as archive:
            members = archive.getmembers()
        self.assertTrue(members)
        self.assertEqual({(m.uid, m.gid, m.uname, m.gname) for m in members}, {(0, 0, "root", "root")})
        self.assertEqual({oct(m.mode) for m in members if m.isdir()}, {"0o755"})

    def test_control_fields(self):
        fields = dict(line.split(": ", 1) for line in
                      run("dpkg-deb", "-f", self.deb, "Package", "Version", "Architecture", "Depends",
                          "Maintainer").splitlines())
        answered = run(self.path("unpacked", "usr", "libexec", PACKAGE, "intro"), "--version").split()[-1]
        self.assertEqual(fields["Package"], PACKAGE)
        self.assertEqual(fields["Version"], self.project_version())
        self.assertEqual(fields["Version"], answered)
        self.assertEqual(fields["Architecture"], self.arch)
        self.assertIn("<dorq@zirkola.example>", fields["Maintainer"])
        needs = [d.split()[0] for d in fields["Depends"].split(", ")]
        for library in ("libsdl2-", "libopenmpt"):
            self.assertTrue([n for n in needs if n.startswith(library)], "%s missing from %s" % (library, needs))

    def test_lintian_finds_no_error(self):
        check = subprocess.run(["lintian", "--fail-on", "error", "--no-tag-display-limit", self.deb],
                               capture_output=True, text=True)
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)

    def test_same_tree_same_bytes(self):
        with open(self.deb, "rb") as a, open(self.path("second", os.path.basename(self.deb)), "rb") as b:
            self.assertTrue(a.read() == b.read(), "two runs gave different packages")

    def test_build_folder_records_left_alone(self):
        self.assertEqual(self.manifest_after, "/opt/elsewhere/bin/dorq-intro\n")
        self.assertFalse(self.folders_after)


if __name__ == "__main__":
    if BUILD is None:
        sys.exit("usage: release_test.py BUILD_DIR")
    unittest.main()
