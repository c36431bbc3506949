# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Tests of the module writer, the tuning and the three carried modules.

    python3 -m unittest discover -s tools/music -p '*_test.py'

The module checks at the end play the files through libopenmpt when it is
installed (Debian libopenmpt0) and are skipped otherwise.
"""
import math
import os
import re
import shutil
import struct
import sys
import unicodedata
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import modwriter as mw  # noqa: E402
import synth  # noqa: E402
import xmkit  # noqa: E402

ROOT = os.path.join(HERE, "..", "..")


# ------------------------------------------------------------ small readers for the checks

def _name(raw):
    return raw.rstrip(b"\0").decode("ascii")


def read_xm(data):
    """Header fields, patterns as (note, ins, vol, fx, param) rows, instruments with samples."""
    assert data[:17] == b"Extended Module: ", data[:17]
    title = _name(data[17:37])
    version, hsize = struct.unpack_from("<HI", data, 58)
    (length, restart, channels, npat, nins, flags, speed, bpm) = struct.unpack_from("<8H", data, 64)
    orders = list(data[80:80 + length])
    pos = 60 + hsize
    patterns = []
    for _ in range(npat):
        plen, pack, rows, size = struct.unpack_from("<IBHH", data, pos)
        pos += plen
        body = data[pos:pos + size]
        pos += size
        cells = []
        i = 0
        if size == 0:
            cells = [(0, 0, 0, 0, 0)] * (rows * channels)
        while i < len(body):
            b = body[i]
            if b & 0x80:
                i += 1
                vals = []
                for bit in range(5):
                    if b & (1 << bit):
                        vals.append(body[i])
                        i += 1
                    else:
                        vals.append(0)
                cells.append(tuple(vals))
            else:
                cells.append(tuple(body[i:i + 5]))
                i += 5
        assert len(cells) == rows * channels, "%d cells in %d rows of %d channels" % (len(cells), rows, channels)
        patterns.append([cells[r * channels:(r + 1) * channels] for r in range(rows)])
    instruments = []
    for _ in range(nins):
        isize, = struct.unpack_from("<I", data, pos)
        nsmp, = struct.unpack_from("<H", data, pos + 27)
        ins = {"size": isize, "name": _name(data[pos + 4:pos + 26]), "samples": []}
        if nsmp:
            ins["keymap"] = list(data[pos + 33:pos + 129])
            ins["fadeout"], = struct.unpack_from("<H", data, pos + 239)
        pos += isize
        heads = []
        for _ in range(nsmp):
            heads.append(struct.unpack_from("<IIIBbBBbB", data, pos) + (_name(data[pos + 18:pos + 40]),))
            pos += 40
        for (length, ls, ll, vol, fine, kind, pan, rel, _, name) in heads:
            raw = data[pos:pos + length]
            pos += length
            if kind & 0x10:
                deltas = struct.unpack("<%dh" % (length // 2), raw)
                bits = 16
            else:
                deltas = struct.unpack("<%db" % length, raw)
                bits = 8
            values, acc = [], 0
            for d in deltas:
                acc = (acc + d + (1 << (bits - 1))) % (1 << bits) - (1 << (bits - 1))
                values.append(acc)
            ins["samples"].append({"values": values, "loop": (ls, ll), "kind": kind,
                                   "rel": rel, "fine": fine, "pan": pan, "name": name})
        instruments.append(ins)
    assert pos == len(data), "trailing or missing bytes: read to %d of %d" % (pos, len(data))
    return {"title": title, "version": version, "channels": channels, "orders": orders,
            "restart": restart,
            "speed": speed, "bpm": bpm, "linear": flags & 1, "patterns": patterns,
            "instruments": instruments}


def read_mod_names(data):
    """The title and the 31 sample names."""
    return _name(data[:20]), [_name(data[20 + 30 * i:42 + 30 * i]) for i in range(31)]


def read_mod_cell(data, pattern, row, channel):
    off = 1084 + pattern * 1024 + row * 16 + channel * 4
    b = data[off:off + 4]
    return (b[0] & 0xF0) | (b[2] >> 4), ((b[0] & 0x0F) << 8) | b[1], b[2] & 0x0F, b[3]


# ------------------------------------------------------------ writer

class NoteNames(unittest.TestCase):
    def test_names_map_to_semitones(self):
        for name, n in [("C-0", 0), ("C#4", 49), ("Db4", 49), ("B-7", 95), ("A-4", 57),
                        ("Bb5", 70), ("c-3", 36), ("^^", mw.NOTE_OFF), ("===", mw.NOTE_OFF)]:
            self.assertEqual(mw.note_number(name), n, name)

    def test_bad_names_are_refused(self):
        for name in ["H-4", "C4", "C-8", "Cb0", "C+4", "", "C-44", None]:
            with self.assertRaises(mw.ModuleError, msg=repr(name)):
                mw.note_number(name)

    def test_effects(self):
        self.assertEqual(mw.parse_effect("A0F"), (10, 15))
        self.assertEqual(mw.parse_effect("047"), (0, 0x47))
        self.assertEqual(mw.parse_effect("EC1"), (14, 0xC1))
        for bad in ["A0", "A0FF", "@01", "AGG"]:
            with self.assertRaises(mw.ModuleError, msg=bad):
                mw.parse_effect(bad)


class Sequence(unittest.TestCase):
    def test_steps_volumes_effects_and_key_off(self):
        p = mw.Pattern(2, rows=16)
        end = p.sequence(1, "C-4 . E-4@20 | .!A04 ^^ G-4!047", 3, step=2, volume=50)
        self.assertEqual(end, 12)
        c = p.cells
        self.assertEqual((c[0][1].note, c[0][1].instrument, c[0][1].volume), (48, 3, 50))
        self.assertTrue(c[2][1].empty(), [getattr(c[2][1], name) for name in mw.Cell.__slots__])
        self.assertEqual((c[4][1].note, c[4][1].volume), (52, 20))
        self.assertEqual((c[6][1].note, c[6][1].effect, c[6][1].param), (None, 10, 4))
        # a key-off carries no instrument, which would restart the envelope
        self.assertEqual((c[8][1].note, c[8][1].instrument), (mw.NOTE_OFF, 0))
        self.assertEqual((c[10][1].note, c[10][1].param), (55, 0x47))
        self.assertEqual([n for n, row in enumerate(c) if not row[0].empty()], [], "rows with a cell in channel 0")

    def test_cells_outside_the_pattern(self):
        p = mw.Pattern(4)
        for row, ch in [(64, 0), (-1, 0), (0, 4)]:
            with self.assertRaises(mw.ModuleError):
                p.set(row, ch, "C-2", 1)
        with self.assertRaises(mw.ModuleError):
            p.set(0, 0, volume=65)


class ModWriter(unittest.TestCase):
    def song(self):
        p = mw.Pattern(4)
        p.set(0, 0, "C-1", 17)           # sample number above 15 splits across two bytes
        p.set(1, 1, "B-3", 2, volume=33)
        p.set(2, 2, "A-2", 1, effect="F06")
        p.set(63, 3, effect="B00")
        samples = [mw.ModSample("a", b"\x01\x02" * 8, volume=40, finetune=-1, loop_start=2,
                                loop_length=8)] + [mw.ModSample("x%d" % i, b"") for i in range(16)]
        return mw.write_mod("t", samples, [p, mw.Pattern(4)], [1, 0, 1])

    def test_layout(self):
        data = self.song()
        self.assertEqual(len(data), 1084 + 2 * 1024 + 16)
        self.assertEqual(data[1080:1084], b"M.K.")
        self.assertEqual(data[950:953], bytes([3, 127, 1]))
        name, words, fine, vol, ls, ll = struct.unpack_from(">22sHBBHH", data, 20)
        self.assertEqual((words, fine, vol, ls, ll), (8, 0x0F, 40, 1, 4))
        # empty sample slots keep the customary loop length of one word
        self.assertEqual(struct.unpack_from(">HBBHH", data, 20 + 30 * 20 + 22), (0, 0, 0, 0, 1))
        self.assertEqual(data[-16:], b"\x01\x02" * 8)

    def test_cells(self):
        data = self.song()
        self.assertEqual(read_mod_cell(data, 0, 0, 0), (17, 856, 0, 0))
        self.assertEqual(read_mod_cell(data, 0, 1, 1), (2, 113, 0xC, 33))   # volume becomes Cxx
        self.assertEqual(read_mod_cell(data, 0, 2, 2), (1, 254, 0xF, 6))
        self.assertEqual(read_mod_cell(data, 0, 63, 3), (0, 0, 0xB, 0))

    def test_refusals(self):
        def one(**kw):
            p = mw.Pattern(4)
            p.set(0, 0, **kw)
            return mw.write_mod("t", [], [p], [0])
        for kw in [dict(note="C-4", instrument=1), dict(note="B-0", instrument=1),
                   dict(note="^^"), dict(note="C-2", volume=10, effect="A01"),
                   dict(effect="G40")]:
            with self.assertRaises(mw.ModuleError, msg=kw):
                one(**kw)
        with self.assertRaises(mw.ModuleError):
            mw.write_mod("t", [mw.ModSample("odd", b"abc")], [mw.Pattern(4)], [0])
        with self.assertRaises(mw.ModuleError):
            mw.write_mod("t", [], [mw.Pattern(4)], [1])
        with self.assertRaises(mw.ModuleError):
            mw.write_mod("t", [], [mw.Pattern(8)], [0])

    def test_names_are_written_whole_or_refused(self):
        full = "a" * 22
        data = mw.write_mod("b" * 20, [mw.ModSample(full, b"")], [mw.Pattern(4)], [0])
        self.assertEqual(read_mod_names(data)[0], "b" * 20)
        self.assertEqual(read_mod_names(data)[1][:2], [full, ""])
        # a name that would be cut or garbled in the tracker's list is not written at all
        for title, name in [("b" * 21, "s"), ("t", "a" * 23), ("t", "Sir\u00e8ne")]:
            with self.assertRaises(mw.ModuleError, msg=(title, name)):
                mw.write_mod(title, [mw.ModSample(name, b"")], [mw.Pattern(4)], [0])


class XmWriter(unittest.TestCase):
    def test_round_trip(self):
        p = mw.Pattern(3, rows=8)
        p.set(0, 0, "C-4", 1, 64, "F05")       # every field: written unpacked
        p.set(1, 1, "^^")
        p.set(2, 2, instrument=2, volume=0)     # volume 0 must survive packing
        p.set(7, 0, effect="B00")
        empty = mw.Pattern(3, rows=4)
        s8 = mw.XMSample("s8", [0, 127, -128, 5, -3], loop_start=1, loop_length=3, relative_note=-5,
                         finetune=-20)
        s16 = mw.XMSample("s16", [32767, -32768, 0, 1], bits=16, ping_pong=True, loop_start=0,
                          loop_length=4)
        ins = [mw.Instrument("one", [s8, s16], keymap=xmkit.split_keymap([("C-0", 0), ("C-5", 1)]),
                             volume_envelope=mw.Envelope([(0, 0), (4, 64), (20, 32)], sustain=1),
                             fadeout=512),
               mw.Instrument("none", [])]
        data = mw.write_xm("t", 3, ins, [p, empty], [0, 1, 0], speed=5, bpm=140, restart=1)
        x = read_xm(data)
        self.assertEqual(x["title"], "t")
        self.assertEqual([i["name"] for i in x["instruments"]], ["one", "none"])
        self.assertEqual([s["name"] for s in x["instruments"][0]["samples"]], ["s8", "s16"])
        self.assertEqual((x["version"], x["channels"], x["orders"], x["speed"], x["bpm"],
                          x["restart"], x["linear"]), (0x0104, 3, [0, 1, 0], 5, 140, 1, 1))
        rows = x["patterns"][0]
        self.assertEqual(rows[0][0], (49, 1, 0x50, 15, 5))
        self.assertEqual(rows[1][1], (97, 0, 0, 0, 0))
        self.assertEqual(rows[2][2], (0, 2, 0x10, 0, 0))
        self.assertEqual(rows[7][0], (0, 0, 0, 11, 0))
        self.assertEqual(len(x["patterns"][1]), 4)
        one, none = x["instruments"]
        self.assertEqual((one["size"], one["fadeout"]), (263, 512))
        self.assertEqual((one["keymap"][59], one["keymap"][60]), (0, 1))
        a, b = one["samples"]
        self.assertEqual(a["values"], [0, 127, -128, 5, -3])
        self.assertEqual((a["loop"], a["kind"], a["rel"], a["fine"]), ((1, 3), 1, -5, -20))
        self.assertEqual(b["values"], [32767, -32768, 0, 1])
        self.assertEqual((b["loop"], b["kind"]), ((0, 8), 0x12))   # bytes, 16-bit, ping-pong
        self.assertEqual(none["samples"], [])

    def test_refusals(self):
        ok = [mw.Instrument("i", [mw.XMSample("s", [0])])]
        cases = [
            lambda: mw.write_xm("t", 4, ok, [mw.Pattern(3)], [0]),
            lambda: mw.write_xm("t", 4, ok, [mw.Pattern(4)], [1]),
            lambda: mw.write_xm("t", 4, [mw.Instrument("i", [mw.XMSample("s", [200])])],
                                [mw.Pattern(4)], [0]),
            lambda: mw.write_xm("t", 4, [mw.Instrument("i", [mw.XMSample("s", [0], loop_start=0,
                                                                        loop_length=2)])],
                                [mw.Pattern(4)], [0]),
            lambda: mw.write_xm("t", 4, [mw.Instrument("i", [mw.XMSample("s", [0])],
                                                       keymap=[1] * 96)], [mw.Pattern(4)], [0]),
            lambda: mw.write_xm("ZiRKoLa DoRQ scroller", 4, ok, [mw.Pattern(4)], [0]),
            lambda: mw.write_xm("t", 4, [mw.Instrument("i" * 23, [mw.XMSample("s", [0])])],
                                [mw.Pattern(4)], [0]),
            lambda: mw.write_xm("t", 4, [mw.Instrument("i", [mw.XMSample("\u00c9cume", [0])])],
                                [mw.Pattern(4)], [0]),
            lambda: mw.Envelope([(1, 0)]),
            lambda: mw.Envelope([(0, 0), (5, 70)]),
            lambda: mw.Envelope([(0, 0), (5, 10), (5, 20)]),
        ]
        for i, case in enumerate(cases):
            with self.assertRaises(mw.ModuleError, msg=i):
                case()


class Balance(unittest.TestCase):
    def test_faders_move_defaults_and_every_volume_the_instrument_plays_at(self):
        p = mw.Pattern(2, rows=6)
        p.set(0, 0, "C-4", 1, 40)
        p.set(1, 0, volume=20)          # still instrument 1's note
        p.set(2, 0, "C-4", 2, 30)
        p.set(3, 0, volume=20)          # now instrument 2's
        p.set(4, 1, "C-4", 2)           # the sample's default volume
        p.set(5, 1, volume=0)           # silence stays silence
        one, two = mw.XMSample("a", [0], volume=50), mw.XMSample("b", [0], volume=32)
        mw.balance([p], {1: [one], 2: [two]}, {1: -6.0}, gain_db=6.0)
        self.assertEqual((one.volume, two.volume), (50, 64))
        self.assertEqual([p.cells[r][0].volume for r in range(4)], [40, 20, 60, 40])
        self.assertEqual((p.cells[4][1].volume, p.cells[5][1].volume), (None, 0))

    def test_refusals(self):
        loud = mw.Pattern(1, rows=1)
        loud.set(0, 0, "C-4", 1, 60)
        orphan = mw.Pattern(1, rows=1)
        orphan.set(0, 0, volume=30)
        # a note's volume past 64, a volume with no note before it, a default past 64
        for pattern, default, gain in [(loud, 10, 1.0), (orphan, 10, 0.0), (mw.Pattern(1), 63, 3.0)]:
            with self.assertRaises(mw.ModuleError, msg=default):
                mw.balance([pattern], {1: [mw.XMSample("a", [0], volume=default)]}, {}, gain_db=gain)


# ------------------------------------------------------------ synthesis

class Tuning(unittest.TestCase):
    def test_c4_sounds_at_c4(self):
        # the frequency FastTracker's linear table gives the sample at C-4, times its content
        for rate, freq in [(22050, 262.5), (16000, 261.0), (22050, 73.5), (8000, 1046.0),
                           (44100, 30.0)]:
            rel, fine = synth.xm_tuning(rate, freq)
            self.assertTrue(-64 <= fine <= 63, fine)
            played = 8363.0 * 2 ** ((rel + fine / 128.0) / 12.0) * freq / rate
            cents = 1200 * math.log2(played / 261.6255653)
            self.assertLess(abs(cents), 0.5, (rate, freq, rel, fine))
        rel, fine = synth.xm_tuning(8363, None)
        self.assertEqual((rel, fine), (0, 0))

    def test_loops_are_seamless(self):
        # whole-loop tones end where they begin: the step across the loop point is an ordinary step
        for x in [synth.pad_loop(16000, [261.63, 329.63], seconds=0.25),
                  synth.pwm_lead(22050, 523.25, seconds=0.25)[0]]:
            steps = [abs(x[i + 1] - x[i]) for i in range(len(x) - 1)]
            self.assertLessEqual(abs(x[0] - x[-1]), max(steps) * 1.01)
        # last-cycle loops: the final cycle repeats the one before it closely
        bass, f, n = synth.analog_bass(22050, 73.42, seconds=0.3)
        self.assertEqual(len(bass) % n, 0)
        self.assertLess(max(abs(a - b) for a, b in zip(bass[-n:], bass[-2 * n:-n])), 0.05)

    def test_noise_is_fixed(self):
        self.assertEqual(synth.Noise(7).block(4), synth.Noise(7).block(4))
        self.assertNotEqual(synth.Noise(7).block(4), synth.Noise(8).block(4))
        vals = synth.Noise().block(20000)
        self.assertTrue(-1.0 <= min(vals) and max(vals) < 1.0, (min(vals), max(vals)))
        self.assertLess(abs(sum(vals) / len(vals)), 0.02)


class Chords(unittest.TestCase):
    def test_voicings(self):
        self.assertEqual(xmkit.voicing("C", "C-4"), ["C-4", "E-4", "G-4"])
        self.assertEqual(xmkit.voicing("Am7", "A-3", 3), ["C-4", "E-4", "G-4"])   # root left out
        self.assertEqual(xmkit.voicing("Bbmaj7", "A-3", 3), ["A-3", "D-4", "F-4"])
        self.assertEqual(xmkit.root_note("Bb", "A-1"), "A#1")
        self.assertEqual(xmkit.root_note("Ab", "G-3"), "G#3")
        with self.assertRaises(ValueError):
            xmkit.parse_chord("Cdim13")


# ------------------------------------------------------------ the carried modules

def _assets():
    import make_music
    return {path: song for path, song in make_music.TARGETS}


def _greetz_article():
    """The groups the issue's greetz article greets and the musician its credits name, with
    accents folded as a tracker's ASCII names fold them."""
    with open(os.path.join(ROOT, "assets/reader/memo6.txt"), encoding="cp1252") as f:
        text = f.read()
    fold = lambda t: unicodedata.normalize("NFKD", t).encode("ascii", "ignore").decode()
    sys.path.insert(0, os.path.join(ROOT, "tools", "texts"))
    import check_texts
    lines = text.split("\n")
    groups = {fold(g) for g in check_texts.greetz(lines)}
    credits = check_texts.credit_table(lines, "FAIT PAR")
    musician = next(name for name, role in credits.items() if role.lower().startswith("musiques"))
    return groups, musician


