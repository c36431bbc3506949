#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""The manual page says what the programs' page (docs/programs.md) and the programs say.

    manual_page_test.py PROGRAM...     (the built programs, whose --help is read)

Held: the page's NAME line gives dorq and the installed dorq-<name> of every program; each
program's keys, read as the keys and screens they name in order, are its row of the programs'
page's table; the module file kinds are the programs' page's; every option a program's --help
lists is on the page, and the page names no option that neither --help nor the programs'
page's table has."""
import os
import re
import subprocess
import sys
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
PROGRAMS = [os.path.abspath(p) for p in sys.argv[1:]]
del sys.argv[1:]

# What a description of keys is made of, in the order it says them: keys, the reader's
# screens, the ranges; "keypad + / -" and "keypad + and -" are one thing, "1..20" and "1 to 20".
KEY_WORDS = re.compile(r"Alt\+Enter|Alt\+Tab|Alt chords|\bAlt\b|keypad \+ (?:/|and) -|any other key|"
                       r"any key but|any key|left click|mouse|pointer|\bUp\b|\bDown\b|\bEnter\b|"
                       r"\bEscape\b|\bM\b|code \d+|\d+ ?(?:\.\.|to) ?\d+|"
                       r"(?i:\btitle\b|\bmenu\b|\barticle\b|\beverywhere\b)")


def read(*path):
    with open(os.path.join(ROOT, *path), encoding="utf-8") as f:
        return f.read()


def plain(troff):
    """The page's text without its requests and escapes, one paragraph a line."""
    out = []
    for line in troff.splitlines():
        if line.startswith((".TP", ".PP", ".SH", ".br")):
            out.append("\n" + line + "\n")
        elif line.startswith("."):
            # a font request: its words, its quotes gone
            out.append(line.split(" ", 1)[1].replace('"', "") if " " in line else "")
        else:
            out.append(line)
    text = " ".join(out).replace("\\-", "-")
    return re.sub(r"\\f[BIRP]", "", text)


def section(text, title):
    return text.split("\n.SH %s\n" % title, 1)[1].split("\n.SH ", 1)[0]


def keys(text):
    found = []
    for m in KEY_WORDS.finditer(text):
        word = m.group(0)
        if word.startswith("keypad"):
            word = "keypad +-"
        elif re.match(r"\d", word):
            word = "-".join(re.findall(r"\d+", word))
        found.append(word if word[0].isupper() and word not in ("Title", "Menu", "Article", "Everywhere")
                     else word.lower())
    return found


def page_keys(page):
    """{program: its keys} from the page's KEYS section (the Alt entry is all three's)."""
    entries = {}
    for part in section(page, "KEYS").split("\n.TP\n")[1:]:
        name, _, text = part.strip().partition(" ")
        entries[name.replace("dorq-", "")] = keys(text)
    entries["all three"] = entries.pop("Alt")
    return entries


def programs_page_keys(page):
    table = page.split("## Keys", 1)[1].split("\n\n", 2)[1]
    rows = [line.strip("|").split("|", 1) for line in table.splitlines()[2:]]
    return {name.strip(): keys(text) for name, text in rows}


def options(text):
    return set(re.findall(r"--[a-z0-9][a-z0-9-]*", text))


class ManualPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.page = plain(read("man", "dorq.6"))
        cls.programs_page = read("docs", "programs.md")

    def test_name_line_gives_every_installed_name(self):
        names = section(self.page, "NAME").split(" - ", 1)[0]
        self.assertEqual([n.strip() for n in names.split(",")],
                         ["dorq", "dorq-launcher", "dorq-intro", "dorq-scroller", "dorq-reader"])

    def test_keys_are_the_programs_pages(self):
        page, theirs = page_keys(self.page), programs_page_keys(self.programs_page)
        self.assertEqual(sorted(page), sorted(theirs))
        for program in theirs:
            with self.subTest(program=program):
                self.assertTrue(theirs[program])
                self.assertEqual(page[program], theirs[program])

    def test_module_kinds_are_the_programs_pages(self):
        kinds = lambda text: re.findall(r"\.(?:mod|s3m|xms|xm|it)\b", text.split("A module file", 1)[1][:120])
        self.assertEqual(kinds(self.page), kinds(self.programs_page))
        self.assertIn(".xms", kinds(self.page))

    def test_options_are_the_programs(self):
        self.assertTrue(PROGRAMS, "give the built programs on the command line")
        helped = set()
        for program in PROGRAMS:
            out = subprocess.run([program, "--help"], capture_output=True, text=True, check=True).stdout
            helped |= options(out)
        on_page = options(section(self.page, "OPTIONS"))
        table = "\n".join(line for line in self.programs_page.splitlines() if line.startswith("| `--"))
        self.assertLessEqual(helped, on_page, "options --help lists that the page does not")
        self.assertLessEqual(on_page, helped | options(table), "options on the page that nothing else knows")


if __name__ == "__main__":
    unittest.main()
