# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""What /proc says of a process: its state, parent, process group and session, and which
processes it started."""
import os


def _fields(pid):
    """The fields of /proc/PID/stat after the command's name (which may hold spaces); None
    once the process is gone."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()
    except OSError:
        return None


def alive(pid):
    """True while pid runs; a zombie nobody has reaped yet counts as ended."""
    fields = _fields(pid)
    return fields is not None and fields[0] != "Z"


def stopped(pid):
    """True while pid is stopped by a signal."""
    fields = _fields(pid)
    return fields is not None and fields[0] == "T"


def ids(pid):
    """(parent, process group, session) of pid."""
    fields = _fields(pid)
    if fields is None:
        raise ProcessLookupError(pid)
    return int(fields[1]), int(fields[2]), int(fields[3])


def children(pid):
    """The processes whose parent is pid."""
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            fields = _fields(int(entry))
            if fields is not None and int(fields[1]) == pid:
                found.append(int(entry))
    return found
