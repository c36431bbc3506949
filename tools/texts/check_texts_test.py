#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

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
            ("real address in an article", "reader/memo4.txt",
             lambda d: d.replace(b"dorq@zirkola.example", b"dorq@zirk.fr"), "zirk.fr could reach"),
            ("real address on the About page", "launcher/about.txt",
             lambda d: d.replace(b"dorq@zirkola.example", b"dorq@zirk.fr"), "zirk.fr could reach"),
            ("a second address", "reader/memo5.txt",
             lambda d: d.replace(b"dorq@zirkola.example", b"zik@zirkola.example"), "2 e-mail addresses"),
            ("key name without its accent", "launcher/about.txt",
             lambda d: d.replace(b"\x90chap", b"Echap"), "'Echap': the issue says"),
            ("one reader addressed", "reader/memo6.txt",
             lambda d: d.replace(b"arriv\xe9s au bout", b"arriv\xe9 au bout"), "speaks to one reader"),
            ("heading one line lower", "reader/memo3.txt",
             lambda d: d.replace(b"\n\n\n" + b" " * 51 + b"*** LE SINUS", b"\n\n\n\n" + b" " * 51 + b"*** LE SINUS"),
             "3 blank line(s) before the heading"),
            ("code listing moved across a page turn", "reader/memo3.txt",
             lambda d: d.replace(b"La suite, c'est", b"La\nsuite, c'est"), "cuts the code listing"),
        ]
        for name, rel, fn, word in cases:
            with self.subTest(name):
                root = self.copy()
                self.edit(root, rel, fn)
                errors = ct.check_all(root)
                self.assertTrue(any(word in e for e in errors), errors)


    def test_a_section_renamed_in_one_place_is_reported(self):
        names = ct.picture_names()
        self.assertEqual(ct.issue_voice_errors(ROOT, names), [])
        for n, where in ((3, 0), (6, 0), (5, 1)):
            with self.subTest(article=n, picture=("menu", "header")[where]):
                renamed = dict(names)
                shown = list(renamed[n])
                shown[where] = "CODE" if n != 3 else "TUTOS"
                renamed[n] = tuple(shown)
                errors = ct.issue_voice_errors(ROOT, renamed)
                self.assertTrue(any(e.startswith("memo%d: the section goes by" % n) for e in errors),
                                errors)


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


def layout(*placed):
    """Article lines with each (first line, block of lines) placed at its line,
    blank lines between."""
    lines = []
    for first, block in placed:
        lines += [""] * (first - len(lines)) + list(block)
    return lines


