#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Makes the README's pictures from the programs' own frames, pixel-doubled.

    make_pictures.py BUILD [OUT]          the pictures into OUT (docs/pictures by default)
    make_pictures.py --check BUILD [OUT]  makes them again and holds OUT's to them

BUILD is a native build with the menu's web page made (target web_menu). The full-screen
programs are run headless with a key walk and give one dumped frame each; the launcher's
menu is the desktop window's own picture of a light state, cut to its outline; the web page
is headless Chromium's screenshot (browser_shot.mjs, puppeteer-core from tests/web).

Headless runs are deterministic, so the check holds those pictures byte for byte. A browser's
text can move by a shade with its version, so the web page is held pixel for pixel inside the
menu and loosely around it. The pictures together stay under BUDGET bytes.
"""
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))
import pngio  # noqa: E402

BUDGET = 640_000
# name: (program, keys, frame): that presented frame of a headless run with those keys: the
# intro's credits over the logo, the scroller's logo at its largest, the reader's menu and the
# first article's page once its fade is done.
FRAMES = {
    "intro": ("intro", "", 2200),
    "scroller": ("scroller", "", 700),
    "reader-menu": ("reader", "7000ms:down", 100),
    "reader-article": ("reader", "7000ms:down,10000ms:enter", 197),
}
# The launcher's menu with the magazine's item lit (its index among the four items).
LIT_ITEM = 1
WEB = "web"
# Of the web page's pixels outside the menu, the share that may differ from the committed one.
WEB_SLACK = 0.05


def frame(build, program, keys, number, work):
    """The number-th presented frame of a headless run, as rows of (r, g, b)."""
    folder = os.path.join(work, "frames-%s-%d" % (program, number))
    command = [os.path.join(build, program, program), "--headless", "--until", "f%d" % number,
               "--dump", folder, "--dump-frames", "%d-%d" % (number, number)]
    if keys:
        command += ["--keys", keys]
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, cwd=work)
    return pngio.read_image(os.path.join(folder, "%06d.png" % number))[4]


def launcher_menu(build):
    """The menu window in its light state, transparent outside its outline, as rows of (r, g, b, a)."""
    with open(os.path.join(build, "web-menu", "menu.json"), encoding="utf-8") as f:
        table = json.load(f)
    state = next(i for i, s in enumerate(table["states"])
                 if [bool(on) for on in s["lights"]] == [k == LIT_ITEM for k in range(4)])
    _, _, _, _, rows, _ = pngio.read_image(os.path.join(build, "web-menu-expect", "state-%d.png" % state))
    inside = lambda x, y: any(l <= x < r and t <= y < b for l, t, r, b in table["outline"])
    return [[px + (255,) if inside(x, y) else (0, 0, 0, 0) for x, px in enumerate(row)]
            for y, row in enumerate(rows)]


def browser_page(build, work):
    """The web page's screenshot as rows of (r, g, b), and the menu's box in it (left, top)."""
    if not os.path.isdir(os.path.join(ROOT, "tests", "web", "node_modules", "puppeteer-core")):
        sys.exit("make_pictures: the web page's picture needs tests/web's puppeteer-core: run scripts/lib/web-test-tools")
    out = os.path.join(work, "web.ppm")
    box = subprocess.run(["node", os.path.join(HERE, "browser_shot.mjs"), os.path.join(build, "web-menu"), out],
                         check=True, capture_output=True, text=True).stdout.split()
    with open(out, "rb") as f:
        data = f.read()
    magic, width, height, _, pixels = data.split(maxsplit=4)
    width, height = int(width), int(height)
    assert magic == b"P6" and len(pixels) == width * height * 3
    rows = [[tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]
    return rows, (int(box[0]), int(box[1]))


def write_doubled(path, rows):
    """A PNG of rows with every pixel made 2 x 2: a palette where 256 colours do, and each
    copied row filtered against the one above (all zeros), so that the doubling costs little."""
    width, height = len(rows[0]) * 2, len(rows) * 2
    channels = len(rows[0][0])
    colours = sorted({px for row in rows for px in row})
    if len(colours) <= 256:
        index = {c: i for i, c in enumerate(colours)}
        lines = [bytes(index[px] for px in row for _ in (0, 1)) for row in rows]
        kind, extra = 3, [(b"PLTE", b"".join(bytes(c[:3]) for c in colours))]
        if channels == 4:
            extra.append((b"tRNS", bytes(c[3] for c in colours)))
    else:
        lines = [bytes(v for px in row for v in px * 2) for row in rows]
        kind, extra = (2 if channels == 3 else 6), []
    raw = b"".join(b"\x00" + line + b"\x02" + bytes(len(line)) for line in lines)
    chunk = lambda k, body: struct.pack(">I", len(body)) + k + body + struct.pack(">I", zlib.crc32(k + body))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, kind, 0, 0, 0)))
        for k, body in extra:
            f.write(chunk(k, body))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def make(build, out):
    """Writes every picture into out; returns the menu's box in the web page."""
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="dorq-pictures-") as work:
        for name, (program, keys, number) in FRAMES.items():
            write_doubled(os.path.join(out, name + ".png"), frame(build, program, keys, number, work))
        write_doubled(os.path.join(out, "launcher.png"), launcher_menu(build))
        rows, box = browser_page(build, work)
        write_doubled(os.path.join(out, WEB + ".png"), rows)
    return box


