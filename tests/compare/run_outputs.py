# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Comparisons of two runs' outputs; each returns (agrees, what to print)."""
import array
import math
import os
import sys
import wave

CONTEXT = 3  # lines shown before the first differing one


def compare_text(a, b, names):
    la, lb = a.splitlines(), b.splitlines()
    if la == lb:
        ends = ["CRLF" if "\r\n" in t else "LF" for t in (a, b)]
        note = "" if ends[0] == ends[1] else " (lines end with %s on %s, %s on %s)" % (ends[0], names[0], ends[1], names[1])
        return True, "same, %d line(s)%s" % (len(la), note)
    first = next((i for i, (x, y) in enumerate(zip(la, lb)) if x != y), min(len(la), len(lb)))
    out = ["first difference at line %d (%s %d lines, %s %d lines)" % (first + 1, names[0], len(la), names[1], len(lb))]
    for i in range(max(0, first - CONTEXT), first):
        out.append("  %6d %-8s %s" % (i + 1, "", la[i]))
    for name, lines in zip(names, (la, lb)):
        out.append("  %6d %-8s %s" % (first + 1, name, lines[first] if first < len(lines) else "(ends)"))
    return False, "\n".join(out)


def _frames(folder):
    return {n for n in os.listdir(folder) if n.endswith(".png")} if os.path.isdir(folder) else set()


def _number(name):
    return int(name[:-4])


def _listed(numbers, most=10):
    numbers = sorted(numbers)
    text = ", ".join(str(n) for n in numbers[:most])
    return text + (" ... (%d in all)" % len(numbers) if len(numbers) > most else "")


def compare_frames(folder_a, folder_b, required, names):
    fa, fb = _frames(folder_a), _frames(folder_b)
    out, ok = [], True
    for name, mine, other in ((names[0], fa, fb), (names[1], fb, fa)):
        if mine - other:
            ok = False
            out.append("only on %s: frames %s" % (name, _listed(_number(n) for n in mine - other)))
    absent = [n for n in required if "%06d.png" % n not in fa & fb]
    if absent:
        ok = False
        out.append("frames %s not dumped on both sides" % _listed(absent))
    differ = []
    for name in sorted(fa & fb):
        with open(os.path.join(folder_a, name), "rb") as f, open(os.path.join(folder_b, name), "rb") as g:
            if f.read() != g.read():
                differ.append(_number(name))
    if differ:
        ok = False
        out.insert(0, "frames %s differ (of %d dumped on both sides)" % (_listed(differ), len(fa & fb)))
    if ok:
        span = sorted(_number(n) for n in fa)
        out.insert(0, "%d PNG files byte-identical, frames %d-%d" % (len(span), span[0], span[-1]))
    return ok, "\n".join(out)


class Sound:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        with wave.open(path, "rb") as w:
            self.params = (w.getnchannels(), w.getsampwidth(), w.getframerate())
            self.frames = w.getnframes()
            pcm = w.readframes(self.frames)
        self.samples = array.array("h", pcm)
        if sys.byteorder == "big":
            self.samples.byteswap()

    def seconds(self):
        return self.frames / self.params[2]

    def rms(self, start=0, end=None):
        part = self.samples[start:end]
        return math.sqrt(sum(s * s for s in part) / len(part)) if part else 0.0


def _close(x, y):
    # A mixer that differs in the last bit moves the level by about one step.
    return abs(x - y) <= max(2.0, 0.005 * max(x, y))


def compare_sound(path_a, path_b, names, exact=False):
    """exact: only the same bytes agree; else a last bit may differ, the level must not."""
    for name, path in zip(names, (path_a, path_b)):
        if not os.path.isfile(path):
            return False, "no sound file on %s" % name
    a, b = Sound(path_a), Sound(path_b)
    if a.params != b.params:
        return False, "formats differ: %s %s, %s %s (channels, bytes, rate)" % (names[0], a.params, names[1], b.params)
    if a.frames != b.frames:
        return False, "lengths differ: %s %.3f s (%d frames), %s %.3f s (%d frames)" % (
            names[0], a.seconds(), a.frames, names[1], b.seconds(), b.frames)
    if a.data == b.data:
        return True, "byte-identical, %.2f s, RMS %.1f" % (a.seconds(), a.rms())
    if exact:
        first = next(i for i, (s, t) in enumerate(zip(a.samples, b.samples)) if s != t)
        return False, "samples differ from frame %d (%.3f s) on" % (first // a.params[0], first / a.params[0] / a.params[2])
    window = a.params[0] * a.params[2]  # one second of samples
    for start in range(0, len(a.samples), window):
        x, y = a.rms(start, start + window), b.rms(start, start + window)
        if not _close(x, y):
            return False, "level differs in second %d: RMS %s %.1f, %s %.1f" % (start // window, names[0], x, names[1], y)
    largest = max(abs(s - t) for s, t in zip(a.samples, b.samples))
    return True, "same length %.2f s, level close every second (RMS %.1f, %.1f; largest sample difference %d)" % (
        a.seconds(), a.rms(), b.rms(), largest)
