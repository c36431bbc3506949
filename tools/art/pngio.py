"""Minimal deterministic PNG writer and reader (standard library only).

Every picture maker of the issue writes through here, so that the same script
always gives the same bytes: no timestamps, fixed compression level.
"""
import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _write(path, width, height, colour_type, bit_depth, raw_rows, palette=None):
    header = struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in raw_rows)
    out = b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
    if palette is not None:
        out += _chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    out += _chunk(b"IDAT", zlib.compress(raw, 9)) + _chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(out)


def write_rgb(path, width, height, pixels):
    """pixels: list of rows, each a list of (r, g, b) tuples of 0..255 ints."""
    assert len(pixels) == height
    rows = []
    for row in pixels:
        assert len(row) == width
        rows.append(bytes(v for px in row for v in px))
    _write(path, width, height, 2, 8, rows)


def write_indexed(path, width, height, indices, palette, bit_depth=8):
    """indices: list of rows of palette indices; palette: list of (r, g, b).

    bit_depth 8 for 256-colour pictures, 1 for two-colour ones.
    """
    assert len(indices) == height and len(palette) <= (1 << bit_depth)
    rows = []
    for row in indices:
        assert len(row) == width
        if bit_depth == 8:
            rows.append(bytes(row))
        else:
            per = 8 // bit_depth
            packed = bytearray()
            for i in range(0, width, per):
                byte = 0
                for j in range(per):
                    v = row[i + j] if i + j < width else 0
                    byte |= v << (8 - bit_depth * (j + 1))
                packed.append(byte)
            rows.append(bytes(packed))
    _write(path, width, height, 3, bit_depth, rows, palette)


def read_size(path):
    """(width, height) of a PNG file."""
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])
