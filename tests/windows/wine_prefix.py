# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""A private, quiet Wine prefix for running the Windows programs: no display, no debug output,
no Mono or Gecko installers, and a temporary folder of our choosing."""
import contextlib
import os
import subprocess


def drive_z_path(unix_path):
    """unix_path spelled on Wine's drive Z:, the Unix root, without asking Wine (which
    WinePrefix.winepath does, starting it without a display)."""
    return "Z:" + unix_path.replace("/", "\\")


class WinePrefix:
    def __init__(self, folder, wine="wine"):
        self.folder = os.path.abspath(folder)
        self.wine = wine

    def env(self, base=None):
        env = dict(os.environ if base is None else base)
        env.update(WINEPREFIX=self.folder, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        # Headless runs need no display; without one Wine cannot open windows of its own either.
        for name in ("DISPLAY", "WAYLAND_DISPLAY"):
            env.pop(name, None)
        return env

    def command(self, program):
        return [self.wine, program]

    def boot(self):
        """Creates the prefix once; later runs find it made (the first boot takes a while)."""
        if os.path.exists(os.path.join(self.folder, "system.reg")):
            return
        os.makedirs(self.folder, mode=0o700, exist_ok=True)
        self._quiet(["wineboot", "-i"])
        self._quiet(["wineserver", "-w"])

    def winepath(self, unix_path):
        """unix_path as the prefix's programs see it, asked of winepath."""
        out = subprocess.run(["winepath", "-w", unix_path], env=self.env(), check=True,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
        return out.strip()

    @contextlib.contextmanager
    def temp_folder(self, unix_path):
        """Points TEMP and TMP at unix_path while the block runs, and gives the folder as
        programs see it. Wine takes them from the user's registry environment, not from the Unix
        variables; the prefix's own values come back afterwards."""
        path = self.winepath(unix_path)
        before = {name: self._value(name) for name in ("TEMP", "TMP")}
        try:
            for name in before:
                self._set(name, "REG_SZ", path)
            yield path
        finally:
            for name, (kind, value) in before.items():
                self._set(name, kind, value)

    def _value(self, name):
        out = self._quiet([self.wine, "reg", "query", r"HKCU\Environment", "/v", name])
        for line in out.splitlines():
            words = line.strip().split(None, 2)
            if len(words) == 3 and words[0] == name:
                return words[1], words[2]
        raise RuntimeError("no %s in the prefix's environment" % name)

    def _set(self, name, kind, value):
        self._quiet([self.wine, "reg", "add", r"HKCU\Environment", "/v", name, "/t", kind, "/d", value, "/f"])

    def stop(self):
        subprocess.run(["wineserver", "-k"], env=self.env(), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)

    def _quiet(self, command):
        result = subprocess.run(command, env=self.env(), stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True, errors="replace")
        if result.returncode != 0:
            raise RuntimeError("%s failed (%d):\n%s" % (" ".join(command), result.returncode, result.stdout))
        return result.stdout
