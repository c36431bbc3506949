// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The menu's web page in a browser engine (DORQ_ENGINE, see browser.mjs), driven by real pointer
// and key events:
//   DORQ_ENGINE=webkit node tests/web/menu_page_test.mjs SITE EXPECT ABOUT_TXT
// SITE is the assembled page, EXPECT the pictures the desktop window shows in each light state
// (state-N.png, from the launcher's own composition), ABOUT_TXT the About page as stored.
// The page is served from a sub-folder, with stand-ins for the programs' pages.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { ENGINE, LIMIT, launch, serve, shot } from "./browser.mjs";
import { asPhone, PORTRAIT } from "./phone.mjs";
import { decodePng } from "./png.mjs";

const [site, expectDir, aboutTxt] = process.argv.slice(2);
if (!aboutTxt) throw new Error("usage: node menu_page_test.mjs SITE EXPECT ABOUT_TXT");
const table = JSON.parse(readFileSync(join(site, "menu.json"), "utf8"));
const expected = table.states.map((_, i) => decodePng(readFileSync(join(expectDir, `state-${i}.png`))));
const WIDTH = 1600, HEIGHT = 1000;

// The state with item i (0..3) alone lit; -1 for all out.
function stateLit(i) {
  const s = table.states.findIndex((state) => state.lights.every((on, k) => on === (k === i)));
  assert.ok(s >= 0, `no state with light ${i}`);
  return s;
}
const DARK = stateLit(-1);
// A point inside each item's hot area, in the form's pixels: scroller, reader, About, quit.
const ITEMS = [[37, 129], [109, 128], [184, 130], [258, 125]];
const BARE_SKIN = [150, 30];
const STRIP_ABOVE = [150, 90];

const inOutline = (x, y) => table.outline.some(([l, t, r, b]) => x >= l && x < r && y >= t && y < b);

let root, server, browser;
before(async () => {
  root = mkdtempSync(join(tmpdir(), "dorq-web-menu-"));
  cpSync(site, join(root, "issue"), { recursive: true });
  for (const program of ["scroller", "reader", "intro"]) {
    const page = join(root, "issue", `${program}.html`);
    if (!existsSync(page)) writeFileSync(page, `<!doctype html><title>${program}</title><p>${program}</p>`);
  }
  server = await serve(root);
  browser = await launch({ width: WIDTH, height: HEIGHT });
});
after(async () => {
  await browser?.close();
  await server?.close();
  rmSync(root, { recursive: true, force: true });
});

async function openMenu() {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(server.url("issue/index.html"));
  await page.waitForSelector("body[data-ready]");
  const menu = {
    page,
    errors,
    async box() {
      return page.$eval("#menu", (e) => {
        const r = e.getBoundingClientRect();
        return { left: r.left, top: r.top };
      });
    },
    // Real pointer events at a point of the form.
    async move([x, y], steps = 1) {
      const b = await this.box();
      await page.mouse.move(b.left + x, b.top + y, { steps });
    },
    async click(point, options) {
      const b = await this.box();
      await page.mouse.click(b.left + point[0], b.top + point[1], options);
    },
    // Two clicks 80 ms apart, the second counted as a double click.
    async doubleClick([x, y]) {
      const b = await this.box();
      await page.mouse.move(b.left + x, b.top + y);
      for (const clickCount of [1, 2]) {
        await page.mouse.down({ clickCount });
        await page.mouse.up({ clickCount });
        await new Promise((r) => setTimeout(r, 80));
      }
    },
    // The form's 301 x 238 pixels as the screen shows them.
    async shot() {
      const b = await this.box();
      return shot(page, { x: b.left, y: b.top, width: table.width, height: table.height });
    },
  };
  return menu;
}

async function background(page) {
  const colour = await page.$eval("body", (e) => getComputedStyle(e).backgroundColor);
  return colour.match(/\d+/g).slice(0, 3).map(Number);
}

