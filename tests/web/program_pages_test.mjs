// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The programs' own pages in Chromium, held against the Linux build:
//   node tests/web/program_pages_test.mjs SITE NATIVE_BUILD
// SITE holds intro.html, scroller.html, reader.html and their files; NATIVE_BUILD the Linux
// build whose programs, run headless with the same options, say what the page must show.
//
// A key walk given in the page's address lands on the same frames as on the desktop (the
// clock counts presented frames in both), so the page's trace and its last picture equal the
// native run's, line for line and pixel for pixel, with the browser's own time left out.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { launch, serve } from "./chromium.mjs";
import { carried, inNativeRun } from "./native_runs.mjs";
import { decodePng } from "./png.mjs";

const [site, nativeBuild] = process.argv.slice(2).map((p) => resolve(p));
if (!nativeBuild) throw new Error("usage: node program_pages_test.mjs SITE NATIVE_BUILD");

// The Linux program run headless: its trace and its last presented frame, as RGB rows.
function nativeRun(program, options) {
  return inNativeRun(nativeBuild, program, options, (work, run) => {
    let done = run();
    assert.equal(done.status, 0, done.stderr.toString());
    const trace = readFileSync(join(work, "trace.txt"), "utf8");
    const last = Math.max(...[...trace.matchAll(/ flip (\d+)$/gm)].map((m) => Number(m[1])));
    done = run(["--dump", "frames", "--dump-frames", `${last}-${last}`]);
    assert.equal(done.status, 0, done.stderr.toString());
    const [file] = readdirSync(join(work, "frames"));
    return { trace: carried(trace, work + "/"), last, frame: decodePng(readFileSync(join(work, "frames", file))) };
  });
}

let server, browser, quiet;
before(async () => {
  server = await serve(site);
  browser = await launch({ width: 1280, height: 960, args: ["--autoplay-policy=no-user-gesture-required"] });
  quiet = await launch({ width: 1280, height: 960 });  // the browser's own rule: sound after a click
});
after(async () => {
  await browser?.close();
  await quiet?.close();
  await server?.close();
});

async function open(address, on = browser) {
  const page = await on.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(server.url(address));
  return { page, errors };
}

const ended = (page) => page.waitForSelector("#end:not([hidden])");
const pageTrace = (page) => page.evaluate(() => window.dorqOutput.join("\n") + "\n");

// Key walks into each show, as keys=...&until=... in the address and as options natively,
// closed in the middle of it, so that the last picture is a full one. (The whole shows, to
// their endings, are compared under node.)
const WALKS = {
  intro: { keys: "f200:m,f260:m", until: "f400" },
  scroller: { keys: "f120:up,f180:up,f240:kp_minus", until: "f360" },
  // The reader stands still on its title until a key: its walk is timed in ms of its clock.
  reader: { keys: "1000ms:down,2000ms:enter,4000ms:down", until: "6000ms" },
};

// Most of the picture lit: a comparison with a black frame would prove nothing.
function lit(frame) {
  let n = 0;
  for (let y = 0; y < 480; y += 4)
    for (let x = 0; x < 640; x += 4) if (frame.rgb(x, y).some((c) => c > 0)) ++n;
  return n / (160 * 120);
}

describe("a key walk in the address", () => {
  for (const [program, walk] of Object.entries(WALKS)) {
    test(`${program}: the page's trace and last picture are the Linux build's`, async () => {
      const native = nativeRun(program, ["--keys", walk.keys, "--until", walk.until]);
      assert.ok(lit(native.frame) > 0.25, `frame ${native.last} is mostly black`);
      const { page, errors } = await open(`${program}.html?keys=${walk.keys}&until=${walk.until}&trace=-`);
      await ended(page);
      assert.deepEqual(errors, []);
      assert.equal(carried(await pageTrace(page), "/tmp/"), native.trace);
      const rgba = await page.evaluate(() => Array.from(window.Module.dorq.frame()));
      let differ = 0;
      for (let y = 0; y < 480; ++y)
        for (let x = 0; x < 640; ++x) {
          const [r, g, b] = native.frame.rgb(x, y);
          const at = 4 * (y * 640 + x);
          if (rgba[at] !== r || rgba[at + 1] !== g || rgba[at + 2] !== b) ++differ;
        }
      assert.equal(differ, 0, `${differ} pixels of frame ${native.last} differ`);
      // On the screen: 1280 x 960 is twice the picture, each pixel a 2 x 2 square (seen without
      // the end's veil).
      assert.match(await page.$eval("#end-title", (e) => e.textContent), /Fin/);
      await page.$eval("#end", (e) => { e.hidden = true; });
      const shot = decodePng(await page.screenshot({ type: "png" }));
      let off = 0;
      for (let y = 0; y < 480; y += 3)
        for (let x = 0; x < 640; x += 3)
          for (const [dx, dy] of [[0, 0], [1, 1]])
            if (shot.rgb(2 * x + dx, 2 * y + dy).some((c, i) => c !== native.frame.rgb(x, y)[i])) ++off;
      assert.equal(off, 0, `${off} screen pixels differ from frame ${native.last}, enlarged`);
      await page.close();
    });
  }
});

