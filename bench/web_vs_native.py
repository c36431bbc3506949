#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""The cost of a frame under node against the Linux build: each full-screen program's show,
headless, the same command on both sides, run in turn (Linux, node, Linux, node ...). A short
and a long run of each are timed (CPU, user + system, of the whole process); their difference
over the ticks (1/60 s) between them is a frame's cost with the start-up taken out, and the
short run less its ticks is the start-up's. The runs end at a moment, not after a number of
frames: the reader shows no frame while it waits for a key, and its music plays on.

usage: python3 bench/web_vs_native.py [--linux build] [--node build-web/node] [--runs 3]
                                      [--seconds SHORT:LONG] [PROGRAM ...]
"""
import argparse
import os
import statistics
import subprocess
import sys

PROGRAMS = ("intro", "scroller", "reader")


def cpu_seconds(command):
    """CPU time of one run of command, which must end well."""
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    errors = process.stderr.read().decode(errors="replace")
    process.stderr.close()
    if process.returncode != 0:
        sys.exit("%s ended with %d: %s" % (" ".join(command), process.returncode, errors))
    return usage.ru_utime + usage.ru_stime


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--linux", default="build", help="the Linux build (its PROGRAM/PROGRAM)")
    parser.add_argument("--node", default="build-web/node", help="the web build's programs for node")
    parser.add_argument("--runs", type=int, default=3, help="runs of each command on each side (median)")
    parser.add_argument("--seconds", default="20:80", help="the short and the long run, in seconds of the show")
    parser.add_argument("programs", nargs="*", default=PROGRAMS)
    options = parser.parse_args()
    short, long = (int(n) for n in options.seconds.split(":"))
    print("program     start-up ms (Linux / node)   frame us (Linux / node)   node / Linux")
    for program in options.programs:
        linux = [os.path.join(options.linux, program, program)]
        node = ["node", "--no-experimental-fetch", os.path.join(options.node, program + ".js")]
        cost = {}
        for seconds in (short, long):
            args = ["--headless", "--until", "%dms" % (seconds * 1000)]
            runs = {"linux": [], "node": []}
            for _ in range(options.runs):
                runs["linux"].append(cpu_seconds(linux + args))
                runs["node"].append(cpu_seconds(node + args))
            cost[seconds] = {side: statistics.median(times) for side, times in runs.items()}
        ticks = (long - short) * 60
        frame = {side: (cost[long][side] - cost[short][side]) / ticks for side in ("linux", "node")}
        start = {side: cost[short][side] - short * 60 * frame[side] for side in ("linux", "node")}
        print("%-10s  %8.0f / %-8.0f           %7.1f / %-7.1f          %.2f" %
              (program, start["linux"] * 1e3, start["node"] * 1e3, frame["linux"] * 1e6, frame["node"] * 1e6,
               frame["node"] / frame["linux"]))


if __name__ == "__main__":
    main()
