// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Every page of the site hands it to its service worker (sw.js), which keeps the whole site
// for reading without a network once a page has loaded. Browsers offer it only to secure
// pages (https, or 127.0.0.1).
if ("serviceWorker" in navigator && window.isSecureContext) {
  window.addEventListener("load", () => {
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("no offline copy: " + e));
  });
}
