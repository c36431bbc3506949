// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The site kept for reading offline: every file of this release, fetched whole into a cache
// named by the release's version and content when the worker is installed, and served from it
// first. A new release's worker fills a cache of its own and waits until no page of the old
// one is open; once it takes over, the old cache goes: a page never mixes two releases.
// Written by tools/web/offline_site.py, with the site's files as built.
"use strict";

const CACHE = "@CACHE@";
const FILES = @FILES@;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys().then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n)))),
  );
});

// A page's address carries the program's options (intro.html?keys=...): the file is the same.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((kept) => kept || fetch(event.request)),
  );
});
