#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Checks the issue's texts: the intro's credit rows, the scroller's three
texts and the reader's six articles.

The reader's articles are measured with the programs' own face
(face_advances.txt): their display lines as the 465-pixel boxes wrap them,
words left alone on screen, and the centring of headings as the pages draw
them. Standard library only.

Usage: check_texts.py [--root DIR] [--verbose]
Exit status 0 when every rule holds, 1 otherwise.
"""
import argparse
import os
import re
import sys
import unicodedata

# ---------------------------------------------------------------- credits

CREDIT_ROW_LENGTHS = (95, 95, 95, 107, 95, 96, 95, 95)
CREDIT_WIDTH = 14
CREDIT_SHOWN = 84  # lines 0..5 of each row
CREDIT_CHARSET = set("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!():?.-,` ")

# Reading line -> (first column, last column) of its text; absent = blank.
CREDIT_SPANS = {
    0: (0, 12), 1: (1, 11), 2: (0, 9), 3: (5, 13), 4: (0, 9), 5: (10, 13),
    6: (0, 13), 9: (0, 13), 10: (1, 12), 11: (7, 7), 21: (5, 8), 23: (0, 7),
    25: (0, 4), 26: (10, 13), 28: (0, 2), 29: (8, 13), 31: (0, 3),
    32: (7, 13), 35: (0, 13), 18: (9, 13),
}
CREDIT_FREE = range(15, 21)  # the congratulation: any layout but line 18
CREDIT_EXACT = {
    0: "ZIRKOLA  DORQ",
    10: "abcdefghijkl",
    11: "@",
    18: "KRAYO",
    21: "----",
    26: "NOIZ",
    29: "PIXLOR",
    32: "ZEBULON",
}


def credit_reading_lines(rows):
    """The 48 reading lines: reading line m is line m // 8 of row m % 8."""
    return [rows[m % 8][14 * (m // 8):14 * (m // 8) + 14] for m in range(48)]


def check_credits(path):
    errors = []
    with open(path, "rb") as f:
        data = f.read()
    try:
        text = data.decode("ascii")
    except UnicodeDecodeError:
        return ["credits: not plain ASCII"]
    if "\r" in text:
        errors.append("credits: CR line ends")
    if not text.endswith("\n"):
        errors.append("credits: last row has no line end")
    rows = text[:-1].split("\n") if text.endswith("\n") else text.split("\n")
    if len(rows) != 8:
        return errors + ["credits: %d rows, want 8" % len(rows)]
    for k, row in enumerate(rows):
        if len(row) != CREDIT_ROW_LENGTHS[k]:
            errors.append("credits: row %d has %d characters, want %d"
                          % (k, len(row), CREDIT_ROW_LENGTHS[k]))
        if row[CREDIT_SHOWN:].strip(" "):
            errors.append("credits: row %d has text after character 83" % k)
        if len(row) < CREDIT_SHOWN:
            return errors
    lines = credit_reading_lines(rows)
    for m, line in enumerate(lines):
        k = m % 8
        for ch in line:
            if ch in CREDIT_CHARSET:
                continue
            if ch in "abcdefghijkl" and m == 10:
                continue
            if ch == "@" and m == 11:
                continue
            errors.append("credits: reading line %d (row %d) has %r" % (m, k, ch))
        used = [j for j, ch in enumerate(line) if ch != " "]
        span = (used[0], used[-1]) if used else None
        if m in CREDIT_SPANS:
            if span != CREDIT_SPANS[m]:
                errors.append("credits: reading line %d spans %s, want columns %d..%d"
                              % ((m, span) + CREDIT_SPANS[m]))
        elif m not in CREDIT_FREE and span is not None:
            errors.append("credits: reading line %d should be blank: %r" % (m, line))
        if m in CREDIT_EXACT and line.strip(" ") != CREDIT_EXACT[m]:
            errors.append("credits: reading line %d is %r, want %r"
                          % (m, line.strip(" "), CREDIT_EXACT[m]))
    if not any(lines[m].strip() for m in CREDIT_FREE if m != 18):
        errors.append("credits: the congratulation is missing")
    checks = (
        (lines[1].rstrip().endswith("!!!"), "reading line 1 must end with three '!'"),
        (lines[6].rstrip().endswith("."), "reading line 6 must end with a full stop"),
        ("-" in lines[9], "reading line 9 must have a hyphen"),
        ("`" in lines[19], "reading line 19 must have the apostrophe (`)"),
        (lines[23].rstrip().endswith(":"), "reading line 23 must end with a colon"),
        (lines[35].rstrip().endswith("."), "reading line 35 must end with a full stop"),
    )
    errors += ["credits: " + msg for ok, msg in checks if not ok]
    return errors


# --------------------------------------------------------------- scroller

SCROLL_TEXTS = ((172, "#", 28), (231, "~", 28), (255, "@", 29))
SCROLL_CHARSET = set("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 !():?.-,`")
SCROLL_NAMES = {2: ("HAUT", "BAS", "NOIZ", "PIXLOR", "KRAYO", "ZEBULON")}


def check_scroll_text(path, number):
    length, marker, spaces = SCROLL_TEXTS[number - 1]
    name = "text%d" % number
    with open(path, "rb") as f:
        data = f.read()
    try:
        text = data.decode("ascii")
    except UnicodeDecodeError:
        return [name + ": not plain ASCII"]
    errors = []
    if len(text) != length:
        errors.append("%s: %d characters, want %d" % (name, len(text), length))
    if not text.endswith(marker):
        errors.append("%s: does not end with the marker %r" % (name, marker))
    body = text[:-1]
    run = len(body) - len(body.rstrip(" "))
    if run != spaces:
        errors.append("%s: %d spaces before the marker, want %d" % (name, run, spaces))
    bad = sorted(set(ch for ch in body if ch not in SCROLL_CHARSET))
    if bad:
        errors.append("%s: characters outside the font: %r" % (name, "".join(bad)))
    if text[:1] == " ":
        errors.append("%s: starts with a space" % name)
    for word in SCROLL_NAMES.get(number, ()):
        if not re.search(r"\b%s\b" % word, body):
            errors.append("%s: %s is missing" % (name, word))
    return errors


GREETED_IN_TEXT3 = 4  # groups of the issue's greetings the third scroll text names


ENTRY = re.compile(r"^ {4}(\S.*?) (?:\.{3,}|:) \S")
NAME_LIST = re.compile(r": ((?:[^,.:]+, )+[^,.:]+ et [^,.:]+)\.")


def scroll_font(name):
    """A name as the scroll font writes it: capitals without accents."""
    plain = unicodedata.normalize("NFD", name.upper())
    return "".join(ch for ch in plain if not unicodedata.combining(ch))


def greetz(memo6):
    """The names the closing article greets, in order: the entries of its lists
    ("    Groupe : mot") and the names a paragraph lists ("... : A, B et C."), from the
    greetz' heading to the first paragraph that greets nobody."""
    names, inside = [], False
    for para in paragraphs(memo6):
        body = [line for _, line in para]
        if not inside:
            inside = any("GREETZ" in line and line.startswith(" " * LAYOUT_INDENT)
                         for line in body)
            continue
        found = [ENTRY.match(line).group(1) for line in body if ENTRY.match(line)]
        listed = NAME_LIST.search(" ".join(line.strip() for line in body))
        if listed:
            found += [n.strip() for n in re.split(r", | et ", listed.group(1))]
        if not found:
            break
        names += found
    return names


def greeted_groups(memo6):
    """The groups the closing article greets, as the scroll font writes them."""
    return [scroll_font(name) for name in greetz(memo6)]


def greeting_errors(text3, memo6):
    groups = greeted_groups(memo6)
    named = [g for g in groups if re.search(r"(?<![A-Z])%s(?![A-Z])" % re.escape(g), text3)]
    if len(named) < GREETED_IN_TEXT3:
        return ["text3: greets %d of the issue's groups by name (%s), want %d"
                % (len(named), ", ".join(named) or "none", GREETED_IN_TEXT3)]
    return []


# ----------------------------------------------------------------- reader

# stored lines, blank lines, longest line, last page index
ARTICLES = {
    1: (82, 27, 111, 4),
    2: (301, 95, 84, 17),
    3: (325, 110, 88, 19),
    4: (181, 59, 110, 10),
    5: (365, 75, 107, 21),
    6: (78, 19, 108, 4),
}
WRAP_WIDTH = 465       # the article boxes' text width; the column drawn from x = 50
WRAP_PIXELS = 13       # the boxes' font, which wraps the lines
DRAW_PIXELS = 12       # the face the pages are drawn in (arial, 9 points)
LAYOUT_INDENT = 8      # a line standing alone with this many leading spaces is a heading
SIGNATURE_RIGHT = 340  # where the closing signature ends: right of the column's centre, and
                       # within every article's longest line and the box's width
HERE = os.path.dirname(os.path.abspath(__file__))
FACE_TABLE = os.path.join(HERE, "face_advances.txt")
ACCENTS = set("éèêàâçôûùîïë")


def load_face(path=FACE_TABLE):
    """The programs' text measure: whole-pixel advances per Windows-1252 byte, no
    kerning, one table per pixel height. Returns {pixels: measure function}."""
    face = {}
    with open(path, encoding="ascii") as f:
        for row in f:
            if row.startswith("#") or not row.strip():
                continue
            pixels, _, advances = row.partition(":")
            table = [int(a) for a in advances.split()]
            if len(table) != 256:
                raise ValueError("%s: %s px has %d advances" % (path, pixels, len(table)))
            face[int(pixels)] = (lambda t: lambda s: sum(t[b] for b in s.encode("cp1252")))(table)
    return face
def article_lines(path, name):
    """Returns (lines, errors); lines is None when the file cannot be read."""
    with open(path, "rb") as f:
        data = f.read()
    try:
        text = data.decode("cp1252")
    except UnicodeDecodeError as e:
        return None, ["%s: not Windows-1252: %s" % (name, e)]
    errors = []
    if "\r" in text:
        errors.append(name + ": CR in the file (LF line ends only)")
    if not text.endswith("\n"):
        errors.append(name + ": last line has no line end")
    lines = text[:-1].split("\n") if text.endswith("\n") else text.split("\n")
    for i, line in enumerate(lines, 1):
        if any(ord(ch) < 32 for ch in line):
            errors.append("%s:%d: control character (tab?)" % (name, i))
        if line != line.rstrip(" "):
            errors.append("%s:%d: trailing spaces" % (name, i))
    if lines and (lines[0] == "" or lines[-1] == ""):
        errors.append(name + ": starts or ends with a blank line")
    # UTF-8 accents read as Windows-1252 come out as "Ã" and a second sign
    if re.search("Ã[\x80-\xbf\u0152-\u2122]", text):
        errors.append(name + ": looks like UTF-8, not Windows-1252")
    elif not ACCENTS & set(text):
        errors.append(name + ": no accented letters")
    return lines, errors


def has(lines, pattern, flags=0):
    return any(re.search(pattern, line, flags) for line in lines)


def role_errors(n, lines):
    """The minimum each article needs for its role."""
    want = []
    if n == 1:
        want = [r"\bHaut\b", r"\bBas\b", r"\bEntrée\b", r"\bÉchap\b", r"^\s*M\b",
                r"pavé numérique", r"\+", r"\w@[\w.-]+\.example\b", r"\bZEBULON\b",
                r"\bNOIZ\b", r"\bPIXLOR\b", r"\bKRAYO\b"]
    elif n == 2:
        turns = [l for l in lines if re.match(r"<[^<> ]+> \S", l)]
        speakers = set(re.match(r"<([^>]+)>", l).group(1) for l in turns)
        if len(turns) < 20 or len(speakers) < 2:
            return ["memo2: %d turns by %d speakers, want an interview"
                    % (len(turns), len(speakers))]
    elif n == 3:
        titles = [l for l in lines if re.match(r"\s*\*\*\* \S.* \*\*\*$", l)]
        if len(titles) < 4:
            return ["memo3: %d section titles between ***, want at least 4" % len(titles)]
        want = [r"\*\*\*.*SCROLL", r"\*\*\* LE PLASMA \*\*\*", r"\*\*\*.*FEU",
                r"\*\*\*.*PAGE", r"^ {2,}\S.*;\s*$"]
    elif n == 4:
        want = [r"^\s*\+ \S", r"^\s*- \S"]
    elif n == 5:
        want = [r"(?i)tracker", r"(?i)\bxm\b|\bmod\b|\bs3m\b|\bit\b"]
    elif n == 6:
        want = [r"(?i)greetz"]
    return ["memo%d: nothing matches %s" % (n, p) for p in want
            if not has(lines, p, re.MULTILINE)]


def wrap(line, measure, width):
    """Greedy word wrap: a line that fits stays whole, otherwise it breaks at
    the last space that fits (the spaces at the break are dropped)."""
    if measure(line) <= width:
        return [line]
    out = []
    rest = line
    while measure(rest) > width:
        cut = None
        i = rest.rfind(" ")
        while i > 0:
            if rest[:i].strip(" ") and measure(rest[:i]) <= width:
                cut = i
                break
            i = rest.rfind(" ", 0, i)
        if cut is None:  # one word wider than the box: break inside it
            cut = 1
            while cut < len(rest) and measure(rest[:cut + 1]) <= width:
                cut += 1
            out.append(rest[:cut])
            rest = rest[cut:]
        else:
            out.append(rest[:cut].rstrip(" "))
            rest = rest[cut:].lstrip(" ")
    out.append(rest)
    return out


def words(line):
    """The words of a line: its tokens that hold a letter or a digit."""
    return [t for t in line.split() if any(ch.isalnum() for ch in t)]


def paragraphs(lines):
    """Runs of non-blank stored lines, as lists of (line number, line)."""
    run = []
    for i, line in enumerate(lines, 1):
        if line:
            run.append((i, line))
        elif run:
            yield run
            run = []
    if run:
        yield run


def orphan_errors(name, lines, measure):
    """A prose line (wrapped, or broken by hand) that leaves one word alone on screen
    while the line above it in the paragraph has words to spare, and a wrap that opens
    a line with the mark French sets after a space (" :", " !")."""
    errors = []
    for para in paragraphs(lines):
        above = None
        for i, line in para:
            shown = wrap(line, measure, WRAP_WIDTH)
            prose = not line.startswith(" ")
            for j, piece in enumerate(shown):
                if prose and j > 0 and piece[:1] in ":;!?":
                    errors.append("%s:%d: the wrap opens a line with %r" % (name, i, piece))
                elif j == len(shown) - 1 and prose and above is not None and \
                        len(words(piece)) < 2 <= len(words(above)):
                    errors.append("%s:%d: %r stands alone on screen under %r"
                                  % (name, i, piece.strip(), above.strip()))
                above = piece if prose else None
    return errors


def signature_start(lines):
    """Index of the closing signature's first line: the deeply indented lines that end
    the article after a blank line; past the last line when the article has none."""
    deep = " " * LAYOUT_INDENT
    last = max(i for i, line in enumerate(lines) if line)
    start = last
    while start > 0 and lines[start - 1].startswith(deep):
        start -= 1
    if not lines[last].startswith(deep) or lines[start - 1] != "":
        return last + 1
    return start


def stands_alone(lines, i):
    return (i == 0 or lines[i - 1] == "") and (i + 1 == len(lines) or lines[i + 1] == "")


def headings(lines):
    """Indices of the headings: lines in capitals standing alone with a deep indent,
    before the signature. The article's title, on line 0, is the first."""
    out = []
    for i, line in enumerate(lines[:signature_start(lines)]):
        text = line.strip(" ")
        if line.startswith(" " * LAYOUT_INDENT) and stands_alone(lines, i) and \
                any(ch.isalpha() for ch in text) and text == text.upper():
            out.append(i)
    return out


def layout_errors(name, lines, measure):
    """As the face draws them: a line standing alone with a deep indent (a heading) is
    centred in the column, and the lines of the closing signature end at SIGNATURE_RIGHT."""
    errors = []
    space = measure(" ")
    last = max(i for i, line in enumerate(lines) if line)
    signature = signature_start(lines)
    for i, line in enumerate(lines):
        text = line.lstrip(" ")
        indent = len(line) - len(text)
        if indent < LAYOUT_INDENT:
            continue
        if signature <= i <= last:
            off = measure(line) - SIGNATURE_RIGHT
            what = "signature ends %+d px from %d" % (off, SIGNATURE_RIGHT)
        elif stands_alone(lines, i):
            off = indent * space + measure(text) / 2 - WRAP_WIDTH / 2
            what = "centre lies %+.1f px from the column's" % off
        else:
            continue
        if abs(off) > space / 2:
            errors.append("%s:%d: %s: %r" % (name, i + 1, what, text))
    return errors


LEADER = re.compile(r"^( {4,}\S.*?) (\.{3,}) (\S.*)$")


def leader_errors(name, lines, measure):
    """A table of dotted leaders ("    NOIZ ...... musique") starts its second column at
    one place as the face draws it, and so do the lines that carry an entry on. Dots step
    a column by a dot's width, so "one place" is within a dot less a pixel."""
    errors = []
    space = measure(" ")
    slack = measure(".") - 1
    for para in paragraphs(lines):
        starts = []
        for i, line in para:
            m = LEADER.match(line)
            if m:
                starts.append((i, measure(line[:m.start(3)])))
            elif starts and line.startswith(" " * 8):
                starts.append((i, (len(line) - len(line.lstrip(" "))) * space))
        if len(starts) < 2:
            continue
        lo = min(x for _, x in starts)
        for i, x in starts:
            if x - lo > slack:
                errors.append("%s:%d: the table's second column starts %d px right of line %d's"
                              % (name, i, x - lo, min(starts, key=lambda s: s[1])[0]))
    return errors


# A review opens with the work and its maker: '"Coin Coin" par K-NaRD (démo PC)',
# 'Air - "Moon Safari" (1998)'.
REVIEW_TITLE = re.compile(r'^(?:"[^"]+" par \S.*|\S.* - "[^"]+") \(.+\)$')
FIRST_PAGE_LINES = 16  # display lines of page 0
PAGE_LINES = 17        # of every later page
HEADING_GAP = 2        # blank lines before every heading but the title


def page_of(k):
    """The page that shows display line k."""
    return 0 if k < FIRST_PAGE_LINES else (k + 1) // PAGE_LINES


def blocks(lines):
    """The article's paragraphs in order, as (kind, first, last) stored line indices. A
    kind is "heading", "title" (a review's), "listing" (code: indented lines without
    dotted leaders; the listings a single blank line parts are one) or "text"."""
    heads = set(headings(lines))
    out = []
    for para in paragraphs(lines):
        first, last = para[0][0] - 1, para[-1][0] - 1
        body = [line for _, line in para]
        indents = [len(line) - len(line.lstrip(" ")) for line in body]
        if first in heads:
            kind = "heading"
        elif REVIEW_TITLE.match(body[0]):
            kind = "title"
        elif min(indents) >= 2 and indents[0] < LAYOUT_INDENT and \
                not any(LEADER.match(line) for line in body):
            kind = "listing"
        else:
            kind = "text"
        if kind == "listing" and out and out[-1][0] == kind and out[-1][2] == first - 2:
            out[-1] = (kind, out[-1][1], last)
        else:
            out.append((kind, first, last))
    return out


def display_starts(lines, measure):
    """The display line each stored line starts on, and past the last, the display lines' count."""
    start = [0]
    for line in lines:
        start.append(start[-1] + len(wrap(line, measure, WRAP_WIDTH)))
    return start


def page_errors(name, lines, measure):
    """The page turns as a reader expects them, on the pages the reader cuts: no heading
    or review title last on a page, no code listing cut, and a paragraph cut only where
    at least two of its lines stay on each page; what a line announces (ending in ":",
    or an interview's question) on the page of the line; a review from its title to its
    mark on one page."""
    start = display_starts(lines, measure)
    errors = announce_errors(name, lines, start) + review_errors(name, lines, start)
    for kind, a, b in blocks(lines):
        first, last = start[a], start[b + 1] - 1
        where = "%s:%d" % (name, a + 1)
        if kind in ("heading", "title"):
            follow = next_text(lines, b)
            if page_of(first) != page_of(last):
                errors.append("%s: the turn to page %d cuts %r" % (where, page_of(last), lines[a].strip()))
            elif follow is not None and page_of(start[follow]) != page_of(last):
                errors.append("%s: %r ends page %d, what it heads starts the next"
                              % (where, lines[a].strip(), page_of(last)))
        elif kind == "listing":
            if page_of(first) != page_of(last):
                errors.append("%s: the turn to page %d cuts the code listing (lines %d..%d)"
                              % (where, page_of(last), a + 1, b + 1))
        else:
            for k in range(first + 1, last + 1):
                if page_of(k) != page_of(k - 1) and min(k - first, last + 1 - k) < 2:
                    errors.append("%s: the turn to page %d leaves %d line(s) of the paragraph "
                                  "on page %d and %d on the next"
                                  % (where, page_of(k), k - first, page_of(k - 1), last + 1 - k))
    return errors


def next_text(lines, i):
    """Index of the first non-blank line after line i, or None."""
    return next((j for j in range(i + 1, len(lines)) if lines[j]), None)


QUESTION = re.compile(r"^<[^<> ]+> ")


def announce_errors(name, lines, start):
    """A line that announces what follows (it ends in ":", or it closes an interview's
    question) last on a page, and what it announces on the next."""
    errors = []
    for i, line in enumerate(lines):
        follow = next_text(lines, i)
        if follow is None or not line.rstrip().endswith((":", "?")):
            continue
        if line.rstrip().endswith("?"):
            turn = i
            while turn > 0 and lines[turn - 1] and not QUESTION.match(lines[turn]):
                turn -= 1
            if not QUESTION.match(lines[turn]) or not QUESTION.match(lines[follow]):
                continue  # a question inside a text, not one a turn waits on
        if page_of(start[i + 1] - 1) != page_of(start[follow]):
            errors.append("%s:%d: %r ends page %d, what it announces starts the next"
                          % (name, i + 1, line.strip(), page_of(start[i + 1] - 1)))
    return errors


MARK = re.compile(r"^Note : \d+/10")


def review_errors(name, lines, start):
    """A review, from its title to its mark ("Note : 7/10"), read on one page."""
    errors = []
    for i, line in enumerate(lines):
        if not REVIEW_TITLE.match(line):
            continue
        end = next((j for j in range(i + 1, len(lines))
                    if MARK.match(lines[j]) or REVIEW_TITLE.match(lines[j])), None)
        if end is None or not MARK.match(lines[end]):
            continue
        if page_of(start[i]) != page_of(start[end + 1] - 1):
            errors.append("%s:%d: the review of %s runs from page %d to page %d"
                          % (name, i + 1, line.split(" (")[0], page_of(start[i]),
                             page_of(start[end + 1] - 1)))
    return errors


MAX_FOOT_BLANKS = 2  # the gap above a heading that opens the next page


def foot_errors(name, lines, measure):
    """Pages but the last that end on more than MAX_FOOT_BLANKS blank lines."""
    start = display_starts(lines, measure)
    total = start[-1]
    blank = set()
    for i, line in enumerate(lines):
        if not line:
            blank.add(start[i])
    errors = []
    last_page = page_of(total - 1)
    for p in range(last_page):
        end = FIRST_PAGE_LINES - 1 if p == 0 else PAGE_LINES * p + PAGE_LINES - 2
        run = 0
        while end - run >= 0 and end - run in blank:
            run += 1
        if run > MAX_FOOT_BLANKS:
            errors.append("%s: page %d ends on %d blank lines, want at most %d"
                          % (name, p, run, MAX_FOOT_BLANKS))
    return errors


def heading_gap_errors(name, lines):
    """Every heading but the title stands HEADING_GAP blank lines below the text above."""
    errors = []
    for i in headings(lines):
        if i == 0:
            continue
        gap = 0
        while gap < i and lines[i - 1 - gap] == "":
            gap += 1
        if gap != HEADING_GAP:
            errors.append("%s:%d: %d blank line(s) before the heading %r, want %d"
                          % (name, i + 1, gap, lines[i].strip(), HEADING_GAP))
    return errors


def display_errors(n, lines, face, verbose):
    name = "memo%d" % n
    last_page = ARTICLES[n][3]
    low, high = 17 * last_page, 17 * last_page + 16
    measure = face[WRAP_PIXELS]
    errors = []
    total = 0
    for i, line in enumerate(lines, 1):
        count = len(wrap(line, measure, WRAP_WIDTH))
        total += count
        if verbose and count > 1:
            print("  %s:%d wraps into %d lines (%d px)" % (name, i, count, measure(line)))
    if not low <= total <= high:
        errors.append("%s: %d display lines, want %d..%d (last page %d)"
                      % (name, total, low, high, last_page))
    if verbose:
        print("%s: %d display lines (allowed %d..%d, middle %d)"
              % (name, total, low, high, (low + high) // 2))
    errors += orphan_errors(name, lines, measure)
    errors += layout_errors(name, lines, face[DRAW_PIXELS])
    errors += leader_errors(name, lines, face[DRAW_PIXELS])
    errors += page_errors(name, lines, measure)
    errors += foot_errors(name, lines, measure)
    errors += heading_gap_errors(name, lines)
    return errors


def check_article(path, n, face, verbose):
    name = "memo%d" % n
    lines, errors = article_lines(path, name)
    if lines is None:
        return errors
    stored, blank, longest, _ = ARTICLES[n]
    got = (len(lines), sum(1 for l in lines if l == ""), max(len(l) for l in lines))
    for what, have, want in zip(("stored lines", "blank lines", "longest line"),
                                got, (stored, blank, longest)):
        if have != want:
            errors.append("%s: %s %d, want %d" % (name, what, have, want))
    if verbose:
        print("%s: %d stored, %d blank, longest %d" % ((name,) + got))
    errors += role_errors(n, lines)
    errors += display_errors(n, lines, face, verbose)
    return errors


# -------------------------------------------------------------- one voice

ART = os.path.join(HERE, "..", "art")


def picture_names():
    """The section names the reader's pictures show, {article: (menu entry, header)}."""
    sys.path.insert(0, ART)
    import reader_pictures
    menu = [label for _, label in reader_pictures.ENTRIES]
    heads = [title for _, _, _, title, _ in reader_pictures.HEADERS]
    return {n: (menu[n - 1], heads[n - 1]) for n in ARTICLES}


def section_name(text):
    """A section's name as a reader compares it: in capitals, on one line, without its
    article; its accents are part of it ("EDITO" is not "ÉDITO")."""
    plain = " ".join(text.replace("|", " ").upper().split())
    return re.sub(r"^(?:L'|LE |LA |LES )", "", plain)


def section_name_errors(titles, names):
    """One name per section: the article's title, its menu entry and its header picture.
    titles: {article: title line}; names: {article: (menu entry, header)}."""
    errors = []
    for n, title in sorted(titles.items()):
        shown = (("title", title.strip()), ("menu", names[n][0]), ("header", names[n][1]))
        if len({section_name(text) for _, text in shown}) > 1:
            errors.append("memo%d: the section goes by %s" % (n, ", ".join(
                "%r in the %s" % (text, where) for where, text in shown)))
    return errors


# The keys as the issue names them, and the spellings that stray from them.
KEY_SLIPS = {"Echap": "Échap", "ECHAP": "ÉCHAP", "Esc": "Échap", "Escape": "Échap",
             "Entree": "Entrée", "ENTREE": "ENTRÉE", "Enter": "Entrée", "Return": "Entrée"}
KEY_SLIP = re.compile(r"\b(%s)\b" % "|".join(KEY_SLIPS))
# The scene's words as the issue writes them, and the ones that stray: English where the
# issue has its own word, and words of later years.
WORD_SLIPS = {"greetings": "greetz", "GREETINGS": "GREETZ", "Greetings": "Greetz",
              "mail": "e-mail", "mails": "e-mails", "chiptune": "chip-music",
              "chiptunes": "chip-music"}
WORD_SLIP = re.compile(r"(?<![\w-])(%s)\b" % "|".join(WORD_SLIPS))

# The issue speaks to its readers in the plural: "vous êtes arrivés", "vous voilà sceners".
ADDRESS_VERB = re.compile(r"\bvous (?:êtes|étiez|serez|seriez|soyez|voilà|voici)"
                          r"(?: (?:bien|déjà|enfin|maintenant|donc|tous|toutes))* ([^\W\d_]+)",
                          re.IGNORECASE)
SINGULAR_ENDINGS = ("é", "ée", "i", "ie", "u", "ue", "er", "eur")
NOT_AGREEING = {"ici", "au", "du", "sur", "leur"}


def voice_errors(where, lines):
    """The key names and the scene's words spelled one way, and the readers addressed
    in the plural."""
    errors = []
    for i, line in enumerate(lines, 1):
        for slip, slips in ((KEY_SLIP, KEY_SLIPS), (WORD_SLIP, WORD_SLIPS)):
            for m in slip.finditer(line):
                errors.append("%s:%d: %r: the issue says %r"
                              % (where, i, m.group(1), slips[m.group(1)]))
    for para in paragraphs(lines):
        text = " ".join(line.strip() for _, line in para)
        for m in ADDRESS_VERB.finditer(text):
            word = m.group(1).lower()
            if word.endswith(SINGULAR_ENDINGS) and word not in NOT_AGREEING:
                errors.append("%s:%d: %r speaks to one reader; the issue speaks to them all"
                              % (where, para[0][0], m.group(0)))
    return errors


# Addresses that could reach someone: e-mail, web and bare host names.
ADDRESS = re.compile(r"[\w.+-]+@(?:[\w-]+\.)+[\w-]+|https?://[\w.-]+|"
                     r"\b(?:[\w-]+\.)+(?:fr|com|net|org|edu|de|fi|be|ch|uk|nl|se|no|dk|it)\b",
                     re.IGNORECASE)
RESERVED = re.compile(r"(^|\.)(example|invalid|test|localhost)$|(^|\.)example\.(com|net|org)$")


def contact_errors(texts):
    """One contact policy: every address on a reserved domain, and one e-mail address
    for the whole issue. texts: [(where, text)]."""
    errors, mails = [], {}
    for where, text in texts:
        for m in ADDRESS.finditer(text):
            address = m.group(0)
            host = address.split("@")[-1].split("://")[-1].lower()
            if not RESERVED.search(host):
                errors.append("%s: %s could reach someone real: use a reserved domain"
                              % (where, address))
            if "@" in address:
                mails.setdefault(address, where)
    if len(mails) > 1:
        errors.append("the issue gives %d e-mail addresses, want one: %s" % (
            len(mails), ", ".join("%s (%s)" % item for item in sorted(mails.items()))))
    return errors


def issue_texts(root):
    """[(where, text)] of every text of the issue a reader sees, and the intro's contact
    glyphs; a text that cannot be read is left out (the other checks report it)."""
    assets = os.path.join(root, "assets")
    files = [("intro/credits.txt", "ascii"), ("launcher/about.txt", "cp437")]
    files += [("scroller/text%d.txt" % i, "ascii") for i in (1, 2, 3)]
    files += [("reader/memo%d.txt" % n, "cp1252") for n in ARTICLES]
    texts = []
    for rel, encoding in files:
        try:
            with open(os.path.join(assets, rel), encoding=encoding) as f:
                texts.append((rel, f.read()))
        except (OSError, UnicodeDecodeError):
            pass
    sys.path.insert(0, ART)
    import font
    texts.append(("the intro's contact glyphs", font.CONTACT))
    return texts


def issue_voice_errors(root, names=None):
    """The rules that span the issue's texts: section names, key names, the plural
    address and the contact policy. names: as picture_names() gives them."""
    names = names or picture_names()
    texts = issue_texts(root)
    errors, titles = [], {}
    for where, text in texts:
        lines = text.split("\n")
        if where.startswith("reader/memo"):
            titles[int(where[len("reader/memo")])] = lines[0]
        if where.startswith(("reader/", "launcher/")):
            errors += voice_errors(os.path.splitext(os.path.basename(where))[0], lines)
    errors += section_name_errors(titles, names)
    errors += contact_errors(texts)
    by_file = dict(texts)
    errors += credit_errors(by_file)
    if "launcher/about.txt" in by_file and "reader/memo6.txt" in by_file:
        errors += about_greetz_errors(by_file["launcher/about.txt"], by_file["reader/memo6.txt"])
    return errors


def credit_table(lines, heading):
    """{name: role} of the dotted or colon table under the first line holding heading."""
    table, inside = {}, False
    for line in lines:
        if heading in line:
            inside = True
        elif inside:
            m = re.match(r"^ {4}(\S+) (?:\.{3,}|:) (\S.*)$", line)
            if m:
                table[m.group(1)] = " ".join(m.group(2).split())
            elif table:
                break
    return table


SCROLL_CREDIT = re.compile(r"([A-Z]+) : ([A-Z]+(?: ET [A-Z]+)*)")


def credit_errors(texts):
    """One credit per person across the issue: the tables of the closing article, the
    About page and the editorial's staff give each person the same role, the first two
    name the same people, and the second scroll text's "ROLE : NAME" starts with it.
    texts: {where: text}."""
    tables = {
        "memo6": credit_table(texts.get("reader/memo6.txt", "").split("\n"), "FAIT PAR"),
        "about": credit_table(texts.get("launcher/about.txt", "").split("\n"), "CREDITS"),
        "memo1": credit_table(texts.get("reader/memo1.txt", "").split("\n"), "RÉDACTION"),
    }
    errors = []
    if set(tables["memo6"]) != set(tables["about"]):
        errors.append("the credits name %s in memo6 and %s on the About page"
                      % (sorted(tables["memo6"]), sorted(tables["about"])))
    roles = {}
    for where, table in tables.items():
        for name, role in table.items():
            first = roles.setdefault(name, (role, where))
            if role.lower() != first[0].lower():
                errors.append("%s is credited %r in %s, %r in %s"
                              % (name, first[0], first[1], role, where))
    for role, names in SCROLL_CREDIT.findall(texts.get("scroller/text2.txt", "")):
        for name in names.split(" ET "):
            given = next((r for n, (r, _) in roles.items() if n.upper() == name), None)
            if given is not None and scroll_font(given.split()[0]).strip(",") != role:
                errors.append("text2: %s : %s, the credits give %s %r"
                              % (role, name, name, given))
    return errors


def about_greetz_errors(about, memo6):
    """The About page greets the closing article's names, in its order."""
    lines = about.split("\n")
    start = next((i for i, line in enumerate(lines) if "▌ GREETZ ▐" in line), None)
    if start is None:
        return ["about: no GREETZ section"]
    names = []
    for line in lines[start + 4:]:
        if line.startswith("─"):
            break
        names += [n.strip() for n in line.split("∙") if n.strip()]
    want = greetz(memo6.split("\n"))
    if names != want:
        return ["about: greets %s, memo6 greets %s" % (names, want)]
    return []


# ------------------------------------------------------------------- main

def check_all(root, face=None, verbose=False, names=None):
    """Every rule on the texts under root; names: the pictures' section names, as
    picture_names() gives them (its default)."""
    face = face or load_face()
    assets = os.path.join(root, "assets")
    errors = []
    jobs = [(check_credits, (os.path.join(assets, "intro", "credits.txt"),))]
    for i in (1, 2, 3):
        jobs.append((check_scroll_text,
                     (os.path.join(assets, "scroller", "text%d.txt" % i), i)))
    for n in ARTICLES:
        jobs.append((check_article,
                     (os.path.join(assets, "reader", "memo%d.txt" % n), n, face, verbose)))
    for fn, args in jobs:
        try:
            errors += fn(*args)
        except OSError as e:
            errors.append("%s: %s" % (args[0], e.strerror))
    try:
        with open(os.path.join(assets, "scroller", "text3.txt"), encoding="ascii") as f:
            text3 = f.read()
        with open(os.path.join(assets, "reader", "memo6.txt"), encoding="cp1252") as f:
            memo6 = f.read().split("\n")
        errors += greeting_errors(text3, memo6)
    except (OSError, UnicodeDecodeError):
        pass  # reported above
    errors += issue_voice_errors(root, names)
    return errors


def main(argv=None):
    ap = argparse.ArgumentParser(description="Check the issue's texts.")
    ap.add_argument("--root", default=os.path.normpath(os.path.join(HERE, "..", "..")))
    ap.add_argument("--verbose", "-v", action="store_true")
    args = ap.parse_args(argv)
    errors = check_all(args.root, verbose=args.verbose)
    for e in errors:
        print(e)
    print("%d problem(s)" % len(errors) if errors else "all texts check out")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
