# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""The build folder's own install records, which any `cmake --install` from it rewrites (a
staged one too): a test that installs keeps them aside and puts them back as they were, so
that an install the user made from that build can still be taken away."""
import contextlib
import os

RECORDS = ("install_manifest.txt", "install_folders.txt")


@contextlib.contextmanager
def kept_install_records(build):
    kept = {}
    for name in RECORDS:
        path = os.path.join(build, name)
        if os.path.exists(path):
            with open(path, "rb") as f:
                kept[name] = f.read()
    try:
        yield
    finally:
        for name in RECORDS:
            path = os.path.join(build, name)
            if name in kept:
                with open(path, "wb") as f:
                    f.write(kept[name])
            elif os.path.exists(path):
                os.remove(path)
