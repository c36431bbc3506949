// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The web page as a browser shows it, for the README:
//   node tools/docs/browser_shot.mjs SITE OUT.ppm
// SITE is the menu's assembled page (build/web-menu). In headless Chromium the About window is
// opened from its item, then the pointer rests on the magazine's item, which lights; the page
// is written as a binary PPM (the tool that calls this makes the PNG), and the menu's place on
// it (left top, in CSS pixels) goes to standard output.
import { writeFileSync } from "node:fs";
import { launch, serve } from "../../tests/web/chromium.mjs";
import { decodePng } from "../../tests/web/png.mjs";

const [site, out] = process.argv.slice(2);
if (!out) throw new Error("usage: node browser_shot.mjs SITE OUT.ppm");
const WIDTH = 720, HEIGHT = 540;
// Points inside two items' hot areas, in the form's pixels.
const ABOUT = [184, 130], READER = [109, 128];

const server = await serve(site);
const browser = await launch({ width: WIDTH, height: HEIGHT });
try {
  const page = await browser.newPage();
  await page.goto(server.url("index.html"));
  await page.waitForSelector("body[data-ready]");
  await page.evaluate(() => document.fonts.ready);
  const at = async ([x, y]) => {
    const r = await page.$eval("#menu", (e) => e.getBoundingClientRect().toJSON());
    return [r.left + x, r.top + y];
  };
  await page.mouse.click(...(await at(ABOUT)));
  await page.waitForSelector("#about[aria-hidden='false']");
  await page.mouse.move(...(await at(READER)));
  // Two animation frames: the light's picture is shown and painted.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const shot = decodePng(Buffer.from(await page.screenshot({ type: "png" })));
  const body = Buffer.alloc(shot.width * shot.height * 3);
  for (let y = 0; y < shot.height; y++) {
    for (let x = 0; x < shot.width; x++) body.set(shot.rgb(x, y), (y * shot.width + x) * 3);
  }
  writeFileSync(out, Buffer.concat([Buffer.from(`P6\n${shot.width} ${shot.height}\n255\n`), body]));
  const [left, top] = await at([0, 0]);
  console.log(`${left} ${top}`);
} finally {
  await browser.close();
  await server.close();
}
