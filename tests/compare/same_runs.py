#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Runs each full-screen program headless on both sides (the Linux build, and the Windows build
under Wine or the web build under node) with the same command, and checks that the two runs
agree: exit code, standard error, the trace line for line with its times, every dumped frame
byte for byte (frames 1 to 500), the sound (byte for byte for the web build, which mixes with
the same library at the same precision; its length and level for Windows, whose compiler may
round a last bit otherwise), and a temporary folder left empty.

The only edit before comparing: the temporary folder with its one separator, at the start of a
carried file's path, becomes <TMP>/ (escaped as the trace writes it, raw on standard error).
File names, counters and sizes still compare.

Exit code 0 when every check agrees, 1 on a difference, 2 when the runs cannot be made."""
import argparse
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "windows"))
from run_outputs import compare_frames, compare_sound, compare_text  # noqa: E402
from trace_reader import escaped, events  # noqa: E402
from wine_prefix import WinePrefix  # noqa: E402

FRAMES = (1, 500)  # the dumped span; frames 1, 100 and 500 must be in it on both sides
TMP = "<TMP>/"
TIMEOUT = 1800  # seconds of a run; the longest takes a few here


def scroller_keys():
    keys = ["3000ms:up", "4000ms:up", "5000ms:kp_minus", "6000ms:down", "7000ms:m", "8000ms:m"]
    keys += ["10000ms:up"] * 19  # to the top speed, 20
    keys += ["14000ms:kp_plus", "16000ms:down", "20000ms:esc"]
    return ",".join(keys)


# Walks through each show: every kind of key each program answers, and its ending.
SHOWS = {
    "intro": ["--keys", "f300:m,f360:m,f420:kp_plus,f421:kp_minus,f422:up,f423:down,40000ms:space"],
    "scroller": ["--keys", scroller_keys()],
    # Article 1 with a page turned and back, article 3 with a page turned, the music off and on,
    # the volume, article 4 and its long entrance, then Escape out of the menu.
    "reader": ["--keys", "1000ms:down,2000ms:enter,6000ms:down,8000ms:down,10000ms:up,12000ms:esc,"
               "13000ms:down,13500ms:down,14000ms:enter,18000ms:down,20000ms:esc,21000ms:m,23000ms:m,"
               "23500ms:kp_minus,24000ms:down,24500ms:enter,33000ms:esc,34000ms:esc", "--until", "60000ms"],
}

NOT_A_MODULE = b"this is no module, only text named like one\n" * 64


class Case:
    def __init__(self, name, program, args, trace="trace.txt", show=False, files=None):
        self.name, self.program, self.args = name, program, args
        self.trace, self.show, self.files = trace, show, files or {}


CASES = [Case(p, p, SHOWS[p], show=True) for p in ("intro", "scroller", "reader")] + [
    # A box: no sound device for the music library.
    Case("intro without sound", "intro", ["--no-sound", "--until", "f10"]),
    # A module named on the command line that fails to load is said and skipped.
    Case("scroller with a broken module", "scroller", ["broken.mod", "--until", "f60"],
         files={"broken.mod": NOT_A_MODULE}),
    # The trace cannot be written: the run fails.
    Case("reader with an unwritable trace", "reader", ["--until", "f10"], trace="no-such-folder/trace.txt"),
]


class Side:
    """One build and how to start its programs: natively, under a Wine prefix, or under node."""

    def __init__(self, name, folder, wine=None, node=False):
        self.name, self.folder, self.wine, self.node = name, os.path.abspath(folder), wine, node

    def program(self, name):
        for path in (os.path.join(self.folder, name + ".exe"), os.path.join(self.folder, name + ".js"),
                     os.path.join(self.folder, name, name), os.path.join(self.folder, name)):
            if os.path.isfile(path):
                return path
        raise FileNotFoundError("%s: no %s in %s" % (self.name, name, self.folder))

    @contextlib.contextmanager
    def session(self, tmp):
        """The environment for runs whose temporary folder is tmp, and the prefix a carried
        file's path has there."""
        env = dict(os.environ)
        env.pop("DORQ_OPTIONS", None)  # would add options on one side only
        if self.wine is None:
            env["TMPDIR"] = tmp
            yield env, tmp + "/"
            return
        with self.wine.temp_folder(tmp) as folder:
            yield self.wine.env(env), folder + "\\"

    def command(self, program, args):
        path = self.program(program)
        if self.node:
            return ["node", "--no-experimental-fetch", path] + args
        return (self.wine.command(path) if self.wine else [path]) + args