// The screen inside the outline is the desktop's picture of state s, pixel for pixel, and the
// page's background outside it.
async function assertShows(menu, s, why) {
  const shot = await menu.shot();
  const page = await background(menu.page);
  const wrong = [];
  for (let y = 0; y < table.height && wrong.length < 5; ++y) {
    for (let x = 0; x < table.width && wrong.length < 5; ++x) {
      const want = inOutline(x, y) ? expected[s].rgb(x, y) : page;
      const got = shot.rgb(x, y);
      if (got.some((v, i) => v !== want[i])) wrong.push(`(${x},${y}) ${got} not ${want}`);
    }
  }
  assert.deepEqual(wrong, [], `${why}: the menu is not the picture of state ${s} (lights ${table.states[s].lights})`);
}

// The pages opened from the menu since the watch began.
async function watchNewPages(menuPage) {
  const before = new Set(await browser.pages());
  const opened = async () => (await browser.pages()).filter((p) => !before.has(p));
  const until = async (done) => {
    const deadline = Date.now() + LIMIT;
    while (!(await done()) && Date.now() < deadline) await new Promise((r) => setTimeout(r, 50));
  };
  return {
    // The pages the menu opened, once it has opened count of them: a round trip to the menu's
    // page first, so that every page its handlers opened is known to the browser by then.
    async settle(count) {
      await menuPage.evaluate(() => 0);
      await until(async () => (await opened()).length >= count);
      const pages = await opened();
      for (const p of pages) await until(async () => (await p.url()) !== "about:blank");
      return { count: pages.length, urls: await Promise.all(pages.map((p) => p.url())) };
    },
  };
}

async function closeOtherPages(keep) {
  for (const p of await browser.pages()) if (p !== keep) await p.close();
}

describe("the menu's picture", () => {
  test("cut to its outline, each item lit pixel for pixel as on the desktop", async () => {
    const menu = await openMenu();
    await assertShows(menu, DARK, "at the start");
    for (let i = 0; i < 4; ++i) {
      await menu.move(ITEMS[i]);
      await assertShows(menu, stateLit(i), `over item ${i + 1}`);
    }
    await menu.move(STRIP_ABOVE);
    await assertShows(menu, DARK, "over the strip above the items");
    assert.deepEqual(menu.errors, []);
    await menu.page.close();
  });

  // Moves in a row, then the lights expected (-1: all out), as the hot areas stack.
  const cases = [
    ["an item lights alone", [ITEMS[0], ITEMS[1]], 1],
    ["a strip puts the light out", [ITEMS[2], STRIP_ABOVE], -1],
    ["the strip below puts the light out", [ITEMS[3], [150, 160]], -1],
    ["a gap takes columns 67 to 69 of the first item", [ITEMS[0], [68, 120]], -1],
    ["the first item takes row 150 of the strip below", [ITEMS[1], [30, 150]], 0],
    ["the quit item takes rows 103 and 104 of the strip above", [[250, 103]], 3],
    ["the bare column between the reader and its gap changes nothing", [ITEMS[1], [141, 120]], 1],
    ["the bare column before the quit item changes nothing", [ITEMS[2], [226, 120]], 2],
    ["bare skin keeps the light", [ITEMS[0], BARE_SKIN], 0],
    ["leaving the menu keeps the light", [ITEMS[1], [150, -40]], 1],
    ["the quit picture's columns past its hot area keep it lit", [ITEMS[3], [290, 120]], 3],
  ];
  test("what each move lights", async () => {
    const menu = await openMenu();
    for (const [why, moves, lit] of cases) {
      await menu.move(STRIP_ABOVE);
      for (const point of moves) await menu.move(point);
      await assertShows(menu, stateLit(lit), why);
    }
    await menu.page.close();
  });

  test("outside the outline the pointer reaches the page", async () => {
    const menu = await openMenu();
    await menu.page.evaluate(() => {
      window.hits = [];
      document.addEventListener("mousedown", (e) => window.hits.push(e.target.id || e.target.tagName));
    });
    // Just left of row 120's span (4 to 296), just above the top row (15), and inside both.
    await menu.click([3, 120]);
    await menu.click([150, 14]);
    await menu.click([4, 120]);
    await menu.click([150, 15]);
    assert.deepEqual(await menu.page.evaluate(() => window.hits), ["BODY", "BODY", "IMG", "IMG"]);
    await menu.page.close();
  });
});

