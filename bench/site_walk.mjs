// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// What a reader fetches walking the web edition: the intro, the menu, the reader, the scroller,
// one after the other in one browser (Debian's Chromium, headless, its cache on), from the
// static server `scripts/run web` uses. For each page: the bytes fetched over the network, the
// fetches, and for a program's page the time from navigation to its first trace line (the
// program started). Then the site's size as served and gzip-compressed.
//
// usage: node bench/site_walk.mjs [SITE]     (dist/web by default; needs tests/web's npm ci)
import { spawn } from "node:child_process";
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { freePort, launch, LIMIT } from "../tests/web/browser.mjs";

const site = resolve(process.argv[2] ?? "dist/web");
const WALK = ["intro.html?trace=-", "index.html", "reader.html?trace=-", "scroller.html?trace=-"];

// python3's http.server, as scripts/run web starts it; ready when it says it serves.
async function serve(port) {
  const server = spawn("python3", ["-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", site, String(port)],
    { stdio: ["ignore", "pipe", "ignore"] });
  await new Promise((ready, fail) => {
    const timer = setTimeout(() => fail(new Error("the server did not start")), LIMIT);
    server.stdout.on("data", (text) => {
      if (String(text).includes("Serving HTTP")) {
        clearTimeout(timer);
        ready();
      }
    });
    server.on("exit", () => fail(new Error("the server ended")));
  });
  return server;
}

function siteSize() {
  let raw = 0, packed = 0;
  for (const name of readdirSync(site)) {
    const file = join(site, name);
    if (!statSync(file).isFile()) continue;
    const bytes = readFileSync(file);
    raw += bytes.length;
    packed += gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, packed };
}

const port = await freePort();
const server = await serve(port);
const browser = await launch({ width: 1280, height: 960, autoplay: true });
try {
  const page = await browser.newPage();
  // The moment of the first line a program prints, on the page's own clock.
  await page.evaluateOnNewDocument(() => {
    const log = console.log;
    console.log = (...words) => {
      if (window.dorqFirstLine === undefined) window.dorqFirstLine = performance.now();
      log(...words);
    };
  });
  const client = await page.target().createCDPSession();
  await client.send("Network.enable");
  let fetched = 0, fetches = 0, cached = 0;
  client.on("Network.loadingFinished", (e) => (fetched += e.encodedDataLength));
  client.on("Network.responseReceived", (e) => {
    if (e.response.fromDiskCache || e.response.fromPrefetchCache || e.response.status === 304) cached++;
    else fetches++;
  });
  console.log("page                   fetched KB   fetches (from cache)   program started after");
  for (const path of WALK) {
    fetched = fetches = cached = 0;
    await page.goto(`http://127.0.0.1:${port}/${path}`, { waitUntil: "load" });
    let started = "";
    if (path !== "index.html") {
      await page.waitForFunction(() => window.dorqFirstLine !== undefined, { timeout: LIMIT });
      started = (await page.evaluate(() => window.dorqFirstLine)).toFixed(0) + " ms";
    }
    await page.waitForNetworkIdle({ idleTime: 500, timeout: LIMIT });
    console.log(`${path.padEnd(22)} ${(fetched / 1024).toFixed(0).padStart(10)}   ${String(fetches).padStart(7)} (${cached})`.padEnd(58) + started);
  }
  const size = siteSize();
  console.log(`the site: ${(size.raw / 1e6).toFixed(2)} MB, ${(size.packed / 1e6).toFixed(2)} MB gzip -9 (file by file)`);
} finally {
  await browser.close();
  server.kill();
}
