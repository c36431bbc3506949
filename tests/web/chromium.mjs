// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Web pages in Debian's Chromium, headless, driven through the DevTools protocol
// (puppeteer-core; no browser is downloaded).
//
//   import { serve, launch } from "./chromium.mjs";
//   const server = await serve(folder);        // a static server on 127.0.0.1 for folder
//   server.url("sub/index.html")               // -> "http://127.0.0.1:PORT/sub/index.html"
//   const browser = await launch();            // Chromium with a fresh profile (puppeteer Browser)
//   const page = await browser.newPage();      // then puppeteer's API: page.goto, page.mouse ...
//   await browser.close();                     // the browser, and its profile folder, go
//   await server.close();
//
// Every wait of the web tests ends on its event; LIMIT (ms) is how long it may take on a loaded
// machine before it counts as never. Pages from launch() wait that long by default.
//
// launch({ width, height, args }) sets the window's size (1024 x 768 by default; device scale
// factor 1, so a CSS pixel is a screen pixel) and adds Chromium flags. CHROMIUM names another
// browser than /usr/bin/chromium.
import { createServer } from "node:http";
import { mkdtempSync, rmSync } from "node:fs";
import { readFile, stat } from "node:fs/promises";
import { tmpdir } from "node:os";
import { extname, join, normalize, sep } from "node:path";
import puppeteer from "puppeteer-core";

export const LIMIT = 120_000;

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".png": "image/png",
  ".wasm": "application/wasm",
  ".woff2": "font/woff2",
  ".txt": "text/plain; charset=utf-8",
};

// Serves the files under root, read-only, on 127.0.0.1 at a free port; "/dir/" serves
// dir/index.html. Nothing outside root is served.
export async function serve(root) {
  const server = createServer(async (request, response) => {
    try {
      let path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
      if (path.endsWith("/")) path += "index.html";
      const file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root.endsWith(sep) ? root : root + sep)) throw new Error("outside");
      if (!(await stat(file)).isFile()) throw new Error("not a file");
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": TYPES[extname(file)] ?? "application/octet-stream" });
      response.end(body);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain" });
      response.end("not found");
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  return {
    url: (path = "") => `http://127.0.0.1:${port}/${path}`,
    close: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(resolve);
    }),
  };
}

// Starts headless Chromium with a profile of its own, deleted again by browser.close().
export async function launch({ width = 1024, height = 768, args = [] } = {}) {
  const profile = mkdtempSync(join(tmpdir(), "dorq-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    defaultViewport: { width, height, deviceScaleFactor: 1 },
    args: [
      "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`,
      "--force-color-profile=srgb", `--window-size=${width},${height}`, ...args,
    ],
  });
  const newPage = browser.newPage.bind(browser);
  browser.newPage = async () => {
    const page = await newPage();
    page.setDefaultTimeout(LIMIT);
    return page;
  };
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try {
      await close();
    } finally {
      rmSync(profile, { recursive: true, force: true });
    }
  };
  return browser;
}