describe("clicks", () => {
  test("each click opens one more tab of its program, from the page's folder", async () => {
    const menu = await openMenu();
    for (const [item, program] of [[0, "scroller"], [1, "reader"]]) {
      const watch = await watchNewPages(menu.page);
      await menu.click(ITEMS[item]);
      await menu.click(ITEMS[item]);
      await menu.doubleClick(ITEMS[item]); // a double click is two clicks
      const opened = await watch.settle(4);
      assert.equal(opened.count, 4, `${program}: tabs opened`);
      for (const url of opened.urls) assert.equal(url, server.url(`issue/${program}.html`));
      await closeOtherPages(menu.page);
      await menu.page.bringToFront();
    }
    await assertShows(menu, stateLit(1), "the menu stays as it was");
    await menu.page.close();
  });

  test("a click is a press and a release on the same item", async () => {
    const menu = await openMenu();
    const b = await menu.box();
    const at = ([x, y]) => [b.left + x, b.top + y];
    let watch = await watchNewPages(menu.page);
    // Pressed on the scroller, released over the reader: nothing, and the pressed item keeps
    // the pointer while held.
    await menu.page.mouse.move(...at(ITEMS[0]));
    await menu.page.mouse.down();
    await menu.page.mouse.move(...at(ITEMS[1]), { steps: 3 });
    await assertShows(menu, stateLit(0), "the held item takes the moves");
    await menu.page.mouse.up();
    assert.equal((await watch.settle(0)).count, 0, "released over another item");
    // Pressed, taken away and brought back before the release: a click.
    watch = await watchNewPages(menu.page);
    await menu.page.mouse.move(...at(ITEMS[1]));
    await menu.page.mouse.down();
    await menu.page.mouse.move(...at([150, -50]), { steps: 3 });
    await menu.page.mouse.move(...at(ITEMS[1]), { steps: 3 });
    await menu.page.mouse.up();
    const opened = await watch.settle(1);
    assert.deepEqual(opened.urls, [server.url("issue/reader.html")]);
    await closeOtherPages(menu.page);
    await menu.page.close();
  });

  test("quit closes the issue, with a way back; the quit picture's own columns quit too", async () => {
    for (const route of [[ITEMS[3]], [ITEMS[3], [290, 120]]]) {
      const menu = await openMenu();
      for (const point of route) await menu.move(point);
      await menu.click(route.at(-1));
      assert.equal(await menu.page.$eval("#menu", (e) => e.hidden), true, "the menu is gone");
      const notice = await menu.page.$eval("#closed", (e) => (e.hidden ? "" : e.textContent.trim()));
      assert.match(notice, /closed/);
      await Promise.all([menu.page.waitForNavigation(), menu.page.click("#closed a")]);
      await menu.page.waitForSelector("body[data-ready]");
      await assertShows(menu, DARK, "opened again");
      await menu.page.close();
    }
  });

  test("a press on bare skin outside any hot area does not quit", async () => {
    const menu = await openMenu();
    await menu.click([290, 120]); // the quit picture is hidden: bare skin
    assert.equal(await menu.page.$eval("#menu", (e) => e.hidden), false);
    await menu.page.close();
  });
});

