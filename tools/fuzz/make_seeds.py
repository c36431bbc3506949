#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Writes the fuzzers' seed corpus into DIR/<target>/: our modules whole, cut short and
with declared counts pushed to their limits, and stored values of both layouts around
them. Deterministic; standard library only."""
import pathlib
import struct
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
MODULES = sorted((ROOT / "assets").glob("*/music.*"))
sys.path.insert(0, str(ROOT / "tools" / "art"))

from launcher_mask import mask_from_skin  # noqa: E402


def pathological_xm():
    """140 bytes declaring 65535 instruments of 65535 samples with headers of no size."""
    head = b"Extended Module: " + b"seed".ljust(20, b"\0") + b"\x1a" + b"dorq".ljust(20, b"\0")
    head += struct.pack("<HI", 0x0104, 20)       # version, header size from offset 60
    head += struct.pack("<HHHHH", 1, 0, 1, 0, 65535)  # orders, restart, channels, patterns, instruments
    head = head.ljust(80, b"\0")
    instrument = struct.pack("<I", 0).ljust(27, b"\0") + struct.pack("<HI", 65535, 0)
    return (head + instrument).ljust(140, b"\0")


def stored_plain(data, count=None):
    return struct.pack("<I", len(data) if count is None else count) + data


def block_copied(data):
    return b"\x80" + data


def block_literals(data):
    out = bytearray(b"\x40")
    for at in range(0, len(data), 16):
        out += b"\0\0" + data[at:at + 16]
    return bytes(out)


def stored_compressed(blocks):
    chunks = b"".join(struct.pack("<I", len(b)) + b for b in blocks)
    return b"PMCS10" + struct.pack("<I", len(chunks)) + chunks


def main(out):
    out = pathlib.Path(out)
    modules = {m.parent.name + m.suffix: m.read_bytes() for m in MODULES}
    seeds = {"module_check": {}, "binding": {}, "stored_layout": {}, "lzrw1kh": {}, "outline": {}}
    for name, data in modules.items():
        for target in ("module_check", "binding"):
            seeds[target][name] = data
            seeds[target]["half-" + name] = data[: len(data) // 2]
            seeds[target]["head-" + name] = data[:1100]
        seeds["stored_layout"]["plain-" + name] = stored_plain(data)
        seeds["stored_layout"]["short-" + name] = stored_plain(data[:100], count=len(data))
        small = data[:2000]
        seeds["stored_layout"]["pmcs-" + name] = stored_compressed([block_copied(small), block_literals(small[:64])])
        seeds["lzrw1kh"]["raw-" + name] = data[:32783]
        seeds["lzrw1kh"]["copied-" + name] = block_copied(small)
        seeds["lzrw1kh"]["literals-" + name] = block_literals(small[:256])
    seeds["module_check"]["pathological.xm"] = pathological_xm()
    seeds["binding"]["pathological.xm"] = pathological_xm()
    outline = mask_from_skin(str(ROOT / "assets" / "launcher" / "skin.png"))
    seeds["outline"]["skin"] = outline
    seeds["outline"]["cut"] = outline[:100]
    seeds["outline"]["empty"] = struct.pack("<I", 0)
    for target, files in seeds.items():
        folder = out / target
        folder.mkdir(parents=True, exist_ok=True)
        for name, data in files.items():
            (folder / name).write_bytes(data)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_seeds.py DIR")
    main(sys.argv[1])
