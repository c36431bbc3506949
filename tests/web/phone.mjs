// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// A page as a touch phone: its size (390 x 844 upright, 844 x 390 turned), touch as the
// screen's input, and fingers through the DevTools protocol (real touch events, which the
// browser makes into pointer events as on a phone).
//
//   const phone = await asPhone(page, PORTRAIT);
//   await phone.tap(x, y);                 // CSS pixels of the page
//   await phone.swipe(x, y, -120);         // a finger drawn 120 px up from (x, y)
//   await phone.drag(x, y, 40, 30);        // a finger drawn 40 px right and 30 down
export const PORTRAIT = { width: 390, height: 844 };
export const LANDSCAPE = { width: 844, height: 390 };

export async function asPhone(page, { width, height }) {
  await page.setViewport({ width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const cdp = await page.target().createCDPSession();
  await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  return {
    cdp,
    async turn(size) {
      await page.setViewport({ ...size, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    },
    async tap(x, y) {
      await touch("touchStart", [{ x, y }]);
      await touch("touchEnd", []);
    },
    async drag(x, y, dx, dy, steps = 6) {
      await touch("touchStart", [{ x, y }]);
      for (let i = 1; i <= steps; ++i) await touch("touchMove", [{ x: x + (dx * i) / steps, y: y + (dy * i) / steps }]);
      await touch("touchEnd", []);
    },
    swipe(x, y, dy, steps = 6) {
      return this.drag(x, y, 0, dy, steps);
    },
  };
}
