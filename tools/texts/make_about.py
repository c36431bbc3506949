#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Makes the launcher's About page, assets/launcher/about.txt.

    python3 tools/texts/make_about.py [assets folder]

The page is written here in Unicode and stored in code page 437, the character
set of the About window's font: its block, shade and line characters draw the
logo and the section bars, and "é" is stored as 130. The logo's letters are the
issue's own picture-font grids (tools/art/font.py), drawn with half blocks. Every
line fits the 72 columns of the section bars, which the window shows whole beside
its scroll bar.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))

from font import LOWER, UPPER, grid, shift_down  # noqa: E402

BAR_WIDTH = 72
LOGO_WIDTH = 72


def cells(ch):
    return grid(UPPER[ch]) if ch in UPPER else shift_down(grid(LOWER[ch]), 2)


def bitmap(word, scale, gap):
    """Pixel rows of a word from the 5 x 9 grids, a cell scale x scale pixels
    (a text row holds two pixel rows and a column one, so pixels are square)."""
    rows = [[] for _ in range(9 * scale)]
    for k, ch in enumerate(word):
        g = cells(ch)
        for y in range(9 * scale):
            for c in range(5):
                on = g[y // scale][c]
                rows[y] += [on and not cut(g, c, y // scale, i, y % scale, scale)
                            for i in range(scale)]
            rows[y] += [False] * (gap if k < len(word) - 1 else 0)
    return rows


def cut(g, c, r, i, j, scale):
    """Whether pixel (i, j) of cell (c, r) is cut off: a convex corner cell of a
    large letter loses its outer pixel, so that round letters come out bevelled
    as the chrome font draws them."""
    if scale == 1 or 0 < i < scale - 1 or 0 < j < scale - 1:
        return False

    def on(cc, rr):
        return 0 <= rr < len(g) and 0 <= cc < len(g[0]) and g[rr][cc]
    dx, dy = (-1 if i == 0 else 1), (-1 if j == 0 else 1)
    return not on(c + dx, r) and not on(c, r + dy) and not on(c + dx, r + dy)


def text_rows(pixels, shadow=None):
    """Half-block text rows of pixel rows; shadow=(dx, dy) in cells puts a light
    shade where the word, moved by that much, would be and nothing else is."""
    if len(pixels) % 2:
        pixels = pixels + [[False] * len(pixels[0])]
    out = []
    for y in range(0, len(pixels), 2):
        line = ""
        for x in range(len(pixels[0])):
            top, bottom = pixels[y][x], pixels[y + 1][x]
            line += "█" if top and bottom else "▀" if top else "▄" if bottom else " "
        out.append(line)
    if shadow:
        dx, dy = shadow
        out.append(" " * len(out[0]))
        lit = [[ch != " " for ch in line] for line in out]
        out = ["".join("░" if ch == " " and 0 <= y - dy and 0 <= x - dx < len(line)
                       and lit[y - dy][x - dx] else ch for x, ch in enumerate(line))
               for y, line in enumerate(out)]
        out = [line + " " * dx for line in out]
    return [line.rstrip() for line in out]


def centred(line, width=LOGO_WIDTH):
    return (" " * ((width - len(line)) // 2) + line).rstrip()


def centred_block(rows):
    """Rows moved right together, so that the widest is centred."""
    pad = " " * ((LOGO_WIDTH - max(len(r) for r in rows)) // 2)
    return [(pad + r).rstrip() for r in rows]


def logo():
    stars = "  ∙            ∙                      ∙           ∙              ∙"
    rule = "■" + "─" * 68 + "■"
    small = centred_block(text_rows(bitmap("ZiRKoLa", 1, 1)))
    big = centred_block(text_rows(bitmap("DoRQ", 2, 2), shadow=(1, 1)))
    lines = [stars, centred(rule)] + small + [""] + big + [
        centred("─────────────────────  D.o.R.Q.  ─────────────────────"),
        centred("∙ ∙ ∙ ∙ ∙   #.1.   ∙ ∙ ∙ ∙ ∙"),
        centred(rule),
        "         ∙                 ∙                      ∙             ∙",
    ]
    return lines


def bar(title):
    head = "▒▒▌ " + title + " ▐"
    return ["─" * BAR_WIDTH, head + "▒" * (BAR_WIDTH - len(head)), "─" * BAR_WIDTH]


SECTIONS = [
    ("CREDITS", [
        "DoRQ numéro 1, le diskmag de ZiRKoLa, vous est offert par :",
        "    ZEBULON ....... code du mag, de l'intro, du scroller et du menu",
        "    NOIZ .......... musiques (un MOD et deux XM) et chronique zik",
        "    PIXLOR ........ logos, polices, fonds et le look du menu",
        "    KRAYO ......... illustrations de l'intro et du scroller",
        "    BUG ........... mascotte et testeur en chef (le chat de PHOQUE)",
        "",
        "Articles : toute l'équipe. Relecture et tests : K-NaRD, les Insomniaques",
    ]),
    ("CONFIGURATION", [
        "Fait sur un Pentium 166 MMX, 32 Mo de RAM, avec beaucoup de café.",
        "Il vous faut un PC Pentium (un 486 DX4 rame), Windows 95 ou 98 avec",
        "DirectX, et une carte graphique en 640 x 480, 16 bits (65536 couleurs).",
    ]),
    ("UTILISATION", [
        "Le menu se pilote à la souris. Dans l'intro, le scroller et le mag :",
        "    M ............. coupe la musique et la remet",
        "    + et - ........ du pavé numérique : le volume (scroller et mag)",
        "    Haut et Bas ... vitesse du texte du scroller ; menu et pages du mag",
        "    Entrée ouvre un article, Échap revient au menu ou quitte le mag ;",
        "    toute autre touche termine l'intro et le scroller.",
    ]),
    ("BUGS", [
        "Un plantage, un écran noir, une faute ? Écrivez-nous, on corrigera !",
    ]),
    ("GREETZ", [
        "K-NaRD ∙ Les Insomniaques ∙ Horloge Parlante ∙ Arc-en-Ciel ∙ Octet Noir",
        "Mangeurs de Pixels ∙ Pingouin Zen ∙ Ultra Force ∙ Lunaire ∙ DJ Limace",
        "Kraken ∙ Sirène ∙ Bip ∙ Nautilus ∙ Ferraille ∙ Écume ∙ Forge ∙ Automne",
    ]),
    ("CONTACT", [
        "ZiRKoLa cherche un graphiste : des pixels, des logos, de la motivation.",
        "ZiRKoLa cherche un musicien : tracker, modules, et des oreilles solides.",
        "Pour nous écrire, nous envoyer vos prods ou vos articles :",
        "        e-mail : dorq@zirkola.example",
        "        web    : http://www.zirkola.example/dorq/",
        "Et venez discuter sur IRC : canal #zirkola sur irc.example.net",
    ]),
]
GAPS = [3, 3, 3, 3, 3]        # empty lines between a section and the next bar
SIGNATURE = "\t" * 8 + "ZiRKoLa"   # ends at column 71 with the tabs at every 8th


def page():
    lines = [" "] + logo() + [""] * 3
    for k, (title, body) in enumerate(SECTIONS):
        lines += bar(title) + ["", ""] + body
        lines += [""] * (GAPS[k] if k < len(GAPS) else 3)
    return lines + [SIGNATURE]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets")
    folder = os.path.join(root, "launcher")
    os.makedirs(folder, exist_ok=True)
    data = "".join(line + "\n" for line in page()).encode("cp437")
    with open(os.path.join(folder, "about.txt"), "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
