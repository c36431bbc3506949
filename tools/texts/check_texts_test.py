#!/usr/bin/env python3
"""Tests of the texts checker: the committed texts pass, and each kind of
fault a hand edit can bring in is caught on a copy of them."""
import os
import shutil
import tempfile
import unittest

import check_texts as ct

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def mono(s):
    """One pixel per character: makes wrap cases readable."""
    return float(len(s))


MONO = {ct.WRAP_PIXELS: mono, ct.DRAW_PIXELS: mono}


class CommittedTexts(unittest.TestCase):
    def test_all_rules_hold(self):
        self.assertEqual(ct.check_all(ROOT), [])

    def test_face_table_measures_the_drawn_face(self):
        face = ct.load_face()
        self.assertEqual(face[12](" "), 3)
        self.assertGreater(face[13]("Salut \xe0 tous"), face[12]("Salut \xe0 tous"))


class Faults(unittest.TestCase):
    """Each case edits one file of a copy of the assets and names a word the
    checker's complaint must contain."""

    def copy(self):
        tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, tmp)
        shutil.copytree(os.path.join(ROOT, "assets"), os.path.join(tmp, "assets"))
        return tmp

    def edit(self, root, rel, fn):
        path = os.path.join(root, "assets", rel)
        with open(path, "rb") as f:
            data = f.read()
        with open(path, "wb") as f:
            f.write(fn(data))

    def credits_line(self, m, text):
        """Rewrites reading line m of the credits."""
        def fn(data):
            rows = data.decode("ascii").split("\n")
            k, n = m % 8, m // 8
            row = rows[k]
            rows[k] = row[:14 * n] + text.ljust(14) + row[14 * n + 14:]
            return "\n".join(rows).encode("ascii")
        return fn

    def test_faults_are_reported(self):
        cp = "reader/memo1.txt"
        cases = [
            ("credits name moved", "intro/credits.txt", self.credits_line(26, "         NOIZ"), "spans"),
            ("credits marker lost", "intro/credits.txt", self.credits_line(11, ""), "reading line 11"),
            ("credits lower case", "intro/credits.txt", self.credits_line(35, "bonne lecture."), "has 'b'"),
            ("credits blank line filled", "intro/credits.txt", self.credits_line(40, "FIN"), "blank"),
            ("credits row too long", "intro/credits.txt", lambda d: d.replace(b"\n", b" \n", 1), "96 characters"),
            ("credits text after 83", "intro/credits.txt", lambda d: d[:90] + b"X" + d[91:], "after character 83"),
            ("credits CRLF", "intro/credits.txt", lambda d: d.replace(b"\n", b"\r\n"), "CR"),
            ("scroll spaces", "scroller/text1.txt", lambda d: d[:-2] + b"#", "spaces before"),
            ("scroll marker", "scroller/text2.txt", lambda d: d[:-1] + b"#", "marker"),
            ("scroll font", "scroller/text3.txt", lambda d: b"salut" + d[5:], "outside the font"),
            ("scroll newline", "scroller/text1.txt", lambda d: d + b"\n", "characters"),
            ("memo utf-8", cp, lambda d: d.decode("cp1252").encode("utf-8"), "UTF-8"),
            ("memo undefined byte", cp, lambda d: d + b"\x81\n", "Windows-1252"),
            ("memo CRLF", cp, lambda d: d.replace(b"\n", b"\r\n"), "CR"),
            ("memo extra blank", cp, lambda d: d.replace(b"\n\n", b"\n\n\n", 1), "blank lines"),
            ("memo trailing space", cp, lambda d: d.replace(b"\n", b" \n", 1), "trailing"),
            ("memo tab indent", cp, lambda d: d.replace(b"    ", b"\t", 1), "control"),
            ("memo no line end", cp, lambda d: d[:-1], "line end"),
            ("memo key help gone", cp, lambda d: d.replace(b"\xc9chap", b"Escape"), "chap"),
            ("heading off centre", cp, lambda d: b"   " + d, "centre lies"),
            ("signature lines apart", "reader/memo6.txt", lambda d: d.replace(b"    ZiRKoLa", b"ZiRKoLa"),
             "signature"),
            ("hard break orphan", "reader/memo6.txt",
             lambda d: d.replace(b"dans\nle num\xe9ro 2.", b"dans\nle num\xe9ro\n2."), "'2.' stands alone"),
            ("greetings without names", "scroller/text3.txt",
             lambda d: d.replace(b"K-NARD, LES INSOMNIAQUES, HORLOGE PARLANTE, ARC-EN-CIEL, LUNAIRE, OCTET NOIR",
                                 b"TOUS LES AMIS"), "greets 2"),
            ("interview turns gone", "reader/memo2.txt", lambda d: d.replace(b"<", b"("), "turns"),
        ]
        for name, rel, fn, word in cases:
            with self.subTest(name):
                root = self.copy()
                self.edit(root, rel, fn)
                errors = ct.check_all(root)
                self.assertTrue(any(word in e for e in errors), errors)