def pixels(path):
    with open(path, "rb") as f:
        width, height, depth, kind, lines, palette, _ = pngio.decode(f.read())
    if kind == 3:
        return width, height, [list(pngio.indices(line, width, depth)) for line in lines], palette
    return width, height, [[tuple(line[i:i + 3]) for i in range(0, width * 3, 3)] for line in lines], None


def web_differences(made, held, box, menu_size):
    """What keeps the held web page from being the one made: '' when it is close enough."""
    (w1, h1, rows1, pal1), (w2, h2, rows2, pal2) = pixels(made), pixels(held)
    if (w1, h1) != (w2, h2):
        return "its size is %d x %d, the tool makes %d x %d" % (w2, h2, w1, h1)
    colour = lambda rows, pal, x, y: pal[rows[y][x]] if pal else rows[y][x]
    left, top = box[0] * 2, box[1] * 2
    right, bottom = left + menu_size[0] * 2, top + menu_size[1] * 2
    inside = outside = 0
    for y in range(h1):
        for x in range(w1):
            if colour(rows1, pal1, x, y) != colour(rows2, pal2, x, y):
                if left <= x < right and top <= y < bottom:
                    inside += 1
                else:
                    outside += 1
    if inside:
        return "%d pixels of the menu differ" % inside
    if outside > WEB_SLACK * w1 * h1:
        return "%d pixels around the menu differ" % outside
    return ""


def check(build, held):
    with tempfile.TemporaryDirectory(prefix="dorq-pictures-check-") as made:
        box = make(build, made)
        with open(os.path.join(build, "web-menu", "menu.json"), encoding="utf-8") as f:
            table = json.load(f)
        faults = []
        names = sorted(os.listdir(made))
        if sorted(n for n in os.listdir(held) if n.endswith(".png")) != names:
            faults.append("%s holds other pictures than %s" % (held, ", ".join(names)))
        for name in names:
            mine, theirs = os.path.join(made, name), os.path.join(held, name)
            if not os.path.exists(theirs):
                continue
            if name == WEB + ".png":
                why = web_differences(mine, theirs, box, (table["width"], table["height"]))
            else:
                with open(mine, "rb") as a, open(theirs, "rb") as b:
                    why = "" if a.read() == b.read() else "not the bytes the tool makes"
            if why:
                faults.append("%s: %s" % (theirs, why))
        total = sum(os.path.getsize(os.path.join(held, n)) for n in os.listdir(held))
        if total > BUDGET:
            faults.append("the pictures take %d bytes, over the budget of %d" % (total, BUDGET))
        for fault in faults:
            print("make_pictures: " + fault, file=sys.stderr)
        if faults:
            print("make_pictures: run tools/docs/make_pictures.py %s to make them again" % build, file=sys.stderr)
            return 1
        print("make_pictures: the README's pictures are what the tool makes (%d bytes)" % total)
        return 0


def main(args):
    checking = args[:1] == ["--check"]
    args = args[1:] if checking else args
    if not 1 <= len(args) <= 2:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    build = os.path.abspath(args[0])
    out = os.path.abspath(args[1]) if len(args) == 2 else os.path.join(ROOT, "docs", "pictures")
    if checking:
        return check(build, out)
    make(build, out)
    for name in sorted(os.listdir(out)):
        print("%s %d bytes" % (os.path.join(out, name), os.path.getsize(os.path.join(out, name))))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
