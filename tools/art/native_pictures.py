#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Turns a picture list's PNGs into the form the programs draw from, at build time.

    python3 tools/art/native_pictures.py [--packed] MANIFEST OUT.bin OUT.cpp SYMBOL

MANIFEST has a line per picture index: index, file (or - for none), width,
height, bit depth, transparent colour (black, white or none). OUT.bin holds,
per picture, little-endian and each array starting on a 64-byte boundary:
- without a transparent colour: the rows of RGB565 pixels;
- with one: the pixels that are not the key, row after row (the opaque pixels);
  the opaque runs (start, length: 2 x uint16 each); per row the index of its
  first run, then per row the index of its first opaque pixel (height + 1
  uint32 each, the last ones the counts of runs and of opaque pixels).
OUT.cpp defines `const platform::PictureSource SYMBOL[]` and `SYMBOL_count`,
with offsets into the bytes embedded as SYMBOL_data[]. With --packed, OUT.bin is
those bytes deflated (zlib), to be embedded as SYMBOL_packed[] .. SYMBOL_packed_end[],
and OUT.cpp has them inflated into SYMBOL_data[] when a picture list is first made
of the table (platform/packed_pictures.h).

RGB565 keeps the top 5, 6 and 5 bits of red, green and blue. The PNGs are the
makers' own: 8-bit RGB or 1..8-bit palette, not interlaced, and no chunk that
changes colours (gamma, colour profile, transparency), which would be refused.
"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngio import PngError, decode, indices  # noqa: E402

ALIGN = 64
KEYS = {"black": 0x0000, "white": 0xFFFF, "none": None}
TRANSPARENCY = {"black": "Black", "white": "White", "none": "None"}
# Chunks that change no pixel; any other one is refused rather than read wrongly.
HARMLESS = {b"tEXt", b"zTXt", b"iTXt", b"tIME", b"pHYs"}


PictureError = PngError


def rgb565(r, g, b):
    return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)


def decode_565(data):
    """(width, height, rows of RGB565 values) of a PNG's bytes."""
    width, height, depth, ctype, lines, palette, other = decode(data)
    refused = [kind for kind in other if kind not in HARMLESS]
    if refused:
        raise PictureError("chunk %s is not taken" % refused[0].decode("latin-1"))
    if ctype == 2:
        return width, height, [[rgb565(line[i], line[i + 1], line[i + 2]) for i in range(0, width * 3, 3)]
                               for line in lines]
    colours = [rgb565(*c) for c in palette]
    return width, height, [[colours[v] for v in indices(line, width, depth)] for line in lines]


def opaque_runs(rows, key):
    """(runs, row_runs, row_opaque, opaque, top, bottom) of a keyed picture."""
    runs, row_runs, row_opaque, opaque = [], [], [], []
    top = bottom = 0
    for y, row in enumerate(rows):
        row_runs.append(len(runs))
        row_opaque.append(len(opaque))
        x, w = 0, len(row)
        while x < w:
            if row[x] == key:
                x += 1
                continue
            end = x
            while end < w and row[end] != key:
                end += 1
            runs.append((x, end - x))
            opaque.extend(row[x:end])
            if top == bottom:
                top = y
            bottom = y + 1
            x = end
    row_runs.append(len(runs))
    row_opaque.append(len(opaque))
    return runs, row_runs, row_opaque, opaque, top, bottom


def read_manifest(path):
    entries = []
    with open(path) as f:
        for number, line in enumerate(f, 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if len(words) != 6 or words[5] not in KEYS:
                raise PictureError("%s:%d: bad line" % (path, number))
            index, name, w, h, bpp, key = words
            if int(index) != len(entries):
                raise PictureError("%s:%d: index %s where %d was expected" % (path, number, index, len(entries)))
            entries.append((name, int(w), int(h), int(bpp), key))
    return entries


class Blob:
    def __init__(self):
        self.data = bytearray()

    def add(self, fmt, values):
        self.data.extend(bytes(-len(self.data) % ALIGN))
        offset = len(self.data)
        self.data.extend(struct.pack("<%d%s" % (len(values), fmt), *values))
        return offset


def convert(manifest, symbol, packed=False):
    """(bytes, C++ source) of a picture list."""
    folder = os.path.dirname(os.path.abspath(manifest))
    blob, rows_out = Blob(), []
    for index, (name, w, h, bpp, key) in enumerate(read_manifest(manifest)):
        kind = "platform::Transparency::" + TRANSPARENCY[key]
        if name == "-":
            rows_out.append("  {0, 0, 0, %s, nullptr, 0, 0, 0, 0, 0, 0},\n" % kind)
            continue
        path = os.path.join(folder, name)
        try:
            with open(path, "rb") as f:
                width, height, rows = decode_565(f.read())
        except (OSError, PictureError, zlib.error) as e:
            raise PictureError("%s: %s" % (path, e))
        if (width, height) != (w, h):
            raise PictureError("%s is %d x %d, listed as %d x %d" % (path, width, height, w, h))
        if w > 0xFFFF:
            raise PictureError("%s is wider than 65535" % path)
        if KEYS[key] is None:
            pixels = blob.add("H", [v for row in rows for v in row])
            fields = (pixels, 0, 0, 0, 0, 0)
        else:
            runs, row_runs, row_opaque, opaque, top, bottom = opaque_runs(rows, KEYS[key])
            fields = (blob.add("H", opaque), blob.add("H", [v for run in runs for v in run]),
                      blob.add("I", row_runs), blob.add("I", row_opaque), top, bottom)
        rows_out.append("  {%d, %d, %d, %s, %s_data, %d, %d, %d, %d, %d, %d},\n" % ((w, h, bpp, kind, symbol) + fields))
    data = bytes(blob.data)
    if packed:
        where = ("extern \"C\" const std::uint8_t %s_packed[];\n"
                 "extern \"C\" const std::uint8_t %s_packed_end[];\n\n"
                 "namespace {\n\n"
                 "alignas(64) std::uint8_t %s_data[%d];\n"
                 "void Unpack() { platform::UnpackPictures({%s_packed, %s_packed_end}, %s_data); }\n\n"
                 "}  // namespace\n\n" % (symbol, symbol, symbol, max(len(data), 1), symbol, symbol, symbol))
        after = ("\nnamespace {\n\n[[maybe_unused]] const bool deferred = platform::DeferUnpacking(%s, Unpack);\n\n"
                 "}  // namespace\n" % symbol)
        header = "platform/packed_pictures.h"
        data = zlib.compress(data, 9)
    else:
        where = "extern \"C\" const std::uint8_t %s_data[];\n\n" % symbol
        after = ""
        header = "platform/picture_list.h"
    source = ("// Made at build time from %s.\n"
              "#include <cstddef>\n#include <cstdint>\n\n#include \"%s\"\n\n%s"
              "extern const platform::PictureSource %s[] = {\n%s};\n"
              "extern const std::size_t %s_count = %d;\n%s"
              % (os.path.basename(manifest), header, where, symbol, "".join(rows_out), symbol, len(rows_out), after))
    return data, source


def main(argv):
    packed = argv[1:2] == ["--packed"]
    if len(argv) != 5 + packed:
        sys.exit(__doc__)
    manifest, out_bin, out_cpp, symbol = argv[1 + packed:]
    try:
        data, source = convert(manifest, symbol, packed)
    except PictureError as e:
        sys.exit("native_pictures: %s" % e)
    with open(out_bin, "wb") as f:
        f.write(data)
    with open(out_cpp, "w") as f:
        f.write(source)


if __name__ == "__main__":
    main(sys.argv)