class Wrap(unittest.TestCase):
    def test_greedy_wrap(self):
        cases = [
            ("", 10, [""]),
            ("fits exactly", 12, ["fits exactly"]),
            ("aaa bbb ccc", 7, ["aaa bbb", "ccc"]),
            ("aaa  bbb ccc", 4, ["aaa", "bbb", "ccc"]),   # spaces at a break go
            ("    code line here", 13, ["    code line", "here"]),  # indent stays
            ("abcdefghij xy", 4, ["abcd", "efgh", "ij", "xy"]),  # word wider than the box
        ]
        for line, width, want in cases:
            with self.subTest(line=line, width=width):
                self.assertEqual(ct.wrap(line, mono, width), want)

    def test_display_range(self):
        # article 1 has last page 4: 68..84 display lines
        short = ["x" * 10] * 70
        self.assertEqual(ct.display_errors(1, short, MONO, False), [])
        too_many = short + ["y" * 400 + " " + "y" * 100] * 10  # 20 display lines
        errors = ct.display_errors(1, too_many, MONO, False)
        self.assertTrue(any("display lines" in e for e in errors), errors)


def check_cases(test, check, cases):
    """Each case: (name, lines, a word the complaint must hold, or None for no complaint)."""
    for name, lines, want in cases:
        with test.subTest(name):
            errors = check("memo", lines, mono)
            if want is None:
                test.assertEqual(errors, [])
            else:
                test.assertTrue(any(want in e for e in errors), errors)


class Orphans(unittest.TestCase):
    """With one pixel a character the 465-pixel box holds 465 characters a line."""

    def test_words_left_alone(self):
        filler = "mot " * 116  # 464 characters: the next word wraps
        cases = [
            ("wrap leaves one word", [filler + "matin."], "'matin.' stands alone"),
            ("wrap leaves a word and its colon", [filler + "lettre :"], "'lettre :' stands alone"),
            ("hard break leaves one word", ["nous corrigerons tout dans le num\xe9ro", "2."], "'2.' stands"),
            ("wrap opens with a colon", ["x" * 464 + " : la suite"], "opens a line with ':"),
            ("two words are a line", [filler + "du matin."], None),
            ("one word under one word", ["Coin.", "Coin."], None),
            ("a paragraph of one word", ["Simple."], None),
            ("indented lines are code", ["    mov ax, 0", "    end;"], None),
        ]
        check_cases(self, ct.orphan_errors, cases)


class Layout(unittest.TestCase):
    def test_headings_centred_and_the_signature_on_its_edge(self):
        centred = " " * 230 + "TITRE"  # centre 232.5, the column's
        cases = [
            ("centred heading", [centred, "", "texte"], None),
            ("heading as if fixed-width", [" " * 30 + "TITRE", "", "texte"], "centre lies -200.0"),
            ("indented line inside a paragraph", ["texte", " " * 30 + "suite"], None),
            ("signature on its edge", ["texte", "", " " * 328 + "NOIZ, PIXLOR", " " * 333 + "ZiRKoLa"], None),
            ("signature lines apart", ["texte", "", " " * 328 + "NOIZ, PIXLOR", " " * 338 + "ZiRKoLa"],
             "signature ends +5 px"),
            ("signature as if fixed-width", ["texte", "", " " * 60 + "NOIZ"], "signature ends -276 px"),
        ]
        check_cases(self, ct.layout_errors, cases)

    def test_dotted_tables_start_their_second_column_at_one_place(self):
        cases = [
            ("aligned", ["    NOIZ ...... musique", "    PIXLOR .... logos", " " * 16 + "et polices"], None),
            ("dots counted as if fixed-width", ["    NOIZ ...... musique", "    PIXLOR ...... logos"],
             "memo:2: the table's second column starts 2 px right of line 1's"),
            ("carried line astray", ["    NOIZ ...... musique", " " * 12 + "et zik"],
             "memo:1: the table's second column starts 4 px right of line 2's"),
        ]
        for name, lines, want in cases:
            with self.subTest(name):
                errors = ct.leader_errors("memo", lines, mono)
                self.assertEqual(errors, [] if want is None else [want])

if __name__ == "__main__":
    unittest.main()