class PageTurns(unittest.TestCase):
    """Page 0 shows display lines 0..15, page 1 lines 16..32; with one pixel a
    character no line here wraps, so display lines are the stored ones."""

    def test_turns_fall_where_a_reader_expects(self):
        head = " " * 8 + "*** TITRE ***"
        title = ['Air - "Moon Safari" (1998)', "Genre : pop planante"]
        code = ["    for I := 0 to 16 do", "      Dessine(I);"]
        text = ["mot mot"] * 4
        review = ['"Tic Tac" par Horloge Parlante (intro 4 Ko)', "", "Quatre kilo-octets.", "",
                  "+ une prouesse", "", "Note : 8/10"]
        cases = [
            ("heading last on a page", layout((15, [head]), (17, text)), "ends page 0"),
            ("heading over its text", layout((13, [head]), (15, text[:1])), None),
            ("heading on the next page", layout((16, [head]), (18, text)), None),
            ("review title cut", layout((15, title), (18, text)), "cuts 'Air"),
            ("review title last on a page", layout((15, title[:1]), (17, text)), "ends page 0"),
            ("code listing cut", layout((15, code)), "cuts the code listing"),
            ("code listing on the next page", layout((14, ["fin."]), (16, code)), None),
            ("the line announcing a listing last on its page", layout((14, ["voici :"]), (16, code)),
             "ends page 0, what it announces"),
            ("a listing under its announcing line", layout((12, ["voici :"]), (14, code)), None),
            ("a question last on a page", layout((15, ["<ZEBULON> Et alors ?"]), (17, ["<PHOQUE> Coin."])),
             "what it announces"),
            ("a question over its answer", layout((13, ["<ZEBULON> Et alors ?"]), (15, ["<PHOQUE> Coin."])), None),
            ("a question inside a text", layout((15, ["Et alors ?"]), (17, text)), None),
            ("a review across a turn", layout((10, review)), 'review of "Tic Tac" par Horloge Parlante runs'),
            ("a review on one page", layout((9, review)), None),
            ("listings a blank parts are one", layout((13, code), (16, code)), "cuts the code listing"),
            ("listings prose parts are two", layout((13, code), (16, ["voici :"]), (18, code)), None),
            ("one line left behind", layout((15, text)), "leaves 1 line(s) of the paragraph on page 0 and 3"),
            ("one line carried over", layout((13, text)), "leaves 3 line(s) of the paragraph on page 0 and 1"),
            ("two lines on each page", layout((14, text)), None),
            ("a dotted table is a paragraph", layout((14, ["    NOIZ ..... zik"] * 4)), None),
        ]
        check_cases(self, ct.page_errors, cases)

    def test_blank_lines_at_a_page_foot(self):
        text = ["mot mot"] * 4
        cases = [
            ("three blank lines", layout((0, text), (12, ["fin"]), (16, text)), "page 0 ends on 3 blank lines"),
            ("two blank lines", layout((0, text), (13, ["fin"]), (16, text)), None),
            ("the last page", layout((0, text), (13, ["fin"]), (16, text), (30, ["fin"]), (35, [""])), None),
        ]
        check_cases(self, ct.foot_errors, cases)

    def test_page_of_display_lines(self):
        self.assertEqual([ct.page_of(k) for k in (0, 15, 16, 32, 33, 49, 50)], [0, 0, 1, 1, 2, 2, 3])

    def test_blank_lines_before_headings(self):
        head = " " * 8 + "TITRE"
        cases = [
            ("two blank lines", [head, "", "texte", "", "", head, "", "texte"], None),
            ("one blank line", [head, "", "texte", "", head, "", "texte"], "1 blank line(s) before"),
            ("three blank lines", [head, "", "texte", "", "", "", head, "", "texte"], "3 blank line(s)"),
            ("a centred address is no heading", [head, "", "texte", "", head.lower(), "", "texte"], None),
        ]
        for name, lines, want in cases:
            with self.subTest(name):
                errors = ct.heading_gap_errors("memo", lines)
                self.assertTrue(any(want in e for e in errors) if want else errors == [], errors)


