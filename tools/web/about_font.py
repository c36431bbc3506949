#!/usr/bin/python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Makes the About page's web font from Debian's Terminus TTF (SIL Open Font License 1.1).

    /usr/bin/python3 tools/web/about_font.py TERMINUS.ttf MENU.json OUT.woff2

Keeps the glyphs of printable ASCII and of every character of the About page (read from the
menu's table), outlines and bitmap strikes both, and names the result "DoRQ Terminal": a
modified font carries a name of its own, while its copyright and licence line stays in it.
Needs python3-fonttools and python3-brotli (WOFF2).
"""
import json
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "DoRQ Terminal"


def main(ttf, table, out):
    with open(table, encoding="utf-8") as f:
        text = json.load(f)["about"]
    wanted = {ord(c) for c in text if c not in "\n\t"} | set(range(0x20, 0x7F))
    font = TTFont(ttf)
    options = subset.Options()
    options.flavor = "woff2"
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    options.notdef_outline = True
    options.drop_tables = [t for t in options.drop_tables if t not in ("EBDT", "EBLC")] + ["BDF", "FFTM"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(wanted))
    subsetter.subset(font)
    missing = sorted(c for c in wanted if c not in font.getBestCmap())
    if missing:
        sys.exit("about_font: no glyph for " + ", ".join(f"U+{c:04X}" for c in missing))
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 3, 4):
            names.setName(FAMILY, record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 6:
            names.setName(FAMILY.replace(" ", ""), 6, record.platformID, record.platEncID, record.langID)
    font.flavor = "woff2"
    font.save(out)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
