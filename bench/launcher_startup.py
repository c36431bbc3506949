#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Start-up of the launcher: from starting the program to its menu window mapped on a private
Xvfb, with both carried programs written. Median of several runs.

usage: /usr/bin/python3 bench/launcher_startup.py build/launcher/launcher [RUNS]
"""
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "desktop"))
from xsession import TempFolder, XSession  # noqa: E402


def main():
    launcher, runs = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 10
    x = XSession()
    times = []
    try:
        for _ in range(runs):
            tmp = TempFolder()
            start = time.perf_counter()
            process = subprocess.Popen([launcher], env=dict(x.env, TMPDIR=tmp.path))
            while not x.windows("Launcher"):
                time.sleep(0.0005)
            times.append((time.perf_counter() - start) * 1000)
            left, top, _, _ = x.geometry(x.windows("Launcher")[0])
            x.xdotool("mousemove", left + 255, top + 125, "click", 1)  # the quit item
            process.wait(timeout=10)
            tmp.remove()
    finally:
        x.close()
    print("launcher start to mapped menu: median %.1f ms, min %.1f ms, max %.1f ms over %d runs"
          % (statistics.median(times), min(times), max(times), runs))


if __name__ == "__main__":
    main()
