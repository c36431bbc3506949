// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The programs' pages on a touch phone, upright and turned, and the site kept offline:
//   node tests/web/touch_pages_test.mjs SITE NATIVE_BUILD
// SITE is the whole built site (dist/web: the programs' pages, the menu's, the service worker);
// NATIVE_BUILD the Linux build.
//
// A touch walk is a key walk: each gesture's keys come into the trace as keys, at the moment
// the program took them. The same keys given natively at those moments (--keys Nms:CODE) give
// the same trace, line for line.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { resolve } from "node:path";
import { launch, serve } from "./browser.mjs";
import { carried, nativeTrace } from "./native_runs.mjs";
import { asPhone, LANDSCAPE, PORTRAIT } from "./phone.mjs";

const [site, nativeBuild] = process.argv.slice(2).map((p) => resolve(p));
if (!nativeBuild) throw new Error("usage: node touch_pages_test.mjs SITE NATIVE_BUILD");

let server, browser;
before(async () => {
  server = await serve(site);
  browser = await launch({ autoplay: true });
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const trace = (page) => page.evaluate(() => window.dorqOutput.join("\n") + "\n");
const keyLines = async (page) => (await trace(page)).split("\n").filter((l) => / key \d+$/.test(l));
const ended = (page) => page.waitForSelector("#end:not([hidden])");
const flipped = (page, n) => page.waitForFunction((n) => window.dorqOutput.some((l) => l.endsWith(` flip ${n}`)), {}, n);

// A phone's page of a program, its trace on, with a way to walk it by touch: each gesture
// waits for its keys to be taken (count of them), and is kept as the key walk it stands for.
// A program that names its touch map after every key (the reader) is waited for until it has
// named it after the gesture's last key, so that the next gesture meets the screen it shows.
async function openOnPhone(program, size) {
  const namesMaps = program === "reader";
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  const phone = await asPhone(page, size);
  await page.goto(server.url(`${program}.html?trace=-`));
  const walk = [];
  const gesture = async (count, act) => {
    const before = (await keyLines(page)).length;
    const maps = await page.evaluate(() => window.Module.dorq.touchMaps());
    await act();
    await page.waitForFunction((n) => window.dorqOutput.filter((l) => / key \d+$/.test(l)).length >= n, {}, before + count);
    if (namesMaps) await page.waitForFunction((n) => window.Module.dorq.touchMaps() >= n, {}, maps + count);
    const taken = (await keyLines(page)).slice(before);
    assert.equal(taken.length, count);
    // The gesture's keys came in together: natively, all at the moment the first was taken.
    const at = taken[0].split(" ")[0];
    for (const line of taken) walk.push(`${at}ms:${line.split(" ").pop()}`);
  };
  // A point of the 640 x 480 picture, on the page.
  const at = async (x, y) => {
    const r = await page.evaluate(() => window.Module.dorq.pictureRect());
    return [r.x + ((x + 0.5) * r.w) / 640, r.y + ((y + 0.5) * r.h) / 480];
  };
  return { page, errors, phone, walk, gesture, at };
}

// The page's run against the native run of the key walk it stood for.
async function assertSameAsKeys(program, run) {
  await ended(run.page);
  assert.deepEqual(run.errors, []);
  const keys = run.walk.map((k) => k.split(":").pop());
  const native = nativeTrace(nativeBuild, program, ["--keys", run.walk.join(",")]);
  assert.equal(carried(await trace(run.page), "/tmp/"), native, `the walk ${run.walk.join(",")}`);
  return keys;
}

const strip = (page, label) => page.$(`#strip button[aria-label^="${label}"]`);
async function press(run, label) {
  const b = await (await strip(run.page, label)).boundingBox();
  await run.phone.tap(b.x + b.width / 2, b.y + b.height / 2);
}

for (const [name, size] of [["upright", PORTRAIT], ["turned", LANDSCAPE]]) {
  describe(`a touch walk on a phone held ${name} (${size.width} x ${size.height})`, () => {
    test("intro: a tap is the ending key", async () => {
      const run = await openOnPhone("intro", size);
      await flipped(run.page, 120);
      await run.gesture(1, async () => run.phone.tap(...(await run.at(320, 240))));
      assert.deepEqual(await assertSameAsKeys("intro", run), ["32"]);
      await run.page.close();
    });

    test("scroller: a finger drawn up and down is the speed, the strip's music and volume, a tap the ending", async () => {
      const run = await openOnPhone("scroller", size);
      await flipped(run.page, 60);
      const [x, y] = await run.at(320, 300);
      await run.gesture(1, () => run.phone.swipe(x, y, -100));
      await run.gesture(1, () => run.phone.swipe(x, y - 100, 100));
      await run.gesture(1, () => run.phone.swipe(x, y, -100));
      // Sideways or too short: no key (the next gesture's key is the next in the trace).
      await run.phone.swipe(x, y, -20);
      await run.gesture(1, () => press(run, "Musique"));
      await run.gesture(1, () => press(run, "Volume moins"));
      await run.gesture(1, () => press(run, "Volume plus"));
      await run.gesture(1, () => run.phone.tap(x, y));
      assert.deepEqual(await assertSameAsKeys("scroller", run), ["38", "40", "38", "77", "109", "107", "32"]);
      await run.page.close();
    });

    test("reader: title, menu entry, pages by swipe and by half, back to the menu, back out", async () => {
      const run = await openOnPhone("reader", size);
      // The title has come down (its last frame, at 5716 ms of the program's clock; nothing is
      // traced after it until a key): a key leaves it.
      await run.page.waitForFunction(() => Number(window.dorqOutput.at(-1)?.split(" ")[0]) >= 5716);
      await run.gesture(1, async () => run.phone.tap(...(await run.at(320, 240))));  // the title: to the menu
      // An entry: the marker walks there (two Downs), then Enter opens it.
      await run.gesture(3, async () => run.phone.tap(...(await run.at(450, 243))));
      const [x, y] = await run.at(320, 300);
      await run.gesture(1, () => run.phone.swipe(x, y, -100));                        // next page
      await run.gesture(1, async () => run.phone.tap(...(await run.at(320, 400))));  // lower half: next
      await run.gesture(1, async () => run.phone.tap(...(await run.at(320, 100))));  // upper half: back one
      await run.gesture(1, () => run.phone.swipe(x, y - 100, 100));                  // back one more
      await run.gesture(1, () => press(run, "Retour"));                               // to the menu
      // In the menu, a tap beside the entries does nothing; the first entry is three Ups away.
      await run.phone.tap(...(await run.at(100, 300)));
      await run.gesture(3, async () => run.phone.tap(...(await run.at(450, 143))));
      await run.gesture(1, () => press(run, "Retour"));
      await run.gesture(1, () => press(run, "Retour"));                               // out of the issue
      assert.deepEqual(await assertSameAsKeys("reader", run),
        ["32", "40", "40", "13", "40", "40", "38", "38", "27", "38", "38", "13", "27", "27"]);
      await run.page.close();
    });
  });
}

describe("the page laid out for the phone", () => {
  test("upright: the picture the full width at the top, the strip under it; turned: as large as 4:3 allows, the strip beside; turning keeps the run", async () => {
    const run = await openOnPhone("scroller", PORTRAIT);
    await flipped(run.page, 30);
    const rect = () => run.page.evaluate(() => window.Module.dorq.pictureRect());
    const stripBox = async () => (await run.page.$("#strip")).boundingBox();
    // The strip comes with the first touch (a tap would end the show: a short finger, no key).
    await run.phone.swipe(100, 100, 20);
    await run.page.waitForSelector("#strip:not([hidden])");
    let r = await rect();
    assert.deepEqual([r.x, r.y, r.w, r.h], [0, 0, 390, 292.5]);
    let s = await stripBox();
    assert.deepEqual([s.x, s.y, s.width], [0, 292.5, 390]);
    await run.phone.turn(LANDSCAPE);
    await run.page.waitForFunction(() => window.Module.dorq.pictureRect().h === 390);
    r = await rect();
    s = await stripBox();
    assert.deepEqual([r.w, r.h, r.y], [520, 390, 0]);
    assert.ok(r.x >= 0 && r.x + r.w <= s.x, `the picture ${JSON.stringify(r)} beside the strip at ${s.x}`);
    assert.deepEqual([s.y, s.height, s.x + s.width], [0, 390, 844]);
    // The same run, going on: no second start, its frames counting on.
    const flips = (await trace(run.page)).match(/ flip \d+\n/g).length;
    await flipped(run.page, flips + 30);
    assert.equal((await trace(run.page)).match(/ key /g), null);
    // The strip's buttons are buttons, named, reached by Tab.
    const names = await run.page.$$eval("#strip button", (bs) => bs.map((b) => b.getAttribute("aria-label")));
    assert.deepEqual(names, ["Musique (M)", "Volume moins", "Volume plus", "Retour (Échap)", "Plein écran"]);
    await run.page.keyboard.press("Tab");
    assert.equal(await run.page.evaluate(() => document.activeElement.closest("#strip") !== null), true);
    await press(run, "Plein écran");
    await run.page.waitForFunction(() => document.fullscreenElement === document.documentElement);
    assert.deepEqual(run.errors, []);
    await run.page.close();
  });
});

describe("out of sight", () => {
  test("a hidden page stands still, then goes on from the same frame: the trace of the run without the hide", async () => {
    // The scroller: a frame every tick, so that a hidden page's frames would show.
    const keys = "f120:up,f240:up,f360:kp_minus";
    const page = await browser.newPage();
    await page.goto(server.url(`scroller.html?keys=${keys}&until=f480&trace=-`));
    await flipped(page, 200);
    // Another tab in front hides this one.
    const other = await browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.hidden);
    const at = await page.evaluate(() => window.Module.dorq.presented());
    // A second of the page's own time: out of sight, not one frame more.
    await page.evaluate(() => new Promise((r) => setTimeout(r, 1000)));
    assert.ok((await page.evaluate(() => window.Module.dorq.presented())) <= at + 1, "frames went on while hidden");
    await page.waitForFunction(() => window.Module.dorq.soundState() === "suspended");
    await page.bringToFront();
    await other.close();
    await ended(page);
    assert.equal(carried(await trace(page), "/tmp/"), nativeTrace(nativeBuild, "scroller", ["--keys", keys, "--until", "f480"]));
    await page.close();
  });
});

describe("offline and installable", () => {
  test("after one visit every page opens and runs with the server gone; the manifest passes Chromium's check", async () => {
    const offline = await serve(site);
    const page = await browser.newPage();
    await page.goto(offline.url("index.html"));
    await page.waitForSelector("body[data-ready]");
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    const cdp = await page.target().createCDPSession();
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
    const manifest = await page.evaluate(() => fetch("manifest.webmanifest").then((r) => r.json()));
    assert.equal(manifest.theme_color, "#008080");
    await offline.close();
    for (const address of ["index.html", "intro.html?trace=-", "scroller.html?trace=-", "reader.html?trace=-"]) {
      await page.goto(offline.url(address));
      if (address === "index.html") await page.waitForSelector("body[data-ready]");
      else await flipped(page, 1);
    }
    await page.close();
  });
});
