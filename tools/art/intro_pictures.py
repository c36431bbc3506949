#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Makes every picture of the intro's picture list, its manifest, and the
second intro's copy of the picture font.

    python3 tools/art/intro_pictures.py

Writes assets/intro/font/, assets/intro/pictures/, assets/intro/pictures.txt
and assets/scroller/font/. Same script, same bytes.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import font                    # noqa: E402
import intro_banner            # noqa: E402
import intro_illustration      # noqa: E402
import intro_logo              # noqa: E402
from pngio import write_rgb, write_indexed   # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
INTRO = os.path.join(ROOT, "assets", "intro")
SCROLLER_FONT = os.path.join(ROOT, "assets", "scroller", "font")

FIRST_LOGO, LOGO_FRAMES = 63, 30
BLACK_BAND = 93, 320, 144
# Drawn by nothing in the intro; they share the second intro's pictures.
SHARED = {47: ("../scroller/pictures/logo_glow.png", 400, 200),
          49: ("../scroller/pictures/foreground.png", 393, 120)}


def font_entries():
    entries = {}
    for index in font.INDEX.values():
        entries[index] = ("font/%02d.png" % index, font.GLYPH_W, font.GLYPH_H, 24, "black")
    entries[font.SPACE_INDEX] = ("font/%02d.png" % font.SPACE_INDEX, 20, font.GLYPH_H, 8, "black")
    return entries


def make_contact(folder):
    entries = {}
    for k, rows in enumerate(font.contact_glyphs()):
        name = "pictures/contact_%02d.png" % (50 + k)
        write_rgb(os.path.join(INTRO, name), font.GLYPH_W, font.GLYPH_H, rows)
        entries[50 + k] = (name, font.GLYPH_W, font.GLYPH_H, 24, "black")
    return entries


def make_big_pictures():
    entries = {}
    name = "pictures/illustration_45.png"
    write_rgb(os.path.join(INTRO, name), intro_illustration.W, intro_illustration.H,
              intro_illustration.make())
    entries[45] = (name, intro_illustration.W, intro_illustration.H, 24, "black")
    name = "pictures/banner_46.png"
    write_rgb(os.path.join(INTRO, name), intro_banner.W, intro_banner.H, intro_banner.make())
    entries[46] = (name, intro_banner.W, intro_banner.H, 24, "none")
    return entries


def make_logo():
    entries = {}
    palette, frames = intro_logo.make()
    assert len(frames) == LOGO_FRAMES
    for k, frame in enumerate(frames):
        name = "pictures/logo_%02d.png" % (FIRST_LOGO + k)
        write_indexed(os.path.join(INTRO, name), intro_logo.W, intro_logo.H, frame, palette)
        entries[FIRST_LOGO + k] = (name, intro_logo.W, intro_logo.H, 8, "black")
    return entries


def make_black_band():
    index, w, h = BLACK_BAND
    name = "pictures/black_%02d.png" % index
    write_indexed(os.path.join(INTRO, name), w, h, [[0] * w for _ in range(h)],
                  [(0, 0, 0), (255, 255, 255)], bit_depth=1)
    return {index: (name, w, h, 1, "none")}


def write_manifest(entries):
    lines = ["# index  file                                  width height bpp transparent"]
    for index in range(94):
        name, w, h, bpp, transparent = entries[index]
        lines.append("%-8d %-37s %-5d %-6d %-3d %s" % (index, name, w, h, bpp, transparent))
    with open(os.path.join(INTRO, "pictures.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    os.makedirs(os.path.join(INTRO, "pictures"), exist_ok=True)
    font.write_font(os.path.join(INTRO, "font"))
    # the second intro's copy: its "A" is one column narrower
    font.write_font(SCROLLER_FONT, narrow=(font.INDEX["A"],))
    entries = font_entries()
    entries.update(make_contact(INTRO))
    entries.update(make_big_pictures())
    entries.update(make_logo())
    entries.update(make_black_band())
    entries[62] = ("-", 0, 0, 0, "black")
    for index, (name, w, h) in SHARED.items():
        entries[index] = (name, w, h, 24, "black")
    write_manifest(entries)


if __name__ == "__main__":
    main()