describe("dragging", () => {
  // The menu follows pointer events, the mouse's and a finger's alike; WebKitGTK's WebDriver
  // moves its pointer without them, as with the About window below.
  const dragsMenu = { todo: ENGINE === "webkit" && "WebKitGTK: the menu's drags do not follow WebDriver's pointer" };
  test("bare skin drags the menu by the pointer's distance, with any button", dragsMenu, async () => {
    const menu = await openMenu();
    const start = await menu.box();
    const p = menu.page;
    await p.mouse.move(start.left + BARE_SKIN[0], start.top + BARE_SKIN[1]);
    await p.mouse.down();
    await p.mouse.move(start.left + BARE_SKIN[0] + 137, start.top + BARE_SKIN[1] - 53, { steps: 6 });
    await p.mouse.up();
    assert.deepEqual(await menu.box(), { left: start.left + 137, top: start.top - 53 });
    await assertShows(menu, DARK, "moved whole");
    // The right button, from the bare column between two items, back down.
    const mid = await menu.box();
    await p.mouse.move(mid.left + 141, mid.top + 120);
    await p.mouse.down({ button: "right" });
    await p.mouse.move(mid.left + 141 - 20, mid.top + 120 + 90, { steps: 4 });
    await p.mouse.up({ button: "right" });
    assert.deepEqual(await menu.box(), { left: mid.left - 20, top: mid.top + 90 });
    // A strip is a hot area: no drag.
    await menu.move(STRIP_ABOVE);
    await p.mouse.down();
    await p.mouse.move(mid.left, mid.top, { steps: 4 });
    await p.mouse.up();
    assert.deepEqual(await menu.box(), { left: mid.left - 20, top: mid.top + 90 });
    await p.close();
  });
});

// The About page as stored, in Unicode: code page 437 read by Python's own codec.
function aboutInUnicode() {
  const run = spawnSync("/usr/bin/python3", ["-c",
    "import sys; sys.stdout.buffer.write(open(sys.argv[1], 'rb').read().decode('cp437').encode('utf-8'))", aboutTxt]);
  assert.equal(run.status, 0, String(run.stderr));
  return run.stdout.toString("utf8");
}

async function aboutWindow(page) {
  return page.$eval("#about", (e) => {
    const text = e.querySelector("textarea");
    return {
      shown: getComputedStyle(e).visibility === "visible",
      left: e.offsetLeft, top: e.offsetTop, width: e.offsetWidth, height: e.offsetHeight,
      z: Number(e.style.zIndex), windows: document.querySelectorAll(".window").length,
      scrollTop: text.scrollTop, scrollHeight: text.scrollHeight,
      selection: [text.selectionStart, text.selectionEnd],
    };
  });
}

