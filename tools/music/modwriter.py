# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Writers for ProTracker "M.K." MOD and FastTracker II XM modules.

Standard library only and deterministic: the same song description always
gives the same bytes. A song is a list of patterns (rows x channels of Cells),
an order list and a list of samples (MOD) or instruments (XM).

Notes are written by name: "C-4", "C#4", "A-2"; "^^" (or "===") is a key-off.
XM uses FastTracker octaves (C-0 .. B-7). MOD uses ProTracker octaves: only
C-1 .. B-3 exist there, so a MOD note out of that range is an error.

Effects are three characters, the effect letter and a two-digit hex
parameter, as a tracker shows them: "F06", "A0F", "B00", "047", "E C1" is
written "EC1".
"""
import struct

NOTE_OFF = 97          # XM key-off
_PITCH = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

# ProTracker periods, finetune 0, C-1 .. B-3.
MOD_PERIODS = [
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,
]

# Tracker effect letters to XM effect numbers (0-9, then A=10 .. Z=35).
_EFFECT_DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"


class ModuleError(ValueError):
    """A song description that cannot be written."""


def note_number(name):
    """Semitone number of a note name, C-0 = 0; NOTE_OFF for a key-off."""
    if name in ("^^", "^^^", "===", "off"):
        return NOTE_OFF
    if not isinstance(name, str) or len(name) != 3:
        raise ModuleError("bad note name %r" % (name,))
    letter, accidental, octave = name[0].upper(), name[1], name[2]
    if letter not in _PITCH or accidental not in "-#b" or not octave.isdigit():
        raise ModuleError("bad note name %r" % (name,))
    n = _PITCH[letter] + {"-": 0, "#": 1, "b": -1}[accidental] + 12 * int(octave)
    if not 0 <= n < 96:
        raise ModuleError("note %r out of range" % (name,))
    return n


def note_name(n):
    names = ["C-", "C#", "D-", "D#", "E-", "F-", "F#", "G-", "G#", "A-", "A#", "B-"]
    return names[n % 12] + str(n // 12)


def transpose(name, semitones):
    return note_name(note_number(name) + semitones)


def parse_effect(fx):
    """"A0F" -> (10, 0x0F). None or "" -> (0, 0)."""
    if not fx:
        return 0, 0
    if isinstance(fx, tuple):
        kind, param = fx
    else:
        if len(fx) != 3:
            raise ModuleError("bad effect %r" % (fx,))
        kind = _EFFECT_DIGITS.find(fx[0].upper())
        try:
            param = int(fx[1:], 16)
        except ValueError:
            raise ModuleError("bad effect %r" % (fx,)) from None
        if kind < 0:
            raise ModuleError("bad effect %r" % (fx,))
    if not 0 <= kind < 36 or not 0 <= param < 256:
        raise ModuleError("bad effect %r" % (fx,))
    return kind, param


class Cell:
    __slots__ = ("note", "instrument", "volume", "effect", "param")

    def __init__(self, note=None, instrument=0, volume=None, effect=None):
        self.note = None if note is None else (note if isinstance(note, int) else note_number(note))
        self.instrument = instrument
        self.volume = volume
        self.effect, self.param = parse_effect(effect)

    def empty(self):
        return (self.note is None and not self.instrument and self.volume is None
                and self.effect == 0 and self.param == 0)


class Pattern:
    """rows x channels grid of cells; set() fills one cell, merging into what is there."""

    def __init__(self, channels, rows=64):
        if not 1 <= rows <= 256:
            raise ModuleError("a pattern has 1..256 rows")
        self.channels = channels
        self.rows = rows
        self.cells = [[Cell() for _ in range(channels)] for _ in range(rows)]

    def set(self, row, channel, note=None, instrument=None, volume=None, effect=None):
        if not (0 <= row < self.rows and 0 <= channel < self.channels):
            raise ModuleError("cell %d:%d outside the pattern" % (row, channel))
        cell = self.cells[row][channel]
        if note is not None:
            cell.note = note if isinstance(note, int) else note_number(note)
        if instrument is not None:
            cell.instrument = instrument
        if volume is not None:
            if not 0 <= volume <= 64:
                raise ModuleError("volume %r outside 0..64" % (volume,))
            cell.volume = volume
        if effect is not None:
            cell.effect, cell.param = parse_effect(effect)
        return cell

    def effect(self, row, channel, fx):
        return self.set(row, channel, effect=fx)

    def sequence(self, channel, text, instrument, start=0, step=1, volume=None):
        """Place a line of steps: a note name, "." (nothing), "^^" (key-off / cut).

        A step may carry a volume, "C-5@40", and an effect, "C-5!047" or ".!A04".
        """
        row = start
        for token in text.split():
            if token == "|":
                continue
            fx = None
            vol = None
            if "!" in token:
                token, fx = token.split("!")
            if "@" in token:
                token, v = token.split("@")
                vol = int(v)
            if token != "." and note_number(token) == NOTE_OFF:
                self.set(row, channel, token, volume=vol, effect=fx)
            elif token != ".":
                self.set(row, channel, token, instrument, volume if vol is None else vol, fx)
            else:
                self.set(row, channel, volume=vol, effect=fx)
            row += step
        return row


def balance(patterns, voices, trims_db, gain_db=0.0):
    """Set instruments' levels as a mixing desk's faders would, before the song is written.

    voices: {instrument number: its samples (anything with a .volume)}; trims_db: {instrument
    number: decibels}; gain_db moves every instrument on top of its trim. An instrument's
    samples get their default volume scaled, and so does every volume written in the patterns
    while it plays: on its own notes, and on the volume-only cells of a channel whose last note
    was its. A volume that would pass 64 is refused, as is a volume-only cell whose instrument
    the pattern does not show.
    """
    def scaled(volume, number):
        v = int(volume * 10.0 ** ((trims_db.get(number, 0.0) + gain_db) / 20.0) + 0.5)
        if v > 64:
            raise ModuleError("instrument %d: volume %d raised past 64" % (number, volume))
        return v

    for number, samples in voices.items():
        for sample in samples:
            sample.volume = scaled(sample.volume, number)
    for p in patterns:
        playing = [None] * p.channels
        for row in p.cells:
            for channel, cell in enumerate(row):
                if cell.instrument:
                    playing[channel] = cell.instrument
                if not cell.volume:
                    continue
                if playing[channel] is None:
                    raise ModuleError("a volume with no instrument before it in its pattern")
                cell.volume = scaled(cell.volume, playing[channel])


# ---------------------------------------------------------------- MOD

class ModSample:
    """An 8-bit signed sample; lengths and loops are in samples (even values)."""

    def __init__(self, name, data, volume=64, finetune=0, loop_start=0, loop_length=0):
        self.name = name
        self.data = bytes(data)
        self.volume = volume
        self.finetune = finetune
        self.loop_start = loop_start
        self.loop_length = loop_length


def _text(s, n):
    """A name field of n bytes. A tracker shows these names: one that would be cut or
    garbled is refused rather than written wrong."""
    try:
        b = s.encode("ascii")
    except UnicodeEncodeError:
        raise ModuleError("name %r is not plain ASCII" % (s,)) from None
    if len(b) > n:
        raise ModuleError("name %r is longer than %d bytes" % (s, n))
    return b + b"\0" * (n - len(b))


def _mod_cell(cell):
    period = 0
    if cell.note is not None:
        if cell.note == NOTE_OFF:
            raise ModuleError("MOD has no key-off; cut the note with EC0 or C00")
        if not 12 <= cell.note < 48:
            raise ModuleError("MOD note %s outside C-1..B-3" % note_name(cell.note))
        period = MOD_PERIODS[cell.note - 12]
    effect, param = cell.effect, cell.param
    if cell.volume is not None:
        if effect:
            raise ModuleError("MOD has no volume column: a cell cannot hold a volume and an effect")
        effect, param = 0xC, cell.volume
    if effect > 0xF:
        raise ModuleError("effect %X is not a MOD effect" % effect)
    ins = cell.instrument
    if not 0 <= ins <= 31:
        raise ModuleError("MOD sample number %d outside 0..31" % ins)
    return bytes([(ins & 0xF0) | (period >> 8), period & 0xFF, ((ins & 0x0F) << 4) | effect, param])


def write_mod(title, samples, patterns, orders):
    """Bytes of a 4-channel "M.K." module. samples: up to 31 ModSample (index 0 = sample 1)."""
    if len(samples) > 31:
        raise ModuleError("a MOD holds 31 samples")
    if not 1 <= len(orders) <= 128:
        raise ModuleError("a MOD order list holds 1..128 positions")
    count = max(orders) + 1
    if count > len(patterns) or min(orders) < 0:
        raise ModuleError("order list names a missing pattern")
    out = bytearray(_text(title, 20))
    for i in range(31):
        if i < len(samples):
            s = samples[i]
            if len(s.data) % 2 or s.loop_start % 2 or s.loop_length % 2 or len(s.data) > 131070:
                raise ModuleError("sample %r: lengths must be even and at most 131070" % s.name)
            if s.loop_length and s.loop_start + s.loop_length > len(s.data):
                raise ModuleError("sample %r: loop past its end" % s.name)
            if not -8 <= s.finetune <= 7 or not 0 <= s.volume <= 64:
                raise ModuleError("sample %r: finetune or volume out of range" % s.name)
            loop_words = s.loop_length // 2 if s.loop_length else 1
            out += _text(s.name, 22) + struct.pack(
                ">HBBHH", len(s.data) // 2, s.finetune & 0x0F, s.volume, s.loop_start // 2, loop_words)
        else:
            out += b"\0" * 22 + struct.pack(">HBBHH", 0, 0, 0, 0, 1)
    out += bytes([len(orders), 127]) + bytes(orders) + b"\0" * (128 - len(orders)) + b"M.K."
    for p in patterns[:count]:
        if p.channels != 4 or p.rows != 64:
            raise ModuleError("a MOD pattern is 64 rows of 4 channels")
        for row in p.cells:
            for cell in row:
                out += _mod_cell(cell)
    for s in samples:
        out += s.data
    return bytes(out)


def to_int8(values):
    """Floats in -1..1 to signed 8-bit bytes (clamped, rounded half away from zero)."""
    out = bytearray(len(values))
    for i, v in enumerate(values):
        x = int(v * 127.0 + (0.5 if v >= 0 else -0.5))
        out[i] = max(-128, min(127, x)) & 0xFF
    return bytes(out)


# ---------------------------------------------------------------- XM

class Envelope:
    """Points (tick, value 0..64), up to 12; sustain and loop are point indices."""

    def __init__(self, points, sustain=None, loop=None):
        if not 1 <= len(points) <= 12:
            raise ModuleError("an envelope has 1..12 points")
        ticks = [p[0] for p in points]
        if ticks[0] != 0 or ticks != sorted(set(ticks)):
            raise ModuleError("envelope ticks must start at 0 and rise")
        if any(not 0 <= y <= 64 for _, y in points):
            raise ModuleError("envelope values are 0..64")
        self.points = list(points)
        self.sustain = sustain
        self.loop = loop


class XMSample:
    """A sample of an XM instrument. data: list of ints (8-bit: -128..127, 16-bit: -32768..32767)."""

    def __init__(self, name, data, bits=8, volume=64, finetune=0, relative_note=0, panning=128,
                 loop_start=0, loop_length=0, ping_pong=False):
        self.name = name
        self.data = list(data)
        self.bits = bits
        self.volume = volume
        self.finetune = finetune
        self.relative_note = relative_note
        self.panning = panning
        self.loop_start = loop_start
        self.loop_length = loop_length
        self.ping_pong = ping_pong


class Instrument:
    def __init__(self, name, samples, keymap=None, volume_envelope=None, panning_envelope=None,
                 fadeout=0, vibrato=(0, 0, 0, 0)):
        self.name = name
        self.samples = list(samples)
        self.keymap = keymap or [0] * 96
        self.volume_envelope = volume_envelope
        self.panning_envelope = panning_envelope
        self.fadeout = fadeout
        self.vibrato = vibrato


def delta_encode(values, bits):
    """XM stores each sample value as the difference from the one before, wrapped."""
    mask = 0xFF if bits == 8 else 0xFFFF
    lo, hi = (-128, 127) if bits == 8 else (-32768, 32767)
    out = []
    prev = 0
    for v in values:
        if not lo <= v <= hi:
            raise ModuleError("sample value %d outside %d-bit range" % (v, bits))
        out.append((v - prev) & mask)
        prev = v
    if bits == 8:
        return bytes(out)
    return struct.pack("<%dH" % len(out), *out)


def _xm_cell(cell, channel_count):
    note = 0
    if cell.note is not None:
        note = NOTE_OFF if cell.note == NOTE_OFF else cell.note + 1
    ins = cell.instrument or 0
    if not 0 <= ins <= 128:
        raise ModuleError("instrument number %d outside 0..128" % ins)
    vol = 0
    if cell.volume is not None:
        vol = 0x10 + cell.volume
    fields = [note, ins, vol, cell.effect, cell.param]
    mask = 0
    for bit, value in enumerate(fields):
        if value:
            mask |= 1 << bit
    if mask == 0x1F:
        return bytes(fields)
    return bytes([0x80 | mask] + [v for v in fields if v])


def _xm_pattern(p, channels):
    if p.channels != channels:
        raise ModuleError("pattern with %d channels in a %d-channel song" % (p.channels, channels))
    data = b"".join(_xm_cell(c, channels) for row in p.cells for c in row)
    if all(c.empty() for row in p.cells for c in row):
        data = b""
    return struct.pack("<IBHH", 9, 0, p.rows, len(data)) + data


def _envelope_bytes(env):
    pts = b""
    count = 0
    flags = 0
    sustain = loop_start = loop_end = 0
    if env is not None:
        for x, y in env.points:
            pts += struct.pack("<HH", x, y)
        count = len(env.points)
        flags = 1
        if env.sustain is not None:
            flags |= 2
            sustain = env.sustain
        if env.loop is not None:
            flags |= 4
            loop_start, loop_end = env.loop
    pts += b"\0" * (48 - len(pts))
    return pts, count, flags, (sustain, loop_start, loop_end)


def _xm_instrument(ins):
    if not ins.samples:
        return struct.pack("<I", 29) + _text(ins.name, 22) + struct.pack("<BH", 0, 0)
    if len(ins.samples) > 16 or len(ins.keymap) != 96 or max(ins.keymap) >= len(ins.samples):
        raise ModuleError("instrument %r: 1..16 samples, a keymap of 96 valid entries" % ins.name)
    vpts, vcount, vflags, vpos = _envelope_bytes(ins.volume_envelope)
    ppts, pcount, pflags, ppos = _envelope_bytes(ins.panning_envelope)
    head = struct.pack("<I", 263) + _text(ins.name, 22) + struct.pack("<BH", 0, len(ins.samples))
    head += struct.pack("<I", 40) + bytes(ins.keymap) + vpts + ppts
    head += bytes([vcount, pcount]) + bytes(vpos) + bytes(ppos) + bytes([vflags, pflags])
    head += bytes(ins.vibrato) + struct.pack("<HH", ins.fadeout, 0) + b"\0" * 20
    assert len(head) == 263
    headers = b""
    bodies = b""
    for s in ins.samples:
        width = 1 if s.bits == 8 else 2
        if s.bits not in (8, 16):
            raise ModuleError("sample %r: 8 or 16 bits" % s.name)
        if s.loop_length and s.loop_start + s.loop_length > len(s.data):
            raise ModuleError("sample %r: loop past its end" % s.name)
        loop_type = 0
        if s.loop_length:
            loop_type = 2 if s.ping_pong else 1
        kind = loop_type | (0x10 if s.bits == 16 else 0)
        headers += struct.pack("<IIIBbBBbB", len(s.data) * width, s.loop_start * width,
                               s.loop_length * width, s.volume, s.finetune, kind, s.panning,
                               s.relative_note, 0) + _text(s.name, 22)
        bodies += delta_encode(s.data, s.bits)
    return head + headers + bodies


def write_xm(title, channels, instruments, patterns, orders, speed=6, bpm=125, restart=0,
             linear=True):
    """Bytes of an XM module (version 1.04)."""
    if not 1 <= channels <= 32:
        raise ModuleError("an XM has 1..32 channels")
    if not 1 <= len(orders) <= 256 or min(orders) < 0 or max(orders) >= len(patterns):
        raise ModuleError("order list must name existing patterns, 1..256 positions")
    if not 1 <= len(instruments) <= 128:
        raise ModuleError("an XM has 1..128 instruments")
    out = bytearray(b"Extended Module: " + _text(title, 20) + b"\x1a" + _text("ZDQ modwriter", 20))
    out += struct.pack("<HI", 0x0104, 276)
    out += struct.pack("<HHHHHHHH", len(orders), restart, channels, len(patterns), len(instruments),
                       1 if linear else 0, speed, bpm)
    out += bytes(orders) + b"\0" * (256 - len(orders))
    for p in patterns:
        out += _xm_pattern(p, channels)
    for ins in instruments:
        out += _xm_instrument(ins)
    return bytes(out)