describe("real keys", () => {
  test("keys typed on the page reach the program, as the desktop's codes", async () => {
    const { page, errors } = await open("scroller.html?trace=-");
    await page.waitForFunction(() => window.dorqOutput.some((l) => / flip 30$/.test(l)));
    await page.keyboard.press("ArrowUp");
    await page.keyboard.press("NumpadAdd");
    await page.keyboard.press("KeyM");
    await page.waitForFunction(() => window.dorqOutput.some((l) => / key 77$/.test(l)));
    const keys = (await pageTrace(page)).split("\n").filter((l) => / key \d+$/.test(l)).map((l) => l.split(" ").pop());
    assert.deepEqual(keys, ["38", "107", "77"]);
    // Alt+Enter is the page's: full screen, and no key. Alt alone is a key, given on its
    // release: "any other key", the ending.
    await page.keyboard.down("AltLeft");
    await page.keyboard.press("Enter");
    await page.keyboard.up("AltLeft");
    await page.waitForFunction(() => document.fullscreenElement?.id === "stage");
    await page.keyboard.press("AltLeft");
    await ended(page);
    const all = (await pageTrace(page)).split("\n").filter((l) => / key \d+$/.test(l)).map((l) => l.split(" ").pop());
    assert.deepEqual(all, ["38", "107", "77", "18"]);
    assert.deepEqual(errors, []);
    await page.close();
  });
});

describe("the page's manners", () => {
  test("where the browser wants a gesture, a click starts the program and its sound", async () => {
    const { page } = await open("intro.html?trace=-&until=f120", quiet);
    await page.waitForSelector("#start:not([hidden])");
    assert.deepEqual(await page.evaluate(() => window.dorqOutput), []);  // nothing runs before the click
    await page.click("#start button");
    await page.waitForFunction(() => window.dorqOutput.some((l) => / flip 60$/.test(l)));
    assert.equal(await page.evaluate(() => window.Module.dorq.soundState()), "running");
    await ended(page);
    await page.close();
  });

  test("a message box is said in the page, and the program waits for it", async () => {
    const native = spawnSync(join(nativeBuild, "intro", "intro"), ["--headless", "--no-sound", "--until", "f10"]);
    const said = native.stderr.toString().trim().split("\n")[0];  // "CAPTION: TEXT"
    const { page } = await open("intro.html?no-sound&until=f10&trace=-");
    await page.waitForSelector("#box:not([hidden])");
    const shown = await page.evaluate(() =>
      `${document.getElementById("box-caption").textContent}: ${document.getElementById("box-text").textContent}`);
    assert.equal(shown, said);
    await page.click("#box button");
    await ended(page);
    assert.equal(await page.$eval("#end-text", (e) => e.textContent), "code de sortie " + native.status);
    await page.close();
  });

  test("a bad option is said at the end, as the program's message", async () => {
    const native = spawnSync(join(nativeBuild, "reader", "reader"), ["--until", "sometime"]);
    const { page } = await open("reader.html?until=sometime");
    await ended(page);
    const text = await page.$eval("#end-text", (e) => e.textContent);
    assert.equal(native.status, 2);
    assert.equal(text.split("\n")[0], native.stderr.toString().split("\n")[0]);
    await page.close();
  });
});
