#!/usr/bin/env python3

# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Writes the service worker of a built web site: the site's files as they are in the folder,
and a cache named by the release's version (the project's, in CMakeLists.txt) and a hash of
every file's name and bytes.

    python3 tools/web/offline_site.py SITE

Writes SITE/sw.js from service_worker.js beside this script."""
import hashlib
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
WORKER = "sw.js"


def site_files(site):
    """Every file under site but the worker itself, as relative URLs, in a stable order."""
    files = []
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if path != WORKER:
                files.append(path)
    return sorted(files)


def content_hash(site, files):
    digest = hashlib.sha256()
    for path in files:
        digest.update(path.encode() + b"\0")
        with open(os.path.join(site, path), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    return digest.hexdigest()[:16]


def release_version():
    with open(os.path.join(HERE, "..", "..", "CMakeLists.txt"), encoding="utf-8") as f:
        return re.search(r"^project\(\S+ VERSION ([0-9.]+)", f.read(), re.M).group(1)


def main():
    site = sys.argv[1]
    version = release_version()
    files = site_files(site)
    with open(os.path.join(HERE, "service_worker.js"), encoding="utf-8") as f:
        template = f.read()
    cache = "zirkola-dorq-%s-%s" % (version, content_hash(site, files))
    # The page's own folder is index.html, as a server gives it.
    text = template.replace("@CACHE@", cache).replace("@FILES@", json.dumps(["./"] + files, indent=2))
    with open(os.path.join(site, WORKER), "w", encoding="utf-8") as f:
        f.write(text)
    print("offline_site: %s, %d files" % (cache, len(files)))


if __name__ == "__main__":
    main()