def _names(path, data):
    """Title and every instrument and sample name, in the order a tracker lists them."""
    if path.endswith(".mod"):
        return read_mod_names(data)
    x = read_xm(data)
    return x["title"], ([i["name"] for i in x["instruments"]] +
                        [s["name"] for i in x["instruments"] for s in i["samples"]])


class CarriedModules(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.made = {path: song.make() for path, song in _assets().items()}

    def test_committed_files_are_what_the_makers_make(self):
        for path, data in self.made.items():
            with open(os.path.join(ROOT, path), "rb") as f:
                self.assertTrue(f.read() == data, "%s is stale: run tools/music/make_music.py" % path)

    def test_intro_shape(self):
        data = self.made["assets/intro/music.mod"]
        self.assertTrue(7000 <= len(data) <= 7400, len(data))
        self.assertEqual(data[1080:1084], b"M.K.")
        orders = list(data[952:952 + data[950]])
        last = orders[-1]
        self.assertEqual(orders.count(last), 1, "the jump pattern plays once, at the end")
        jumps = [(r, c) for r in range(64) for c in range(4) if read_mod_cell(data, last, r, c)[2] == 0xB]
        self.assertEqual(jumps, [(63, jumps[0][1])])
        self.assertEqual(read_mod_cell(data, last, *jumps[0])[3], 0)

    def test_names_carry_credits_and_greetings(self):
        groups, musician = _greetz_article()
        self.assertGreater(len(groups), 10)
        for path, song in _assets().items():
            title, names = _names(path, self.made[path])
            self.assertIn("DoRQ", title, path)
            signed = " ".join(names)
            self.assertIn(musician, signed, path)
            self.assertIn("ZiRKoLa", signed, path)
            if path.endswith(".xm"):
                self.assertNotIn("", names, "%s: a blank instrument or sample name" % path)
            self.assertGreaterEqual(len(song.GREETINGS), 10, path)
            for group in song.GREETINGS:
                self.assertIn(group, names, path)
                self.assertIn(group, groups, "%s greets %r, whom the greetz article does not" % (path, group))

    def test_names_give_the_issue_s_one_reserved_address(self):
        sys.path.insert(0, os.path.join(HERE, "..", "texts"))
        import check_texts
        texts = check_texts.issue_texts(ROOT)
        for path in self.made:
            title, names = _names(path, self.made[path])
            texts.append((path, "\n".join([title] + names)))
        self.assertEqual(check_texts.contact_errors(texts), [])

    def test_xm_shapes(self):
        for path, channels, npat, nins in [("assets/scroller/music.xm", 8, 15, 12),
                                           ("assets/reader/music.xm", 12, None, None)]:
            x = read_xm(self.made[path])
            self.assertEqual(x["version"], 0x0104)
            self.assertEqual(x["channels"], channels)
            if npat:
                self.assertEqual((len(x["patterns"]), len(x["instruments"])), (npat, nins))
            last = x["orders"][-1]
            self.assertEqual(x["orders"].count(last), 1)
            final = x["patterns"][last][-1]
            self.assertIn((11, 0), [(c[3], c[4]) for c in final], path)
            for p in x["patterns"][:-1]:
                if p is not x["patterns"][last]:
                    self.assertNotIn(11, [c[3] for row in p for c in row], "stray position jump")
            # every note names an instrument that exists and has a sample for it
            for p in x["patterns"]:
                for row in p:
                    for note, ins, *_ in row:
                        if ins:
                            self.assertLessEqual(ins, len(x["instruments"]))
                            self.assertTrue(x["instruments"][ins - 1]["samples"], (path, ins))


def _openmpt():
    try:
        import check_music
        check_music._lib()
        return check_music
    except OSError:
        return None


@unittest.skipIf(_openmpt() is None, "libopenmpt not installed")
class PlayedByLibopenmpt(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cm = _openmpt()
        cls.info = {p: cm.check(os.path.join(ROOT, p)) for p in _assets()}

    def test_all_load_are_audible_and_do_not_clip(self):
        for path, info in self.info.items():
            self.assertTrue(info["loads"], path)
            self.assertEqual(info["clipped"], 0, path)
            self.assertLess(info["peak_db"], -1.0, path)
            for order, (peak, rms) in info["per_order"].items():
                self.assertGreater(rms, -40.0, "%s position %d is nearly silent" % (path, order))

    def test_each_song_is_stereo(self):
        # over the whole song the side (L - R) is at most 20 dB below the middle (L + R)
        for path, info in self.info.items():
            self.assertGreaterEqual(info["side_to_mid"], 0.1, path)

    def test_an_independent_player_gives_the_same_length(self):
        import check_music
        if shutil.which("xmp") is None:
            self.skipTest("xmp not installed")
        for path, info in self.info.items():
            self.assertAlmostEqual(check_music.xmp_seconds(os.path.join(ROOT, path)), info["duration"],
                                   delta=1.0, msg=path)

    def test_the_three_tunes_are_balanced(self):
        # as loud as one another where they play, within 1 dB RMS
        levels = {path: info["program_rms_db"] for path, info in self.info.items()}
        self.assertLessEqual(max(levels.values()) - min(levels.values()), 1.0, levels)
        # the reader's tune has air above 2 kHz; the scroller's kick and bass leave room for the rest
        self.assertGreaterEqual(self.info["assets/reader/music.xm"]["high_share"], 0.08)
        self.assertLessEqual(self.info["assets/scroller/music.xm"]["low_share"], 0.60)

    def test_lengths(self):
        intro = self.info["assets/intro/music.mod"]
        scroller = self.info["assets/scroller/music.xm"]
        reader = self.info["assets/reader/music.xm"]
        self.assertEqual(intro["channels"], 4)
        self.assertGreater(intro["duration"], 30.0)
        self.assertTrue(60000 <= scroller["bytes"] <= 120000, scroller["bytes"])
        self.assertTrue(180.0 <= reader["duration"] <= 300.0, reader["duration"])
        # the reader's title screen waits for position 1
        self.assertTrue(4.0 <= reader["order_starts"][1] <= 10.0, reader["order_starts"][1])


if __name__ == "__main__":
    unittest.main()
