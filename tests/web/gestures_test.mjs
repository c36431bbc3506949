// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// What a finger's gesture stands for (page/touch.js's dorqGestureKeys), at the edges of the
// thresholds, under node:
//   node tests/web/gestures_test.mjs PAGE_FOLDER
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import vm from "node:vm";

const page = vm.createContext({});
vm.runInContext(readFileSync(join(process.argv[2], "touch.js"), "utf8") + "\nthis.keys = dorqGestureKeys;", page);
const keys = (from, to, ms, map) => Array.from(page.keys(from, to, ms, map, (p) => p));

const PAGE = { tapUpper: 38, tapLower: 40, swipeUp: 40, swipeDown: 38, back: 27, entries: [] };
const MENU = { tapUpper: null, tapLower: null, swipeUp: null, swipeDown: null, back: 27,
               entries: [{ x: 400, y: 118, w: 200, h: 50, keys: [38, 13] }] };

test("taps, swipes and what is neither", () => {
  const at = { x: 300, y: 300 };
  const up = { x: 100, y: 100 };
  const entry = { x: 401, y: 120 };
  for (const [why, from, to, ms, map, want] of [
    ["a tap on the lower half", at, { x: 311, y: 300 }, 499, PAGE, [40]],
    ["a tap on the upper half", up, up, 10, PAGE, [38]],
    ["a finger that moved 12 px", at, { x: 312, y: 300 }, 10, PAGE, []],
    ["a press held 500 ms", at, at, 500, PAGE, []],
    ["a finger drawn 48 px up, however slowly", at, { x: 300, y: 252 }, 900, PAGE, [40]],
    ["a finger drawn 48 px down", at, { x: 300, y: 348 }, 100, PAGE, [38]],
    ["a finger drawn 47 px up", at, { x: 300, y: 253 }, 100, PAGE, []],
    ["more sideways than up", at, { x: 360, y: 240 }, 100, PAGE, []],
    ["a tap on an entry: its keys, in order", entry, entry, 50, MENU, [38, 13]],
    ["a tap beside the entries", at, at, 50, MENU, []],
    ["a swipe where it means nothing", at, { x: 300, y: 100 }, 50, MENU, []],
    ["no map yet", at, at, 50, null, []],
  ]) {
    assert.deepEqual(keys(from, to, ms, map), want, why);
  }
});
