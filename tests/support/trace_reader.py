# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Reading a program's trace: one event a line, its time in virtual milliseconds first, then the
event's words separated by single spaces; paths and texts in it are escaped so that an event
stays one line.

Events are handed on without their times ("flip 20", "carry write PATH BYTES", "exit 0"), in
the order they were written."""
import re

_TRACE_LINE = re.compile(r"(\d+) (.+)\Z", re.S)
_ESCAPES = {"\\": "\\\\", '"': '\\"', "\n": "\\n", "\r": "\\r", "\t": "\\t"}
_ESCAPED = re.compile(r'\\(x[0-9a-f]{2}|[\\"nrt])')


def events(text, strict=True):
    """The events of a trace's text. A last line not yet ended is left out: the program may be
    writing it. Every other line must be a trace line; not strict, lines that are none (messages
    beside the trace on a shared standard error, a broken run's output) are passed over."""
    *ended, _ = text.split("\n")
    found = []
    for line in ended:
        match = _TRACE_LINE.match(line)
        if match:
            found.append(match.group(2))
        elif strict:
            raise ValueError("not a trace line: %r" % line)
    return found


def read_events(path):
    """The events of a trace file."""
    with open(path, encoding="utf-8", errors="replace", newline="") as f:
        return events(f.read())


def escaped(text):
    """text as the trace writes a path or a text."""
    return "".join(_ESCAPES.get(c, "\\x%02x" % ord(c) if ord(c) < 0x20 or c == "\x7f" else c) for c in text)


def unescaped(field):
    """A path or text of the trace as it was before the trace escaped it."""
    def one(m):
        code = m.group(1)
        return chr(int(code[1:], 16)) if code[0] == "x" else {"n": "\n", "r": "\r", "t": "\t"}.get(code, code)
    return _ESCAPED.sub(one, field)


def carried_written(trace_events):
    """(path, bytes) of each carried file written, in order."""
    fields = [e[len("carry write "):].rsplit(" ", 1) for e in trace_events if e.startswith("carry write ")]
    return [(unescaped(path), int(size)) for path, size in fields]


def carried_deleted(trace_events):
    """The path of each carried file deleted, in order."""
    return [unescaped(e[len("carry delete "):]) for e in trace_events if e.startswith("carry delete ")]
