#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Clean ends: each full-screen program, run headless with a temporary folder of its own, is
sent SIGINT, SIGTERM, SIGHUP and SIGQUIT before its first frame, in mid-show and in
mid-ending, and must end the normal way: exit code 128 + N, its carried file deleted. A
trace read by `head -1` (SIGPIPE) must leave nothing behind either. An output that is a FIFO
nobody reads keeps a program waiting, and SIGTERM ends the wait and the program (143).

The moment is taken from the trace, read line by line through a FIFO of one page: the
program cannot get more than a page of trace ahead of this script, which keeps the
mid-ending moment inside the ending. Usage: clean_ends_test.py INTRO SCROLLER READER [LAUNCHER]"""
import concurrent.futures
import fcntl
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "support"))

from trace_reader import events, read_events  # noqa: E402

HOUR = "3600000ms"
LIMIT = 60  # seconds any one run may take, on a loaded machine
# program: (keys that lead to the ending, the trace event of the ending key)
ENDINGS = {
    "intro": ("f30:space", "key 32"),
    "scroller": ("f30:space", "key 32"),
    "reader": ("9000ms:space,12000ms:esc", "key 27"),
}
SIGNALS = [signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT]
def carried(folder):
    return [n for n in os.listdir(folder) if n.startswith("~fs")]


def moments(name):
    keys, key_line = ENDINGS[name]
    return {
        # The display cannot draw for an hour: the file is written, no frame comes.
        "before the first frame": (["--lose-surface", "0ms-" + HOUR], lambda e: e.startswith("carry write ")),
        "mid-show": ([], lambda e: e == "flip 20"),
        "mid-ending": (["--keys", keys], lambda e: e == key_line),
    }


def run(binary, args, marker, sig):
    """Starts binary, waits for the marker event, sends sig; returns (code, events, tmp)."""
    tmp = tempfile.mkdtemp(prefix="dorq-clean-")
    fifo = os.path.join(tmp, "trace")
    os.mkfifo(fifo)
    env = dict(os.environ, TMPDIR=os.path.join(tmp, "t"))
    os.mkdir(env["TMPDIR"])
    # Read and write, and made one page before the program starts: its open finds a reader at
    # once, and nothing it writes can be in the pipe before the size is set.
    fd = os.open(fifo, os.O_RDWR | os.O_NONBLOCK)
    fcntl.fcntl(fd, fcntl.F_SETPIPE_SZ, 4096)
    proc = subprocess.Popen([binary, "--headless", "--trace", fifo, "--until", HOUR] + args, env=env,
                            stderr=subprocess.DEVNULL)
    lines, line, sent = [], b"", False
    end = time.monotonic() + LIMIT
    while time.monotonic() < end:
        if not select.select([fd], [], [], 0.1)[0]:
            if proc.poll() is not None and not select.select([fd], [], [], 0)[0]:
                break  # the program has ended and everything it wrote is read
            continue
        # A byte at a time until the signal, so nothing past the marker is taken early.
        chunk = os.read(fd, 1 if not sent else 65536)
        if sent:
            line += chunk
            continue
        if chunk == b"\n":
            lines += events(line.decode() + "\n")
            line = b""
            if marker(lines[-1]):
                proc.send_signal(sig)
                sent = True
        else:
            line += chunk
    os.close(fd)
    if proc.poll() is None:  # past LIMIT: the case fails on the code, and nothing is left running
        proc.kill()
    code = proc.wait()
    lines += events(line.decode())
    return code, lines, tmp


def flips(lines):
    return [e for e in lines if e.startswith("flip ")]


def settle(found, tmp, what):
    """A case's folder goes when it passed, and is kept and named when it failed."""
    if found:
        found.append(f"{what}: kept {tmp}")
    else:
        shutil.rmtree(tmp)
    return found


def signal_case(binary, moment, sig):
    """Failures of one program, signal and moment."""
    name = os.path.basename(binary)
    args, marker = moments(name)[moment]
    what = f"{name} {sig.name} {moment}"
    code, lines, tmp = run(binary, args, marker, sig)
    left = carried(os.path.join(tmp, "t"))
    found = []
    def check(ok, text):
        if not ok:
            found.append(f"{what}: {text}")
    check(code == 128 + sig, f"exit code {code}, not {128 + sig}")
    check(lines and lines[-1] == f"exit {128 + sig}", f"last event {lines[-1:]}, not exit {128 + sig}")
    check(not left, f"left {left}")
    check(any(e.startswith("carry delete ") for e in lines), "no carry delete")
    if moment == "before the first frame":
        check(not flips(lines), f"{len(flips(lines))} frames, not none")
    elif moment == "mid-show":
        check(not any(e.startswith("key ") for e in lines), "a key was taken")
    else:
        key = max(i for i, l in enumerate(lines) if marker(l))
        after = len(flips(lines[key:]))
        # The ending was cut short: its last frames never came.
        check(0 < after < full_ending[name], f"{after} of {full_ending[name]} ending frames")
    return settle(found, tmp, what)


