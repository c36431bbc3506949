# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Write the issue's three modules: python3 tools/music/make_music.py [output root]."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import intro_song      # noqa: E402
import reader_song     # noqa: E402
import scroller_song   # noqa: E402

TARGETS = [
    ("assets/intro/music.mod", intro_song),
    ("assets/scroller/music.xm", scroller_song),
    ("assets/reader/music.xm", reader_song),
]


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    only = argv[2:]
    for path, song in TARGETS:
        if only and not any(o in path for o in only):
            continue
        data = song.make()
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)
        print("%-26s %7d bytes" % (path, len(data)))


if __name__ == "__main__":
    main(sys.argv)
