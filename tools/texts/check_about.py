#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Checks the launcher's About page (assets/launcher/about.txt) against its
layout: code page 437 bytes with LF line ends, 102 lines, none wider than the
72 columns the window shows (tabs stop at every 8th column); a single space, a 22-line logo up to 72 columns that spells the title and the
issue number with a dot after each character, three empty lines, six sections
under three-line bars of 72 characters, and a signature after 8 tabs.

Usage: check_about.py [FILE]
Exit status 0 when every rule holds, 1 otherwise.
"""
import os
import re
import sys

from check_texts import RESERVED  # one contact policy for every text of the issue

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PAGE = os.path.join(ROOT, "assets", "launcher", "about.txt")

LINES, WIDTH = 102, 72
LOGO = range(1, 23)                  # zero-based: lines 2..23
LOGO_GLYPHS = set("█░▀▄▌▐■∙─ ")
FRENCH = set("éâàçêëèïîÉôûù")
ALLOWED = set(LOGO_GLYPHS) | {"▒"} | FRENCH | {chr(c) for c in range(32, 127)}
RULE = "─" * WIDTH
BAR = re.compile(r"^▒▒▌ (\S(?:.*\S)?) ▐▒+$")
SECTIONS = 6
SIGNATURE_TABS = 8


def check_about(data):
    """List of faults of the page's bytes; empty when it is as it should be."""
    faults = []
    if b"\r" in data:
        faults.append("CR in the page: lines end with LF alone")
    text = data.decode("cp437")
    lines = text.split("\n")
    if lines[-1]:
        faults.append("the last line has no LF")
    else:
        lines.pop()
    for n, line in enumerate(lines, 1):
        odd = sorted({ch for ch in line if ch not in ALLOWED and ch not in "\t\r"})
        if odd:
            faults.append("line %d: characters outside the page's set: %s%s" % (
                n, "".join(odd), " (byte 233: write é as 130)" if "Θ" in odd else ""))
    if len(lines) != LINES:
        faults.append("%d lines, not %d" % (len(lines), LINES))
    if len(lines) < 40:
        return faults
    for n, line in enumerate(lines, 1):
        if len(line.expandtabs(8)) > WIDTH:
            faults.append("line %d is %d columns wide, more than %d"
                          % (n, len(line.expandtabs(8)), WIDTH))
    if lines[0] != " ":
        faults.append("line 1 is not a single space")
    faults += check_logo(lines)
    if any(lines[k] for k in range(23, 26)):
        faults.append("lines 24..26 are not empty")
    faults += check_sections(lines)
    return faults


def check_logo(lines):
    faults, spelled = [], []
    for k in LOGO:
        line = lines[k]
        if len(line) > WIDTH:
            faults.append("logo line %d is %d columns wide, more than %d"
                          % (k + 1, len(line), WIDTH))
        rest = "".join(ch for ch in line if ch not in LOGO_GLYPHS)
        if rest:
            spelled.append((k, rest))
    if sum("█" in lines[k] for k in LOGO) < 5:
        faults.append("the logo is not drawn in full blocks")
    shape = [(k, bool(re.fullmatch(r"(?:[A-Za-z]\.)+", r))) for k, r in spelled[:1]] + \
            [(k, bool(re.fullmatch(r"(?:[#0-9]\.)*[0-9]\.", r))) for k, r in spelled[1:2]]
    if len(spelled) != 2 or not all(ok for _, ok in shape) or spelled[1][0] != spelled[0][0] + 1:
        faults.append("the logo must spell the title, then on the next line the issue "
                      "number, with a dot after each character, and hold no other text")
    return faults


def check_sections(lines):
    faults, bodies, k = [], [], 26
    end = len(lines) - 1 - 3         # the three empty lines before the signature
    while k < end:
        title = BAR.match(lines[k + 1]) if k + 5 < len(lines) else None
        if lines[k] != RULE or lines[k + 2] != RULE or not title or len(lines[k + 1]) != WIDTH:
            faults.append("line %d: a section's title bar of %d characters expected"
                          % (k + 1, WIDTH))
            return faults
        if lines[k + 3] or lines[k + 4] or not lines[k + 5]:
            faults.append("line %d: two empty lines must follow the bar" % (k + 4))
        k += 5
        start = k
        while k < end and lines[k] != RULE:
            k += 1
        body, gap = lines[start:k], 0
        while body and not body[-1]:
            body.pop()
            gap += 1
        if k < end and gap not in (3, 4):
            faults.append("line %d: %d empty lines before the next bar, not 3 or 4" % (k + 1, gap))
        if k == end and gap:
            faults.append("line %d: more than three empty lines before the signature" % (k + 1))
        if any(not a and not b for a, b in zip(body, body[1:])):
            faults.append("section %s holds two empty lines in a row" % title.group(1))
        bodies.append((title.group(1), body))
    if len(bodies) != SECTIONS:
        faults.append("%d sections, not %d" % (len(bodies), SECTIONS))
    if any(lines[end:-1]):
        faults.append("three empty lines must come before the signature")
    sig = lines[-1]
    if not sig.startswith("\t" * SIGNATURE_TABS) or not sig[SIGNATURE_TABS:].strip() or \
            sig[SIGNATURE_TABS] in " \t":
        faults.append("the signature must follow exactly %d tabs" % SIGNATURE_TABS)
    if any("\t" in line for line in lines[:-1]):
        faults.append("a tab outside the signature")
    if len(bodies) == SECTIONS:
        faults += check_contents([body for _, body in bodies])
    return faults


def check_contents(bodies):
    credits, _, _, reports, greetings, contact = bodies
    faults = []
    if len(credits) != 8 or credits[6] or not all(credits[:6]) or not credits[7]:
        faults.append("credits: a heading, five contributors, an empty line and one more line")
    if len(reports) != 1:
        faults.append("error reports: one line")
    if len(greetings) != 3 or not all(greetings):
        faults.append("greetings: three lines of names")
    indented = [line for line in contact if line.startswith(" ")]
    if not (any("@" in line for line in indented) and any("http" in line for line in indented)):
        faults.append("contact: an e-mail address and a web address on indented lines")
    if not any(re.search(r"#\w", line) for line in contact):
        faults.append("contact: a chat channel")
    for line in contact:
        for host in re.findall(r"@([\w.-]+\w)|https?://([\w.-]+)", line):
            name = (host[0] or host[1]).lower()
            if not RESERVED.search(name):
                faults.append("contact: %s could reach someone real: use a reserved domain" % name)
    return faults


def main(argv):
    path = argv[1] if len(argv) > 1 else PAGE
    with open(path, "rb") as f:
        faults = check_about(f.read())
    for fault in faults:
        print("%s: %s" % (os.path.relpath(path), fault))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
