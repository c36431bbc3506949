// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The programs' own pages in a browser engine (DORQ_ENGINE, see browser.mjs), held against the
// Linux build:
//   DORQ_ENGINE=firefox node tests/web/program_pages_test.mjs SITE NATIVE_BUILD
// SITE holds intro.html, scroller.html, reader.html and their files; NATIVE_BUILD the Linux
// build whose programs, run headless with the same options, say what the page must show.
//
// A key walk given in the page's address lands on the same frames as on the desktop (the
// clock counts presented frames in both), so the page's trace and its last picture equal the
// native run's, line for line and pixel for pixel, with the browser's own time left out; and
// the sound the page hands to the browser is the native WAV, sample for sample.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { ENGINE, launch, serve, shot } from "./browser.mjs";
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
  browser = await launch({ width: 1280, height: 960, autoplay: true });
  quiet = await launch({ width: 1280, height: 960 });  // the browser's own rule: sound after a click
});
after(async () => {
  await browser?.close();
  await quiet?.close();
  await server?.close();
});

async function open(address, on = browser, from = server) {
  const page = await on.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(from.url(address));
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
      // the end's veil, and without the line that says the page is silent: Firefox has no sound
      // server here).
      assert.match(await page.$eval("#end-title", (e) => e.textContent), /Fin/);
      await page.$eval("#end", (e) => { e.hidden = true; });
      await page.$eval("#silent", (e) => { e.hidden = true; });
      const screen = await shot(page);
      let off = 0;
      for (let y = 0; y < 480; y += 3)
        for (let x = 0; x < 640; x += 3)
          for (const [dx, dy] of [[0, 0], [1, 1]])
            if (screen.rgb(2 * x + dx, 2 * y + dy).some((c, i) => c !== native.frame.rgb(x, y)[i])) ++off;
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
  // The engines differ: Chromium and WebKitGTK (told to deny sound before a gesture) want the
  // click and then play; Firefox wants it too, but has no sound server here, so after the click
  // its page starts silent and says so.
  test("where the browser wants a gesture, a click starts the program, with its sound where it has some", async () => {
    const { page } = await open("intro.html?trace=-&until=f120", quiet);
    await page.waitForSelector("#start:not([hidden])");
    assert.deepEqual(await page.evaluate(() => window.dorqOutput), []);  // nothing runs before the click
    await page.click("#start button");
    await page.waitForFunction(() => window.dorqOutput.some((l) => / flip 60$/.test(l)));
    const sound = ENGINE === "firefox" ? "none" : "running";
    assert.equal(await page.evaluate(() => window.Module.dorq.soundState()), sound);
    assert.equal(await page.$eval("#silent", (e) => e.hidden), sound === "running");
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

// Sound that cannot start, stood in for by the page's first script: a context that never
// resumes, a worklet that does not load, no Web Audio at all. (Firefox's context never runs
// here anyway: it has no sound server.)
const NO_SOUND = {
  "a context that never resumes": "AudioContext.prototype.resume = function () { return new Promise(() => {}); };",
  "a worklet that does not load":
    "AudioWorklet.prototype.addModule = function () { return Promise.reject(new Error('not loaded')); };",
  "no Web Audio": "delete window.AudioContext; delete window.webkitAudioContext;",
};

describe("without sound", () => {
  const walk = { keys: "f60:m", until: "f150" };
  for (const [why, head] of Object.entries(NO_SOUND)) {
    test(`${why}: the program starts anyway, silent, says so in one line, and runs as with sound`, async () => {
      const native = nativeRun("intro", ["--keys", walk.keys, "--until", walk.until]);
      const broken = await serve(site, { head });
      try {
        const { page, errors } = await open(`intro.html?keys=${walk.keys}&until=${walk.until}&trace=-`, browser, broken);
        await ended(page);
        assert.deepEqual(errors, []);
        assert.equal(carried(await pageTrace(page), "/tmp/"), native.trace);
        const shown = await page.evaluate(() => ({
          silent: document.getElementById("silent").hidden ? "" : document.getElementById("silent").textContent,
          start: !document.getElementById("start").hidden,
          sound: window.Module.dorq.soundState(),
        }));
        assert.match(shown.silent, /^Sans son : [^\n]+$/);
        assert.deepEqual([shown.start, shown.sound], [false, "none"]);
        await page.close();
      } finally {
        await broken.close();
      }
    });
  }
});

// Runs in the page before its own scripts: a processor of the test's own is put after the
// page's sound worklet, and keeps what it hears in window.dorqHeard. What the page posts to its
// worklet waits until that tap is in place, so that nothing is played unheard.
function tapSound() {
  const Node = window.AudioWorkletNode;
  const heard = (window.dorqHeard = { left: [], right: [] });
  const recorder = "registerProcessor('dorq-tap', class extends AudioWorkletProcessor {" +
    " process(inputs) { if (inputs[0].length === 2) this.port.postMessage([inputs[0][0].slice(), inputs[0][1].slice()]);" +
    " return true; } });";
  window.AudioWorkletNode = class extends Node {
    constructor(context, name, options) {
      super(context, name, options);
      if (name !== "dorq-sound") return;
      const post = this.port.postMessage.bind(this.port);
      const held = [];
      let tapped = false;
      this.port.postMessage = (...message) => (tapped ? post(...message) : held.push(message));
      context.audioWorklet.addModule(URL.createObjectURL(new Blob([recorder], { type: "text/javascript" }))).then(() => {
        const tap = new Node(context, "dorq-tap", { channelCount: 2, channelCountMode: "explicit" });
        tap.port.onmessage = (e) => {
          heard.left.push(e.data[0]);
          heard.right.push(e.data[1]);
        };
        this.connect(tap);
        tap.connect(context.destination);
        tapped = true;
        held.forEach((message) => post(...message));
      });
    }
  };
}

// A 16-bit stereo WAV's channels.
function wavChannels(bytes) {
  let at = 12;
  while (bytes.toString("latin1", at, at + 4) !== "data") at += 8 + bytes.readUInt32LE(at + 4);
  const frames = bytes.readUInt32LE(at + 4) / 4;
  const left = new Int16Array(frames), right = new Int16Array(frames);
  for (let i = 0; i < frames; ++i) {
    left[i] = bytes.readInt16LE(at + 8 + 4 * i);
    right[i] = bytes.readInt16LE(at + 10 + 4 * i);
  }
  return { left, right };
}

// How a channel the page played follows the WAV's, sample for sample where the clocks allow:
// the silence the page plays where its queue ran dry (the page behind the sound card's clock)
// is left out, and the WAV's sound the page dropped (the page ahead of it) is skipped, by
// finding the next 64 samples heard in the WAV near where it was. Returns the WAV's samples
// heard and, if some sample heard is not the WAV's, where.
function follow(heard, wav) {
  const RUN = 64;
  const found = (i, from, to) => {
    const n = Math.min(RUN, heard.length - i);
    for (let q = Math.max(0, from); q <= Math.min(to, wav.length - n); ++q) {
      let k = 0;
      while (k < n && heard[i + k] === wav[q + k]) ++k;
      if (k === n) return q;
    }
    return -1;
  };
  let matched = 0;
  for (let i = 0, p = 0; i < heard.length;) {
    if (p < wav.length && heard[i] === wav[p]) {
      ++i, ++p, ++matched;
    } else if (heard[i] === 0) {
      ++i;
    } else {
      p = found(i, p - 8820, p + 44100);
      if (p < 0) return { matched, wrong: i };
    }
  }
  return { matched, wrong: -1 };
}

describe("the sound", () => {
  const tapped = { url: null, close: null };  // the site with the tap in its pages
  before(async () => Object.assign(tapped, await serve(site, { head: `(${tapSound})();` })));
  after(() => tapped.close?.());
  for (const [program, walk] of Object.entries(WALKS)) {
    test(`${program}: what the page's worklet plays is the Linux build's WAV, left and right`,
         { skip: ENGINE === "firefox" && "Firefox has no sound server here: its pages start silent (held above)" }, async () => {
      const wav = inNativeRun(nativeBuild, program, ["--wav", "sound.wav", "--keys", walk.keys, "--until", walk.until], (work, run) => {
        const done = run();
        assert.equal(done.status, 0, done.stderr.toString());
        return wavChannels(readFileSync(join(work, "sound.wav")));
      });
      const { page, errors } = await open(`${program}.html?keys=${walk.keys}&until=${walk.until}`, browser, tapped);
      await ended(page);
      assert.deepEqual(errors, []);
      const heard = await page.evaluate(() => ["left", "right"].map((side) =>
        window.dorqHeard[side].flatMap((block) => Array.from(block, (v) => Math.round(v * 32768)))));
      for (const [i, side] of ["left", "right"].entries()) {
        const { matched, wrong } = follow(heard[i], wav[side]);
        assert.equal(wrong, -1, `${side}: sample ${wrong} heard is not the WAV's ${side} channel`);
        // The sound still queued when the program ends is never played: at most 0.2 s.
        assert.ok(matched >= 0.75 * wav[side].length, `${side}: ${matched} of the WAV's ${wav[side].length} samples heard`);
      }
      await page.close();
    });
  }
});
