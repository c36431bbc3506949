#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""The comparisons of two builds' runs must see a difference where there is one: a check that
always agrees would pass a broken Windows or web build."""
import array
import math
import os
import shutil
import sys
import tempfile
import unittest
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_outputs import compare_frames, compare_sound, compare_text  # noqa: E402
from same_runs import normalised_trace  # noqa: E402

NAMES = ("linux", "windows")


class Folder(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.dir)

    def path(self, *parts):
        return os.path.join(self.dir, *parts)


class TraceTest(unittest.TestCase):
    LINUX = "0 carry write /w/tmp/~fs00.mod 7378\n0 music MIDASloadModule /w/tmp/~fs00.mod = 1\n"

    def test_only_the_temporary_folder_is_normalised(self):
        a = normalised_trace(self.LINUX, "/w/tmp/")
        cases = [  # the Windows trace, and whether it agrees
            ("0 carry write Z:\\\\w\\\\tmp\\\\~fs00.mod 7378\n0 music MIDASloadModule Z:\\\\w\\\\tmp\\\\~fs00.mod = 1\n", True),
            ("0 carry write Z:\\\\w\\\\tmp\\\\~fs01.mod 7378\n0 music MIDASloadModule Z:\\\\w\\\\tmp\\\\~fs01.mod = 1\n", False),
            ("0 carry write Z:\\\\w\\\\tmp\\\\~fs00.mod 7379\n0 music MIDASloadModule Z:\\\\w\\\\tmp\\\\~fs00.mod = 1\n", False),
            # Two separators where the folder ends: not the one the programs must write.
            ("0 carry write Z:\\\\w\\\\tmp\\\\\\\\~fs00.mod 7378\n0 music MIDASloadModule Z:\\\\w\\\\tmp\\\\~fs00.mod = 1\n", False),
            # The same folder in another spelling is not ours to forgive.
            ("0 carry write z:\\\\w\\\\tmp\\\\~fs00.mod 7378\n0 music MIDASloadModule Z:\\\\w\\\\tmp\\\\~fs00.mod = 1\n", False),
        ]
        for windows, agrees in cases:
            b = normalised_trace(windows, "Z:\\w\\tmp\\")
            self.assertEqual(compare_text(a, b, NAMES)[0], agrees, windows)

    def test_the_first_differing_line_is_shown_with_both_sides(self):
        ok, text = compare_text("1 a\n2 b\n3 c\n", "1 a\n2 b\n3 d\n4 e\n", NAMES)
        self.assertFalse(ok, text)
        self.assertIn("line 3 (linux 3 lines, windows 4 lines)", text)
        self.assertRegex(text, r"3 linux +3 c")
        self.assertRegex(text, r"3 windows +3 d")
        self.assertFalse(*compare_text("1 a\n", "1 a\n2 exit 0\n", NAMES))


class FramesTest(Folder):
    def dump(self, side, frames):
        os.makedirs(self.path(side), exist_ok=True)
        for number, data in frames.items():
            with open(self.path(side, "%06d.png" % number), "wb") as f:
                f.write(data)

    def compare(self):
        return compare_frames(self.path("a"), self.path("b"), (1, 3), NAMES)

    def test_identical_dumps_agree(self):
        frames = {n: b"frame %d" % n for n in (1, 2, 3)}
        self.dump("a", frames)
        self.dump("b", frames)
        self.assertEqual(self.compare(), (True, "3 PNG files byte-identical, frames 1-3"))

    def test_differences_are_named_by_frame(self):
        frames = {n: b"frame %d" % n for n in (1, 2, 3)}
        self.dump("a", frames)
        cases = [
            ({1: b"frame 1", 2: b"frame 2!", 3: b"frame 3"}, "frames 2 differ"),
            ({1: b"frame 1", 2: b"frame 2"}, "only on linux: frames 3"),
            ({**frames, 4: b"frame 4"}, "only on windows: frames 4"),
        ]
        for other, said in cases:
            shutil.rmtree(self.path("b"), ignore_errors=True)
            self.dump("b", other)
            ok, text = self.compare()
            self.assertFalse(ok, said)
            self.assertIn(said, text)

    def test_a_chosen_frame_missing_on_both_sides_fails(self):
        self.dump("a", {1: b"x"})
        self.dump("b", {1: b"x"})
        ok, text = self.compare()
        self.assertFalse(ok, text)
        self.assertIn("frames 3 not dumped", text)


class SoundTest(Folder):
    RATE = 8000

    def write(self, name, samples):
        with wave.open(self.path(name), "wb") as w:
            w.setnchannels(2)
            w.setsampwidth(2)
            w.setframerate(self.RATE)
            w.writeframes(array.array("h", samples).tobytes())
        return self.path(name)

    def tone(self, seconds):
        return [int(8000 * math.sin(n * 0.05)) for n in range(2 * self.RATE * seconds)]

    def test_equal_or_last_bit_sound_agrees(self):
        a = self.write("a.wav", self.tone(3))
        self.assertTrue(*compare_sound(a, self.write("b.wav", self.tone(3)), NAMES))
        last_bit = [s ^ 1 for s in self.tone(3)]
        ok, text = compare_sound(a, self.write("c.wav", last_bit), NAMES)
        self.assertTrue(ok, text)
        self.assertIn("largest sample difference 1", text)
        # The web build mixes with the same library at the same precision: no bit may differ.
        self.assertTrue(*compare_sound(a, self.write("d.wav", self.tone(3)), NAMES, exact=True))
        late = self.tone(3)
        late[2 * self.RATE + 1] ^= 1  # the right channel of the second's first frame
        ok, text = compare_sound(a, self.write("e.wav", late), NAMES, exact=True)
        self.assertFalse(ok, text)
        self.assertIn("from frame %d (1.000 s)" % self.RATE, text)

    def test_length_and_level_differences_fail(self):
        a = self.write("a.wav", self.tone(3))
        silent_second = self.tone(3)
        silent_second[2 * self.RATE:4 * self.RATE] = [0] * (2 * self.RATE)
        half_volume = [s // 2 for s in self.tone(3)]
        cases = [
            (self.tone(3)[:-2], "lengths differ"),
            (silent_second, "level differs in second 1"),
            (half_volume, "level differs in second 0"),
        ]
        for samples, said in cases:
            ok, text = compare_sound(a, self.write("b.wav", samples), NAMES)
            self.assertFalse(ok, said)
            self.assertIn(said, text)
        self.assertEqual(compare_sound(a, self.path("none.wav"), NAMES), (False, "no sound file on windows"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
