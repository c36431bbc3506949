# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Minimal deterministic PNG writer and reader (standard library only).

Every picture maker of the issue writes through here, so that the same script
always gives the same bytes: no timestamps, fixed compression level.
"""
import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _write(path, width, height, colour_type, bit_depth, raw_rows, palette=None, alpha=None):
    header = struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in raw_rows)
    out = b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
    if palette is not None:
        out += _chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    if alpha is not None:
        out += _chunk(b"tRNS", bytes(alpha))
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


def write_rgba(path, width, height, pixels):
    """pixels: list of rows, each a list of (r, g, b, a) tuples of 0..255 ints (a: opacity,
    the colour not premultiplied)."""
    assert len(pixels) == height and all(len(row) == width for row in pixels)
    _write(path, width, height, 6, 8, [bytes(v for px in row for v in px) for row in pixels])


def write_indexed(path, width, height, indices, palette, bit_depth=8, clear=None):
    """indices: list of rows of palette indices; palette: list of (r, g, b).

    bit_depth 8 for 256-colour pictures, 1 for two-colour ones. clear: the index
    of a fully transparent palette entry, if any (an icon's surroundings).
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
    alpha = None if clear is None else [255] * clear + [0]
    _write(path, width, height, 3, bit_depth, rows, palette, alpha)


def read_size(path):
    """(width, height) of a PNG file."""
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


class PngError(ValueError):
    pass


def _unfilter(raw, height, stride, bpp):
    rows, prev = [], bytes(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif kind == 3:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + (a + prev[i]) // 2) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        elif kind != 0:
            raise PngError("row %d has filter %d" % (y, kind))
        rows.append(line)
        prev = line
    return rows


def _chunks(data):
    """(IHDR fields, palette or None, IDAT bodies, kinds of the other chunks) of a PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise PngError("not a PNG")
    pos, idat, palette, header, other = 8, [], None, None, []
    while pos + 8 <= len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body) - 2, 3)]
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
        else:
            other.append(kind)
    if header is None:
        raise PngError("no header")
    return header, palette, idat, other


def decode(data):
    """(width, height, bit_depth, colour_type, rows, palette, other_chunks) of a
    non-interlaced PNG of colour type 2 (RGB, 8-bit) or 3 (palette, 1..8-bit).

    rows: per row its unfiltered bytes; palette: list of (r, g, b) or None;
    other_chunks: the kinds of the chunks besides IHDR, PLTE, IDAT and IEND.
    Raises PngError (or zlib.error) on anything else.
    """
    header, palette, idat, other = _chunks(data)
    width, height, depth, ctype, _, _, interlace = header
    if interlace != 0 or not ((ctype == 2 and depth == 8) or (ctype == 3 and depth in (1, 2, 4, 8))):
        raise PngError("colour type %d at %d bits%s is not taken" %
                       (ctype, depth, ", interlaced" if interlace else ""))
    if ctype == 3 and palette is None:
        raise PngError("no palette")
    channels = 3 if ctype == 2 else 1
    stride = (width * channels * depth + 7) // 8
    raw = zlib.decompress(b"".join(idat))
    if len(raw) < height * (stride + 1):
        raise PngError("image data too short")
    rows = _unfilter(raw, height, stride, max(1, channels * depth // 8))
    return width, height, depth, ctype, rows, palette, other


def indices(line, width, depth):
    """The palette indices of an unfiltered row of a palette picture."""
    if depth == 8:
        return line[:width]
    per, mask = 8 // depth, (1 << depth) - 1
    return [(line[i // per] >> (8 - depth * (i % per + 1))) & mask for i in range(width)]


def read_image(path):
    """(width, height, bit_depth, colour_type, rows, palette) of a PNG file that
    decode() takes.

    rows: list of rows of (r, g, b) tuples; palette: list of (r, g, b) or None.
    Used by checks of the generated pictures.
    """
    with open(path, "rb") as f:
        width, height, depth, ctype, lines, palette, _ = decode(f.read())
    if ctype == 2:
        rows = [[tuple(line[i:i + 3]) for i in range(0, width * 3, 3)] for line in lines]
    else:
        rows = [[palette[v] for v in indices(line, width, depth)] for line in lines]
    return width, height, depth, ctype, rows, palette


def read_rgba(path):
    """(width, height, rows of (r, g, b, a) tuples) of an 8-bit RGBA PNG file, as write_rgba
    writes them: the checks of the desktop's icons read them back."""
    with open(path, "rb") as f:
        header, _, idat, _ = _chunks(f.read())
    width, height, depth, ctype, _, _, interlace = header
    if (depth, ctype, interlace) != (8, 6, 0):
        raise PngError("not an 8-bit RGBA picture")
    lines = _unfilter(zlib.decompress(b"".join(idat)), height, width * 4, 4)
    return width, height, [[tuple(line[i:i + 4]) for i in range(0, width * 4, 4)] for line in lines]