describe("the About window", () => {
  // In WebKitGTK driven through WebDriver, the window's title bar and size grip (pointer events,
  // the pointer captured on the press) have not followed the driven pointer, while the menu's
  // drag (mouse events) and a page of pointer capture alone do: not understood yet, so these
  // two run there as known failures, reported, and fail the run in the other engines.
  const dragsAbout = { todo: ENGINE === "webkit" && "WebKitGTK: the About window's drags do not follow WebDriver's pointer" };
  test("centred the first time, raised again by its item, closed and shown as it was left", dragsAbout, async () => {
    const menu = await openMenu();
    const p = menu.page;
    // The menu out of the window's way first.
    const m = await menu.box();
    await p.mouse.move(m.left + BARE_SKIN[0], m.top + BARE_SKIN[1]);
    await p.mouse.down();
    await p.mouse.move(m.left + BARE_SKIN[0] + 560, m.top + BARE_SKIN[1] + 300, { steps: 5 });
    await p.mouse.up();

    await menu.click(ITEMS[2]);
    let about = await aboutWindow(p);
    assert.equal(about.shown, true);
    assert.deepEqual([about.left, about.top, about.width, about.height],
      [Math.floor((WIDTH - 767) / 2), Math.floor((HEIGHT - 560) / 2), 767, 560]);

    // Moved by its title bar; the menu brought to the front by a press on it; the item
    // raises the one window again.
    await p.mouse.move(about.left + 200, about.top + 12);
    await p.mouse.down();
    await p.mouse.move(about.left + 200 - 150, about.top + 12 - 100, { steps: 4 });
    await p.mouse.up();
    await menu.click(BARE_SKIN);
    const menuZ = () => p.$eval("#menu", (e) => Number(e.style.zIndex));
    assert.ok((await menuZ()) > (await aboutWindow(p)).z, "the pressed menu comes to the front");
    await menu.click(ITEMS[2]);
    about = await aboutWindow(p);
    assert.ok(about.z > (await menuZ()), "the About window comes to the front");
    assert.equal(about.windows, 1);
    const placed = [Math.floor((WIDTH - 767) / 2) - 150, Math.floor((HEIGHT - 560) / 2) - 100];
    assert.deepEqual([about.left, about.top], placed);

    // Scrolled and a selection made, closed, shown again: all as it was.
    await p.$eval("#about textarea", (t) => {
      t.scrollTop = 400;
      t.setSelectionRange(1000, 1100);
    });
    await p.click("#about .close");
    assert.equal((await aboutWindow(p)).shown, false);
    await menu.click(ITEMS[2]);
    about = await aboutWindow(p);
    assert.equal(about.shown, true);
    assert.deepEqual([about.left, about.top, about.scrollTop, about.selection], [...placed, 400, [1000, 1100]]);

    // Minimised to its title bar and back, the same.
    await p.click("#about .minimise");
    assert.ok((await aboutWindow(p)).height < 40);
    await p.click("#about .minimise");
    about = await aboutWindow(p);
    assert.deepEqual([about.height, about.scrollTop], [560, 400]);
    await p.close();
  });

  test("the text art in our face, read-only, never wrapped, copied as Unicode", dragsAbout, async () => {
    const menu = await openMenu();
    const p = menu.page;
    // The clipboard read back without asking: Chromium by a permission given to the page,
    // Firefox and WebKitGTK by the settings browser.mjs starts them with.
    if (ENGINE === "chromium") {
      await browser.defaultBrowserContext().overridePermissions(server.url().slice(0, -1),
        ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
    }
    await menu.click(ITEMS[2]);
    const art = aboutInUnicode();
    const lines = art.split("\n");

    // Every character of the page has its glyph in our face, ten pixels wide.
    const face = await p.evaluate(async (text) => {
      await document.fonts.ready;
      const canvas = document.createElement("canvas").getContext("2d");
      canvas.font = '20px "DoRQ Terminal"';
      return { loaded: document.fonts.check('20px "DoRQ Terminal"', text), cell: Math.round(canvas.measureText("\u2588").width * 100) / 100 };
    }, art);
    assert.deepEqual(face, { loaded: true, cell: 10 });

    // Typing changes nothing.
    await p.click("#about textarea");
    await p.keyboard.type("xyz");
    await p.keyboard.press("Backspace");
    assert.equal(await p.$eval("#about textarea", (t) => t.value), art.replace(/\r\n/g, "\n"));

    // Part of it selected with the mouse, from line 3 column 2 to line 5 column 40, by the
    // glyph cells: 10 x 20 pixels from the text's top-left corner.
    const text = await p.$eval("#about textarea", (t) => {
      t.scrollTop = 0;
      const r = t.getBoundingClientRect();
      const s = getComputedStyle(t);
      return { left: r.left + parseFloat(s.paddingLeft), top: r.top + parseFloat(s.paddingTop) };
    });
    const cell = (line, column) => [text.left + column * 10 + 2, text.top + (line - 1) * 20 + 10];
    await p.mouse.move(...cell(3, 2));
    await p.mouse.down();
    await p.mouse.move(...cell(5, 40), { steps: 5 });
    await p.mouse.up();
    await p.keyboard.down("Control");
    await p.keyboard.press("c");
    await p.keyboard.up("Control");
    const part = [lines[2].slice(2), lines[3], lines[4].slice(0, 40)].join("\n");
    assert.equal(await p.evaluate(() => navigator.clipboard.readText()), part);

    // All of it selected and copied.
    await p.keyboard.down("Control");
    await p.keyboard.press("a");
    await p.keyboard.press("c");
    await p.keyboard.up("Control");
    assert.equal(await p.evaluate(() => navigator.clipboard.readText()), art);

    // Made smaller by its size grip: the lines run past the edge, none is wrapped.
    const before = await aboutWindow(p);
    const grip = await p.$eval("#about .grip", (g) => {
      const r = g.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    await p.mouse.move(grip.x, grip.y);
    await p.mouse.down();
    await p.mouse.move(grip.x - 360, grip.y - 250, { steps: 5 });
    await p.mouse.up();
    const narrow = await aboutWindow(p);
    assert.deepEqual([narrow.width, narrow.height], [before.width - 360, before.height - 250]);
    assert.equal(narrow.scrollHeight, before.scrollHeight, "the same number of lines");
    await p.close();
  });
});

describe("by touch, on a phone", () => {
  test("a tap lights and starts an item; a finger drags the skin; the About window scrolls and closes",
       { skip: ENGINE !== "chromium" && "fingers are Chromium's DevTools' (touch emulation); this engine is driven by mouse and keys" },
       async () => {
    const menu = await openMenu();
    const p = menu.page;
    const phone = await asPhone(p, PORTRAIT);
    const at = async ([x, y]) => {
      const b = await menu.box();
      return [b.left + x, b.top + y];
    };
    const watch = await watchNewPages(p);
    await phone.tap(...(await at(ITEMS[0])));
    const opened = await watch.settle(1);
    assert.deepEqual(opened.urls, [server.url("issue/scroller.html")]);
    await p.bringToFront();
    assert.equal(await p.$eval("#menu", (e) => e.dataset.lights), "1000");
    await closeOtherPages(p);

    const start = await menu.box();
    await phone.drag(...(await at(BARE_SKIN)), -30, 40);
    assert.deepEqual(await menu.box(), { left: start.left - 30, top: start.top + 40 });

    await phone.tap(...(await at(ITEMS[2])));
    assert.equal((await aboutWindow(p)).shown, true);
    const text = await (await p.$("#about textarea")).boundingBox();
    await phone.swipe(text.x + text.width / 2, text.y + text.height - 20, -200);
    await p.waitForFunction(() => document.querySelector("#about textarea").scrollTop > 0);
    const close = await (await p.$("#about .close")).boundingBox();
    await phone.tap(close.x + close.width / 2, close.y + close.height / 2);
    // A tap's click follows its touch's end: the window goes with the click.
    await p.waitForFunction(() => getComputedStyle(document.querySelector("#about")).visibility !== "visible");
    assert.deepEqual(menu.errors, []);
    await p.close();
  });
});

describe("the keyboard", () => {
  test("the items, named, in Tab order, started by Enter; the mouse's lights untouched", async () => {
    const menu = await openMenu();
    const p = menu.page;
    const names = [];
    for (let i = 0; i < 5; ++i) {
      await p.keyboard.press("Tab");
      names.push(await p.evaluate(() => document.activeElement.getAttribute("aria-label") ?? document.activeElement.textContent));
    }
    assert.deepEqual(names, ["The intro", "The second intro (opens in a new tab)", "The magazine (opens in a new tab)",
      "About", "Quit"]);
    await p.keyboard.down("Shift");
    await p.keyboard.press("Tab");
    await p.keyboard.press("Tab");
    await p.keyboard.up("Shift");
    const watch = await watchNewPages(p);
    await p.keyboard.press("Enter");
    assert.deepEqual((await watch.settle(1)).urls, [server.url("issue/reader.html")]);
    await closeOtherPages(p);
    await p.bringToFront();
    await p.keyboard.press("Tab");
    await p.keyboard.press("Enter");
    assert.equal((await aboutWindow(p)).shown, true);
    await p.keyboard.press("Escape");
    assert.equal((await aboutWindow(p)).shown, false);
    await assertShows(menu, DARK, "no light from the keyboard");
    await p.close();
  });

  test("the intro is a link of the page", async () => {
    const menu = await openMenu();
    assert.equal(await menu.page.$eval("a[href='intro.html']", (a) => a.href), server.url("issue/intro.html"));
    await menu.page.close();
  });
});
