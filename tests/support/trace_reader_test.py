#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""The tests' trace reader reads what the programs write: events in order without their times,
paths spelled back as they were, a line still being written left for later."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from trace_reader import carried_deleted, carried_written, escaped, events, unescaped  # noqa: E402

# A field as it is, and as the programs' trace writes it.
ESCAPES = [
    ("/tmp/plain path", "/tmp/plain path"),
    ("Z:\\tmp\\~fs00.exe", "Z:\\\\tmp\\\\~fs00.exe"),
    ('say "hi"', 'say \\"hi\\"'),
    ("one\ntwo\rthree\tfour", "one\\ntwo\\rthree\\tfour"),
    ("nul\0bell\a\x7f", "nul\\x00bell\\x07\\x7f"),
    ("caf\xe9", "caf\xe9"),
    ("a\\nb", "a\\\\nb"),  # a backslash before an n is no line break
]


class TraceReader(unittest.TestCase):
    def test_fields_are_escaped_as_the_programs_write_them_and_read_back(self):
        for text, written in ESCAPES:
            self.assertEqual(escaped(text), written, text)
            self.assertEqual(unescaped(written), text, written)

    def test_events_come_in_order_without_their_times(self):
        text = "0 carry write /t/~fs00 7 8\n40 box Caption | a text\n1000 exit 0\n"
        self.assertEqual(events(text), ["carry write /t/~fs00 7 8", "box Caption | a text", "exit 0"])

    def test_a_line_not_yet_ended_waits(self):
        self.assertEqual(events("0 flip 1\n20 fl"), ["flip 1"])
        self.assertEqual(events("0 flip 1\n20"), ["flip 1"])

    def test_a_line_that_is_no_trace_line_fails_unless_passed_over(self):
        stream = "0 flip 1\nlauncher: cannot start it\n\n7 exit 0\n"
        for bad in ("launcher: cannot start it", "", "12"):
            with self.assertRaises(ValueError, msg=repr(bad)):
                events("0 flip 1\n%s\n" % bad)
        self.assertEqual(events(stream, strict=False), ["flip 1", "exit 0"])

    def test_carried_files_are_named_as_written_even_with_spaces(self):
        lines = ["carry write Z:\\\\my tmp\\\\~fs00.exe 4096", "spawn Z:\\\\my tmp\\\\~fs00.exe",
                 "carry write /tmp/a\\\"b/~fs01 12", "carry delete Z:\\\\my tmp\\\\~fs00.exe"]
        self.assertEqual(carried_written(lines), [("Z:\\my tmp\\~fs00.exe", 4096), ('/tmp/a"b/~fs01', 12)])
        self.assertEqual(carried_deleted(lines), ["Z:\\my tmp\\~fs00.exe"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
