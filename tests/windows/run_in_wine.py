#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Runs one Windows program (the unit tests, say) under Wine in the private prefix, with its
standard streams, and ends with its exit code."""
import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_prefix import WinePrefix  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--prefix", default="build-windows/wine-prefix", help="the Wine prefix (made if missing)")
    parser.add_argument("program", help="the .exe to run")
    parser.add_argument("args", nargs=argparse.REMAINDER, help="its arguments")
    options = parser.parse_args()
    if not os.path.isfile(options.program):
        print("run_in_wine: no %s" % options.program, file=sys.stderr)
        return 2
    wine = WinePrefix(options.prefix)
    try:
        wine.boot()
    except RuntimeError as e:
        print("run_in_wine: %s" % e, file=sys.stderr)
        return 2
    env = dict(os.environ)
    env.pop("DORQ_OPTIONS", None)
    try:
        return subprocess.run(wine.command(os.path.abspath(options.program)) + options.args, env=wine.env(env)).returncode
    finally:
        wine.stop()


if __name__ == "__main__":
    sys.exit(main())