class Run:
    def __init__(self, side, case, folder, env, tmp_prefix):
        self.folder, self.tmp_prefix = folder, tmp_prefix
        os.makedirs(folder)
        for name, data in case.files.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
        args = ["--headless"] + case.args + ["--trace", case.trace]
        if case.show:
            args += ["--dump", "frames", "--dump-frames", "%d-%d" % FRAMES, "--wav", "music.wav"]
        try:
            result = subprocess.run(side.command(case.program, args), cwd=folder, env=env, timeout=TIMEOUT,
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            self.code, stderr = result.returncode, result.stderr
        except subprocess.TimeoutExpired as e:
            self.code, stderr = "none (stopped after %d s)" % TIMEOUT, e.stderr or b""
        self.stderr = stderr.decode("utf-8", "replace").replace(tmp_prefix, TMP)
        trace = os.path.join(folder, case.trace)
        self.trace = None
        if os.path.isfile(trace):
            with open(trace, encoding="utf-8", errors="replace", newline="") as f:
                self.trace = normalised_trace(f.read(), tmp_prefix)

    def path(self, name):
        return os.path.join(self.folder, name)


def normalised_trace(text, tmp_prefix):
    """The temporary folder and its separator, escaped as the trace writes paths, as <TMP>/."""
    return text.replace(escaped(tmp_prefix), TMP)


def frames_presented(trace):
    flips = [e for e in events(trace or "", strict=False) if e.startswith("flip ")]
    return int(flips[-1].split(" ")[1]) if flips else 0


class Report:
    def __init__(self, names):
        self.names, self.failed = names, 0

    def say(self, case, check, ok, text):
        if not ok:
            self.failed += 1
        lines = text.rstrip("\n").split("\n")
        print("%-4s %s: %s: %s" % ("ok" if ok else "FAIL", case, check, lines[0]))
        for line in lines[1:]:
            print("       " + line)
        sys.stdout.flush()


def check_case(case, sides, sessions, work, report):
    runs = [Run(side, case, os.path.join(work, side.name, case.name.replace(" ", "-")), env, prefix)
            for side, (env, prefix, _) in zip(sides, sessions)]
    a, b = runs
    names = report.names
    report.say(case.name, "exit code", a.code == b.code and isinstance(a.code, int),
               "%s on both sides" % a.code if a.code == b.code else "%s %s, %s %s" % (names[0], a.code, names[1], b.code))
    report.say(case.name, "standard error", *compare_text(a.stderr, b.stderr, names))
    if a.trace is None and b.trace is None:
        report.say(case.name, "trace", True, "not written on either side")
    elif a.trace is None or b.trace is None:
        report.say(case.name, "trace", False, "written on %s only" % names[a.trace is None])
    else:
        report.say(case.name, "trace", *compare_text(a.trace, b.trace, names))
    if case.show:
        shown = min(frames_presented(a.trace), frames_presented(b.trace))
        report.say(case.name, "frames presented", shown >= FRAMES[1],
                   "%d, %d (at least %d wanted)" % (frames_presented(a.trace), frames_presented(b.trace), FRAMES[1]))
        report.say(case.name, "frames", *compare_frames(a.path("frames"), b.path("frames"), (1, 100, 500), names))
        report.say(case.name, "sound", *compare_sound(a.path("music.wav"), b.path("music.wav"), names,
                                                      exact=any(side.node for side in sides)))
    for side, (_, _, tmp) in zip(sides, sessions):
        left = sorted(os.listdir(tmp))
        report.say(case.name, "temporary folder on " + side.name, not left,
                   "left empty" if not left else "left " + ", ".join(left))
        for name in left:
            target = os.path.join(tmp, name)
            shutil.rmtree(target) if os.path.isdir(target) else os.remove(target)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--linux", default="build", help="the Linux build folder (default build)")
    parser.add_argument("--windows", default="build-windows/bin", help="the Windows programs (default build-windows/bin)")
    parser.add_argument("--prefix", default="build-windows/wine-prefix", help="the Wine prefix (made if missing)")
    parser.add_argument("--windows-native", action="store_true",
                        help="start the second side's programs directly, without Wine (to try the harness)")
    parser.add_argument("--web", help="compare with the web build's programs for node in this folder "
                        "(build-web/node) instead of the Windows build")
    parser.add_argument("--only", action="append", help="run only the case with this name (repeatable)")
    options = parser.parse_args()

    wine = None if options.windows_native or options.web else WinePrefix(options.prefix)
    second = Side("web", options.web, node=True) if options.web else Side("windows", options.windows, wine)
    sides = [Side("linux", options.linux), second]
    cases = [c for c in CASES if not options.only or c.name in options.only]
    try:
        for side in sides:
            for case in cases:
                side.program(case.program)
        if wine:
            wine.boot()
    except (OSError, RuntimeError) as e:
        print("cannot run: %s" % e, file=sys.stderr)
        return 2

    kept = os.path.dirname(os.path.abspath(options.web)) if options.web else os.path.abspath("build-windows")
    os.makedirs(kept, exist_ok=True)
    work = tempfile.mkdtemp(prefix="same-runs-", dir=kept)
    report = Report([s.name for s in sides])
    try:
        with contextlib.ExitStack() as stack:
            sessions = []
            for side in sides:
                tmp = os.path.join(work, side.name, "tmp")
                os.makedirs(tmp, mode=0o700)
                sessions.append(stack.enter_context(side.session(tmp)) + (tmp,))
            for case in cases:
                check_case(case, sides, sessions, work, report)
    finally:
        if wine:
            wine.stop()
    if report.failed:
        print("%d check(s) differ; the runs are kept in %s" % (report.failed, work), file=sys.stderr)
        return 1
    shutil.rmtree(work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
