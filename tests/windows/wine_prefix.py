# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""A private, quiet Wine prefix for running the Windows programs: no display, no debug output,
no Mono or Gecko installers, and a temporary folder of our choosing.

usage: wine_prefix.py make FOLDER   makes FOLDER a new prefix, whatever was there before
       wine_prefix.py stop FOLDER   ends everything Wine runs in it, and waits until it has"""
import contextlib
import os
import shutil
import subprocess
import sys

# Wine's own message when it could not start a program; under load it has come and gone.
WINE_START_FAILED = "ShellExecuteEx failed"
REG_ATTEMPTS = 3
ENVIRONMENT = r"HKCU\Environment"


def drive_z_path(unix_path):
    """unix_path as the prefix's programs see it: on Wine's drive Z:, the Unix root."""
    return "Z:" + unix_path.replace("/", "\\")


def reg_file(key, values):
    """A .reg file's text giving key the values, each {name: (kind, text)}: REG_SZ as a string,
    REG_EXPAND_SZ as the UTF-16 bytes the format wants for it."""
    lines = ["Windows Registry Editor Version 5.00", "", "[%s]" % key]
    for name, (kind, text) in values.items():
        if kind == "REG_SZ":
            lines.append('"%s"="%s"' % (name, text.replace("\\", "\\\\").replace('"', '\\"')))
        elif kind == "REG_EXPAND_SZ":
            lines.append('"%s"=hex(2):%s' % (name, ",".join("%02x" % b for b in (text + "\0").encode("utf-16-le"))))
        else:
            raise ValueError("%s: %s values are not written here" % (name, kind))
    return "\r\n".join(lines) + "\r\n"


class WinePrefix:
    def __init__(self, folder, wine="wine"):
        self.folder = os.path.abspath(folder)
        self.unix_temp = os.path.join(self.folder, "unix-temp")
        self.wine = wine

    def env(self, base=None):
        env = dict(os.environ if base is None else base)
        env.update(WINEPREFIX=self.folder, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        # Wine's server keeps its socket and lock under TMPDIR, one folder per prefix, and
        # leaves the lock behind: inside the prefix, they go with it.
        env["TMPDIR"] = self.unix_temp
        # Headless runs need no display; without one Wine cannot open windows of its own either.
        for name in ("DISPLAY", "WAYLAND_DISPLAY"):
            env.pop(name, None)
        return env

    def command(self, program):
        return [self.wine, program]

    def make_anew(self):
        """A prefix as on a machine where Wine never ran: an earlier one may be half made, or
        made by another Wine that would update it while the first test runs."""
        self.stop()
        shutil.rmtree(self.folder, ignore_errors=True)
        self.boot()

    def boot(self):
        """Makes the prefix on its first use (that takes a while) and lets its server end, so
        that every test starts Wine afresh in a prefix that is fully written."""
        if not os.path.exists(os.path.join(self.folder, "system.reg")):
            os.makedirs(self.unix_temp, mode=0o700, exist_ok=True)
            self._quiet(["wineboot", "-i"])
        self.wait()

    @contextlib.contextmanager
    def temp_folder(self, unix_path):
        """Points TEMP and TMP at unix_path while the block runs, and gives the folder as
        programs see it. Wine takes them from the user's registry environment, not from the Unix
        variables; the prefix's own values come back afterwards."""
        path = drive_z_path(unix_path)
        before = self._environment("TEMP", "TMP")
        self._set_environment({name: ("REG_SZ", path) for name in before})
        try:
            yield path
        finally:
            self._set_environment(before)

    def _environment(self, *names):
        values = {}
        for line in self._reg("query", ENVIRONMENT).splitlines():
            words = line.strip().split(None, 2)
            if len(words) == 3 and words[0] in names:
                values[words[0]] = (words[1], words[2])
        missing = [n for n in names if n not in values]
        if missing:
            raise RuntimeError("no %s in the prefix's environment" % ", ".join(missing))
        return values

    def _set_environment(self, values):
        """Writes the values in one start of Wine, through a .reg file beside the prefix's own."""
        reg = os.path.join(self.folder, "environment.reg")
        # UTF-16 with its mark, as Windows writes a version 5 file: read as 8-bit text, Wine
        # takes an expandable string's bytes only up to their first zero.
        with open(reg, "w", encoding="utf-16", newline="") as f:
            f.write(reg_file("HKEY_CURRENT_USER\\Environment", values))
        try:
            self._reg("import", drive_z_path(reg))
        finally:
            os.remove(reg)
        # The server writes the registry out as it ends; the next program starts on the file.
        self.wait()

    def _reg(self, *args):
        """reg.exe in the prefix. Wine, loaded, has been seen to fail to start it at all
        ("ShellExecuteEx failed: Internal error."): that one failure is Wine's, not the
        registry's, so the server is let end and the command tried again, a few times at most."""
        for attempt in range(1, REG_ATTEMPTS + 1):
            try:
                return self._quiet([self.wine, "reg.exe"] + list(args))
            except RuntimeError as e:
                if attempt == REG_ATTEMPTS or WINE_START_FAILED not in str(e):
                    raise
                self.wait()

    def wait(self):
        """Waits for the prefix's server to end, and with it everything Wine started there."""
        subprocess.run(["wineserver", "-w"], env=self.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def stop(self):
        """Ends the prefix's server and every program of the prefix, and waits until they are gone."""
        subprocess.run(["wineserver", "-k"], env=self.env(), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        self.wait()

    def _quiet(self, command):
        result = subprocess.run(command, env=self.env(), stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True, errors="replace")
        if result.returncode != 0:
            raise RuntimeError("%s failed (%d):\n%s" % (" ".join(command), result.returncode, result.stdout))
        return result.stdout


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("make", "stop"):
        sys.exit(__doc__.split("\n\n")[1])
    prefix = WinePrefix(sys.argv[2])
    prefix.make_anew() if sys.argv[1] == "make" else prefix.stop()
