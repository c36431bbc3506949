// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The web page as a browser shows it, for the README:
//   node tools/docs/browser_shot.mjs SITE OUT.ppm
// SITE is the menu's assembled page (build/web-menu). In headless Chromium the menu is dragged
// by its bare skin to the page's left, the About window opened from its item and dragged by its
// title to the right of it, then the pointer rests on the magazine's item, which lights. The
// page is written as a binary PPM (the tool that calls this makes the PNG), and the menu's
// place on it (left top, in CSS pixels) goes to standard output.
import { writeFileSync } from "node:fs";
import { launch, serve } from "../../tests/web/browser.mjs";
import { decodePng } from "../../tests/web/png.mjs";

const [site, out] = process.argv.slice(2);
if (!out) throw new Error("usage: node browser_shot.mjs SITE OUT.ppm");
const WIDTH = 1120, HEIGHT = 620;
// Points inside two items' hot areas and on the bare skin, in the form's pixels.
const ABOUT = [184, 130], READER = [109, 128], SKIN = [150, 30];
const MENU_AT = [16, 48], ABOUT_AT = [336, 44];

const server = await serve(site);
const browser = await launch({ width: WIDTH, height: HEIGHT });
try {
  const page = await browser.newPage();
  await page.goto(server.url("index.html"));
  await page.waitForSelector("body[data-ready]");
  await page.evaluate(() => document.fonts.ready);
  const at = async ([x, y], selector = "#menu") => {
    const r = await page.$eval(selector, (e) => e.getBoundingClientRect().toJSON());
    return [r.left + x, r.top + y];
  };
  const drag = async (from, [x, y]) => {
    await page.mouse.move(...from);
    await page.mouse.down();
    await page.mouse.move(x, y, { steps: 8 });
    await page.mouse.up();
  };
  const [menuX, menuY] = await at(SKIN);
  const [left, top] = await at([0, 0]);
  await drag([menuX, menuY], [menuX - left + MENU_AT[0], menuY - top + MENU_AT[1]]);
  await page.mouse.click(...(await at(ABOUT)));
  await page.waitForSelector("#about[aria-hidden='false']");
  const [titleX, titleY] = await at([60, 10], "#about .title-bar");
  const [aboutLeft, aboutTop] = await at([0, 0], "#about");
  await drag([titleX, titleY], [titleX - aboutLeft + ABOUT_AT[0], titleY - aboutTop + ABOUT_AT[1]]);
  await page.mouse.move(...(await at(READER)));
  // Two animation frames: the light's picture is shown and painted.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const shot = decodePng(Buffer.from(await page.screenshot({ type: "png" })));
  const body = Buffer.alloc(shot.width * shot.height * 3);
  for (let y = 0; y < shot.height; y++) {
    for (let x = 0; x < shot.width; x++) body.set(shot.rgb(x, y), (y * shot.width + x) * 3);
  }
  writeFileSync(out, Buffer.concat([Buffer.from(`P6\n${shot.width} ${shot.height}\n255\n`), body]));
  console.log((await at([0, 0])).join(" "));
} finally {
  await browser.close();
  await server.close();
}