class OneVoice(unittest.TestCase):
    def test_key_names_and_the_plural_address(self):
        cases = [
            ("key name as the issue spells it", ["\xc9chap revient au menu"], None),
            ("key name without its accent", ["Echap revient au menu"], "'Echap'"),
            ("English key name", ["Escape revient au menu"], "'Escape'"),
            ("readers in the plural", ["Vous \xeates arriv\xe9s au bout."], None),
            ("one reader", ["Vous \xeates arriv\xe9 au bout."], "speaks to one reader"),
            ("one reader across a line end", ["et vous voil\xe0", "scener !"], "speaks to one reader"),
            ("a place, not an agreement", ["vous \xeates ici"], None),
            ("the scene's word", ["Des greetz \xe0 passer ?"], None),
            ("its English twin", ["Des greetings \xe0 passer ?"], "'greetings': the issue says 'greetz'"),
            ("a mail", ["\xe9crivez-nous d'abord un mail"], "'mail'"),
            ("an e-mail", ["\xe9crivez-nous d'abord un e-mail"], None),
            ("a word of later years", ["du chiptune"], "'chiptune'"),
        ]
        for name, lines, want in cases:
            with self.subTest(name):
                errors = ct.voice_errors("memo", lines)
                self.assertTrue(any(want in e for e in errors) if want else errors == [], errors)

    def test_section_names(self):
        names = {3: ("CODING", "Coding"), 6: ("LE MOT|DE LA FIN", "Le mot de la fin")}
        cases = [
            ("one name", {3: "   LE CODING", 6: "  LE MOT DE LA FIN"}, []),
            ("title apart", {3: "   LE COIN DES CODERS", 6: "LE MOT DE LA FIN"}, [3]),
        ]
        for name, titles, bad in cases:
            with self.subTest(name):
                errors = ct.section_name_errors(titles, names)
                self.assertEqual([int(e[4]) for e in errors], bad, errors)
        self.assertEqual(ct.section_name("L'\xc9DITO"), "\xc9DITO")
        accent = ct.section_name_errors({1: "L'\xc9DITO"}, {1: ("EDITO", "L'\xc9dito")})
        self.assertEqual(len(accent), 1, accent)

    def test_one_credit_per_person(self):
        memo6 = "\n".join([" " * 8 + "*** FAIT PAR ***", "", "    ZEBULON : code du mag",
                           "    KRAYO : illustrations", "", "Articles : tous"])
        about = "\n".join(["CREDITS", "Offert par :", "    ZEBULON ....... code du mag",
                           "    KRAYO ......... illustrations", "", "Articles : tous"])
        memo1 = "\n".join(["LA R\xc9DACTION", "", "    KRAYO ...... illustrations"])
        scroll = "CODE : ZEBULON - ILLUSTRATIONS : KRAYO                            ~"
        texts = {"reader/memo6.txt": memo6, "launcher/about.txt": about, "reader/memo1.txt": memo1,
                 "scroller/text2.txt": scroll}
        cases = [
            ("one credit each", {}, None),
            ("a role worded apart", {"reader/memo1.txt": memo1.replace("illustrations", "dessins")},
             "KRAYO is credited 'illustrations' in memo6, 'dessins' in memo1"),
            ("someone left out", {"reader/memo6.txt": memo6.replace("    KRAYO : illustrations\n", "")},
             "the credits name ['ZEBULON'] in memo6"),
            ("the scroller's word apart", {"scroller/text2.txt": scroll.replace("ILLUSTRATIONS", "DESSINS")},
             "text2: DESSINS : KRAYO"),
        ]
        for name, change, want in cases:
            with self.subTest(name):
                errors = ct.credit_errors(dict(texts, **change))
                self.assertTrue(any(want in e for e in errors) if want else errors == [], errors)

    def test_the_about_page_greets_as_the_closing_article_does(self):
        memo6 = [" " * 8 + "*** LES GREETZ ***", "", "Salut aux groupes :", "    K-NaRD : coin",
                 "    Lunaire ...... aube", "", "Et aux musiciens : Bip, Forge et \xc9cume.", "",
                 "Les greetz perso :", "ZEBULON salue sa cafeti\xe8re."]
        self.assertEqual(ct.greetz(memo6), ["K-NaRD", "Lunaire", "Bip", "Forge", "\xc9cume"])
        self.assertEqual(ct.greeted_groups(memo6)[-1], "ECUME")
        bar = ["\u2500" * 8, "\u2592\u2592\u258c GREETZ \u2590\u2592", "\u2500" * 8, "", ""]
        cases = [
            ("the same names in order", ["K-NaRD \u2219 Lunaire \u2219 Bip", "Forge \u2219 \xc9cume"], None),
            ("two left out", ["K-NaRD \u2219 Lunaire \u2219 Bip"], "greets"),
            ("another order", ["Lunaire \u2219 K-NaRD \u2219 Bip", "Forge \u2219 \xc9cume"], "greets"),
        ]
        for name, names, want in cases:
            with self.subTest(name):
                about = "\n".join(bar + names + ["", "\u2500" * 8])
                errors = ct.about_greetz_errors(about, "\n".join(memo6))
                self.assertTrue(any(want in e for e in errors) if want else errors == [], errors)
        self.assertEqual(ct.about_greetz_errors("\n".join(bar[:1]), "\n".join(memo6)),
                         ["about: no GREETZ section"])

    def test_one_reserved_address(self):
        cases = [
            ("reserved", [("a", "dorq@zirkola.example"), ("b", "http://www.zirkola.example/")], None),
            ("real mail", [("a", "dorq@zirk.fr")], "zirk.fr could reach"),
            ("real web", [("a", "http://www.zirk.fr/dorq/")], "www.zirk.fr could reach"),
            ("bare host", [("a", "sur irc.zirk.fr")], "irc.zirk.fr could reach"),
            ("reserved host", [("a", "sur irc.example.net")], None),
            ("two addresses", [("a", "dorq@zirkola.example"), ("b", "zik@zirkola.example")],
             "2 e-mail addresses"),
        ]
        for name, texts, want in cases:
            with self.subTest(name):
                errors = ct.contact_errors(texts)
                self.assertTrue(any(want in e for e in errors) if want else errors == [], errors)


if __name__ == "__main__":
    unittest.main()