def sigpipe_case(binary):
    """The reader of the trace leaves after its first line."""
    name = os.path.basename(binary)
    tmp = tempfile.mkdtemp(prefix="dorq-clean-")
    shell = f'TMPDIR="{tmp}" "{binary}" --headless --until {HOUR} --trace - | head -1 >/dev/null; ' \
            'echo ${PIPESTATUS[0]}'
    code = subprocess.run(["bash", "-c", shell], capture_output=True, text=True).stdout.strip()
    left = carried(tmp)
    found = [] if code == str(128 + signal.SIGPIPE) else [f"{name} SIGPIPE: exit code {code}, not {128 + signal.SIGPIPE}"]
    if left:
        found.append(f"{name} SIGPIPE: left {left}")
    return settle(found, tmp, f"{name} SIGPIPE")


def handles(pid, sig):
    """True once the process has a handler of its own for sig."""
    try:
        with open(f"/proc/{pid}/status") as f:
            caught = next(int(l.split()[1], 16) for l in f if l.startswith("SigCgt:"))
    except (OSError, StopIteration):
        return False
    return bool(caught >> (sig - 1) & 1)


def unread_output_case(binary, option):
    """The program opens an output that is a FIFO without a reader; SIGTERM comes while it waits.
    For --dump, the FIFO stands where the first frame goes, and the run's own trace is a file."""
    name = os.path.basename(binary)
    what = f"{name} {option} on a FIFO without a reader"
    tmp = tempfile.mkdtemp(prefix="dorq-clean-")
    fifo = os.path.join(tmp, "fifo")
    trace = os.path.join(tmp, "trace")
    args = [option, fifo]
    if option == "--dump":
        os.mkfifo(os.path.join(tmp, "000001.png"))
        args = ["--dump", tmp, "--trace", trace]
    else:
        os.mkfifo(fifo)
    env = dict(os.environ, TMPDIR=os.path.join(tmp, "t"))
    os.mkdir(env["TMPDIR"])
    # The launcher needs a display only after its trace is open.
    if name == "launcher":
        env.pop("DISPLAY", None)
    else:
        args = ["--headless", "--until", HOUR] + args
    proc = subprocess.Popen([binary] + args, env=env, stderr=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
    found = []
    while not handles(proc.pid, signal.SIGTERM) and proc.poll() is None:
        time.sleep(0.01)
    time.sleep(0.3)  # well inside the wait
    if proc.poll() is not None:
        found.append(f"{what}: ended by itself with {proc.returncode} before anyone read")
    proc.send_signal(signal.SIGTERM)
    try:
        code = proc.wait(timeout=60)
    except subprocess.TimeoutExpired:
        proc.kill()
        code = "none: still waiting a minute after SIGTERM"
    if code != 128 + signal.SIGTERM:
        found.append(f"{what}: exit code {code}, not {128 + signal.SIGTERM}")
    left = carried(env["TMPDIR"])
    if left:
        found.append(f"{what}: left {left}")
    if option == "--dump":
        lines = read_events(trace)
        if lines[-1:] != ["exit 143"]:
            found.append(f"{what}: last event {lines[-1:]}, not exit 143")
    return settle(found, tmp, what)


def main(binaries):
    # The runs wait on each other's output more than on the processor: a few at once.
    players = [b for b in binaries if os.path.basename(b) != "launcher"]
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        jobs = [pool.submit(signal_case, b, m, s) for b in players for m in moments("intro") for s in SIGNALS]
        jobs += [pool.submit(sigpipe_case, b) for b in players]
        jobs += [pool.submit(unread_output_case, b, "--trace") for b in binaries]
        jobs += [pool.submit(unread_output_case, players[0], o) for o in ("--wav", "--y4m", "--dump")]
        return [f for job in jobs for f in job.result()]


def ending_lengths(binaries):
    """Frames of each program's whole ending, from a run left to finish it."""
    lengths = {}
    for binary in binaries:
        name = os.path.basename(binary)
        keys, key_line = ENDINGS[name]
        with tempfile.TemporaryDirectory() as tmp:
            trace = os.path.join(tmp, "trace")
            subprocess.run([binary, "--headless", "--trace", trace, "--keys", keys, "--until", HOUR],
                           env=dict(os.environ, TMPDIR=tmp), stderr=subprocess.DEVNULL, check=True)
            lines = read_events(trace)
        key = max(i for i, e in enumerate(lines) if e == key_line)
        lengths[name] = len(flips(lines[key:]))
    return lengths


if __name__ == "__main__":
    full_ending = ending_lengths(b for b in sys.argv[1:] if os.path.basename(b) != "launcher")
    failures = main(sys.argv[1:])
    for f in failures:
        print("FAIL", f)
    print(f"{len(failures)} failures")
    sys.exit(1 if failures else 0)
