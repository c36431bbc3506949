// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Web pages in one of three browser engines from Debian, chosen per run by DORQ_ENGINE:
//   chromium  Chromium, headless, through the DevTools protocol (puppeteer-core)
//   firefox   Firefox ESR, headless, through WebDriver BiDi (puppeteer-core)
//   webkit    WebKitGTK's MiniBrowser through WebKitWebDriver (classic WebDriver, with
//             selenium-webdriver), on an Xvfb server of its own: WebKitGTK has no headless mode
// No browser is downloaded. Every engine is given the same puppeteer-shaped API, so that a test
// is written once and runs in each:
//
//   import { ENGINE, LIMIT, serve, launch, shot } from "./browser.mjs";
//   const server = await serve(folder);        // a static server on 127.0.0.1 for folder
//   server.url("sub/index.html")               // -> "http://127.0.0.1:PORT/sub/index.html"
//   const browser = await launch();            // the engine with a fresh profile
//   const page = await browser.newPage();      // page.goto, page.evaluate, page.mouse ...
//   const picture = await shot(page, clip);    // the screen (or a clip of it), decoded
//   await browser.close();                     // the browser, and its profile, go
//   await server.close();
//
// Every wait of the web tests ends on its event; LIMIT (ms) is how long it may take on a loaded
// machine before it counts as never. Pages from launch() wait that long by default.
//
// launch({ width, height, autoplay }) sets the page's size (1024 x 768 by default; device scale
// factor 1, so a CSS pixel is a screen pixel) and whether the page may make sound before a click
// (the engine's own rule by default). Firefox gets no sound server: its sound is what it is on a
// machine without one, wherever the tests run. CHROMIUM, FIREFOX and MINIBROWSER name other
// binaries than Debian's.
//
// serve(root, { head }) puts the script head at the top of every page it serves, before the
// page's own scripts (a test's stand-in for a part of the browser).
import { spawn } from "node:child_process";
import { createServer } from "node:http";
import { mkdtempSync, rmSync } from "node:fs";
import { readFile, stat } from "node:fs/promises";
import { tmpdir } from "node:os";
import { extname, join, normalize, sep } from "node:path";
import puppeteer from "puppeteer-core";
import { decodePng } from "./png.mjs";

export const LIMIT = 120_000;
export const ENGINE = process.env.DORQ_ENGINE ?? "chromium";
if (!["chromium", "firefox", "webkit"].includes(ENGINE)) throw new Error(`DORQ_ENGINE=${ENGINE}: chromium, firefox or webkit`);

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

// Classic WebDriver tells nothing of a page's uncaught errors: the pages served to WebKit keep
// them in window.dorqPageErrors, which its pages hand on as puppeteer's "pageerror".
const ERRORS_KEPT =
  "window.dorqPageErrors=[];addEventListener('error',function(e){dorqPageErrors.push(e.message)});" +
  "addEventListener('unhandledrejection',function(e){dorqPageErrors.push(String(e.reason))});";

// Serves the files under root, read-only, on 127.0.0.1 at a free port; "/dir/" serves
// dir/index.html. Nothing outside root is served.
export async function serve(root, { head = "" } = {}) {
  const script = (ENGINE === "webkit" ? ERRORS_KEPT : "") + head;
  const server = createServer(async (request, response) => {
    try {
      let path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
      if (path.endsWith("/")) path += "index.html";
      const file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root.endsWith(sep) ? root : root + sep)) throw new Error("outside");
      if (!(await stat(file)).isFile()) throw new Error("not a file");
      let body = await readFile(file);
      if (script && extname(file) === ".html") body = body.toString("utf8").replace(/<head>/i, `$&<script>${script}</script>`);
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

export async function launch({ width = 1024, height = 768, autoplay } = {}) {
  const browser = await { chromium: launchChromium, firefox: launchFirefox, webkit: launchWebKit }[ENGINE]({ width, height, autoplay });
  const newPage = browser.newPage.bind(browser);
  browser.newPage = async () => {
    const page = await newPage();
    page.setDefaultTimeout(LIMIT);
    return page;
  };
  return browser;
}

// What the screen shows of the page, or of the clip { x, y, width, height } of it, decoded:
// { width, height, rgb(x, y) }.
export async function shot(page, clip) {
  const whole = decodePng(Buffer.from(await page.screenshot(ENGINE === "webkit" || !clip ? {} : { clip })));
  if (!clip || ENGINE !== "webkit") return whole;
  // WebDriver takes the whole view: the clip is cut from it.
  const left = Math.round(clip.x), top = Math.round(clip.y);
  return { width: clip.width, height: clip.height, rgb: (x, y) => whole.rgb(left + x, top + y) };
}

// A browser whose close() also deletes the folder it was given.
function deletingOnClose(browser, folder) {
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try {
      await close();
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  };
  return browser;
}

async function launchChromium({ width, height, autoplay }) {
  const profile = mkdtempSync(join(tmpdir(), "dorq-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    defaultViewport: { width, height, deviceScaleFactor: 1 },
    args: [
      "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`,
      "--force-color-profile=srgb", `--window-size=${width},${height}`,
      ...(autoplay ? ["--autoplay-policy=no-user-gesture-required"] : []),
    ],
  });
  return deletingOnClose(browser, profile);
}

async function launchFirefox({ width, height, autoplay }) {
  const profile = mkdtempSync(join(tmpdir(), "dorq-firefox-"));
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: process.env.FIREFOX ?? "/usr/bin/firefox-esr",
    headless: true,
    userDataDir: profile,
    defaultViewport: { width, height, deviceScaleFactor: 1 },
    // No sound server, whatever the machine has: PulseAudio's client is pointed at none.
    env: { ...process.env, PULSE_SERVER: "unix:/nonexistent/dorq-no-sound-server", MOZ_CRASHREPORTER_DISABLE: "1" },
    extraPrefsFirefox: {
      "media.cubeb.backend": "pulse",
      "layout.css.devPixelsPerPx": "1.0",
      "dom.events.testing.asyncClipboard": true,  // the clipboard read back without a prompt
      ...(autoplay ? { "media.autoplay.default": 0, "media.autoplay.block-webaudio": false } : {}),
    },
  });
  return deletingOnClose(browser, profile);
}

// ---- WebKitGTK through classic WebDriver ----

const MINIBROWSER = process.env.MINIBROWSER ?? "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

// Runs command until it prints a line matching pattern on the given stream; resolves with the
// match and the child, which dies with this process's tests (kill() in the browser's close()).
function started(command, args, options, stream, pattern) {
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, { ...options, stdio: ["ignore", "pipe", "pipe"] });
    let seen = "";
    const timer = setTimeout(() => reject(new Error(`${command} did not start`)), LIMIT);
    child.on("error", reject);
    child.on("exit", (code) => reject(new Error(`${command} ended (${code}): ${seen}`)));
    child[stream].on("data", (data) => {
      seen += data;
      const match = seen.match(pattern);
      if (match) {
        clearTimeout(timer);
        resolve({ child, match });
      }
    });
  });
}

// Resolves once url answers, rejects if child ends first or LIMIT passes.
async function answering(url, child) {
  const deadline = Date.now() + LIMIT;
  for (;;) {
    if (child.exitCode !== null) throw new Error(`${child.spawnfile} ended (${child.exitCode})`);
    try {
      if ((await fetch(url)).ok) return;
    } catch {
      // not listening yet
    }
    if (Date.now() > deadline) throw new Error(`${url}: no answer within ${LIMIT} ms`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// A port no one listens on, for a server of the test's own.
export async function freePort() {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

async function launchWebKit({ width, height, autoplay }) {
  const { Builder } = await import("selenium-webdriver");
  const home = mkdtempSync(join(tmpdir(), "dorq-webkit-"));
  const children = [];
  const stop = () => children.reverse().forEach((c) => c.exitCode === null && c.kill());
  try {
    const xvfb = await started("Xvfb", ["-displayfd", "1", "-screen", "0", `${width + 200}x${height + 200}x24`, "-nolisten", "tcp"],
                               {}, "stdout", /^(\d+)\n/);
    children.push(xvfb.child);
    const port = await freePort();
    // The browser's data and caches in a home of its own, deleted with it.
    const env = { ...process.env, DISPLAY: `:${xvfb.match[1]}`, HOME: home, XDG_CACHE_HOME: join(home, "cache"),
                  XDG_DATA_HOME: join(home, "data"), XDG_CONFIG_HOME: join(home, "config"), XDG_RUNTIME_DIR: home,
                  GDK_SCALE: "1", GDK_BACKEND: "x11", TMPDIR: home };
    // WebKitWebDriver says nothing when it is ready: it is once it answers.
    const driverProcess = spawn("WebKitWebDriver", [`--port=${port}`, "--host=127.0.0.1"], { env, stdio: "ignore" });
    children.push(driverProcess);
    await answering(`http://127.0.0.1:${port}/status`, driverProcess);
    const driver = await new Builder()
      .usingServer(`http://127.0.0.1:${port}`)
      .withCapabilities({
        browserName: "MiniBrowser",
        "webkitgtk:browserOptions": {
          binary: MINIBROWSER,
          args: ["--automation", `--autoplay-policy=${autoplay ? "allow" : "deny"}`, "--javascript-can-access-clipboard=true"],
        },
      })
      .build();
    await driver.manage().setTimeouts({ script: LIMIT, pageLoad: LIMIT });
    const spare = await driver.getWindowHandle();  // the session ends with its last window
    const pages = new Map();  // window handle -> its page, the same object every time
    const pageOf = (handle) => {
      if (!pages.has(handle)) pages.set(handle, new WebDriverPage(driver, handle, spare, () => pages.delete(handle)));
      return pages.get(handle);
    };
    const browser = {
      async newPage() {
        await driver.switchTo().newWindow("window");
        const page = pageOf(await driver.getWindowHandle());
        await page.size(width, height);
        return page;
      },
      async pages() {
        return (await driver.getAllWindowHandles()).filter((h) => h !== spare).map(pageOf);
      },
      async close() {
        try {
          await driver.quit();
        } finally {
          stop();
        }
      },
    };
    return deletingOnClose(browser, home);
  } catch (e) {
    stop();
    rmSync(home, { recursive: true, force: true });
    throw e;
  }
}

// Puppeteer's names of keys, as WebDriver's key values.
function webDriverKey(Key, name) {
  if (name.length === 1) return name;
  const named = {
    ArrowUp: Key.ARROW_UP, ArrowDown: Key.ARROW_DOWN, ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT,
    Enter: Key.ENTER, Tab: Key.TAB, Escape: Key.ESCAPE, Backspace: Key.BACK_SPACE, Space: " ",
    Shift: Key.SHIFT, ShiftLeft: Key.SHIFT, Control: Key.CONTROL, ControlLeft: Key.CONTROL,
    Alt: Key.ALT, AltLeft: Key.ALT, NumpadAdd: Key.ADD, NumpadSubtract: Key.SUBTRACT,
    NumpadMultiply: Key.MULTIPLY, NumpadDivide: Key.DIVIDE, NumpadEnter: Key.ENTER,
  };
  if (named[name]) return named[name];
  if (/^Key[A-Z]$/.test(name)) return name.slice(3).toLowerCase();
  if (/^Digit\d$/.test(name)) return name.slice(5);
  if (/^F\d+$/.test(name)) return Key[name];
  throw new Error(`no WebDriver key for ${name}`);
}

// The part of puppeteer's Page the web tests use, in classic WebDriver. Waits poll the page
// every 50 ms, up to LIMIT.
class WebDriverPage {
  constructor(driver, handle, spare, closed) {
    this.driver = driver;
    this.handle = handle;
    this.spare = spare;
    this.closed = closed;
    this.errorListeners = [];
    this.errorsSeen = 0;
    const act = async (build) => {
      await this.here();
      const { Button, Key, Origin } = await import("selenium-webdriver");
      await build(this.driver.actions({ async: true }), { Button, Key, Origin }).perform();
    };
    const at = (x, y, Origin) => ({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT, duration: 0 });
    let pointer = { x: 0, y: 0 };
    const button = (b, options) => (options?.button === "right" ? b.RIGHT : options?.button === "middle" ? b.MIDDLE : b.LEFT);
    this.mouse = {
      move: (x, y, { steps = 1 } = {}) => act((a, { Origin }) => {
        for (let i = 1; i <= steps; ++i)
          a = a.move(at(pointer.x + ((x - pointer.x) * i) / steps, pointer.y + ((y - pointer.y) * i) / steps, Origin));
        pointer = { x, y };
        return a;
      }),
      down: (options) => act((a, { Button }) => a.press(button(Button, options))),
      up: (options) => act((a, { Button }) => a.release(button(Button, options))),
      click: (x, y, options) => act((a, { Button, Origin }) => {
        pointer = { x, y };
        return a.move(at(x, y, Origin)).press(button(Button, options)).release(button(Button, options));
      }),
    };
    this.keyboard = {
      down: (name) => act((a, { Key }) => a.keyDown(webDriverKey(Key, name))),
      up: (name) => act((a, { Key }) => a.keyUp(webDriverKey(Key, name))),
      press: (name) => act((a, { Key }) => a.keyDown(webDriverKey(Key, name)).keyUp(webDriverKey(Key, name))),
      type: (text) => act((a) => a.sendKeys(text)),
    };
  }

  setDefaultTimeout() {}  // every wait here ends at LIMIT

  on(event, listener) {
    if (event !== "pageerror") throw new Error(`no "${event}" events from WebDriver`);
    this.errorListeners.push(listener);
  }

  async here() {
    if ((await this.driver.getWindowHandle()) !== this.handle) await this.driver.switchTo().window(this.handle);
  }

  // The view at width x height CSS pixels: the window made larger by what its frame takes.
  async size(width, height) {
    await this.driver.manage().window().setRect({ x: 0, y: 0, width, height });
    const inner = await this.driver.executeScript("return [innerWidth, innerHeight]");
    await this.driver.manage().window().setRect({ width: 2 * width - inner[0], height: 2 * height - inner[1] });
  }

  async goto(url) {
    await this.here();
    this.errorsSeen = 0;
    await this.driver.get(url);
    this.origin = await this.evaluate(() => performance.timeOrigin);
  }

  async url() {
    await this.here();
    return this.driver.getCurrentUrl();
  }

  // fn(...args) in the page, its promise settled; its errors handed to "pageerror" listeners.
  async evaluate(fn, ...args) {
    await this.here();
    const [value, errors] = await this.driver.executeAsyncScript(
      `const done = arguments[arguments.length - 1];
       const errors = () => (window.dorqPageErrors || []).slice(${this.errorsSeen});
       Promise.resolve().then(() => (${fn}).apply(null, Array.prototype.slice.call(arguments, 0, -1)))
         .then((v) => done([v === undefined ? null : v, errors()]), (e) => done([{ thrown: String(e) }, errors()]));`,
      ...args);
    this.errorsSeen += errors.length;
    for (const message of errors) for (const listener of this.errorListeners) listener(new Error(message));
    if (value && typeof value === "object" && "thrown" in value && Object.keys(value).length === 1) throw new Error(value.thrown);
    return value;
  }

  $eval(selector, fn, ...args) {
    return this.evaluate(`(s, ...a) => { const e = document.querySelector(s); if (!e) throw new Error("no " + s); return (${fn})(e, ...a); }`,
                         selector, ...args);
  }

  async waitForFunction(fn, options, ...args) {
    const deadline = Date.now() + LIMIT;
    for (;;) {
      if (await this.evaluate(fn, ...args)) return;
      if (Date.now() > deadline) throw new Error(`waited ${LIMIT} ms for ${fn}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  waitForSelector(selector) {
    return this.waitForFunction("(s) => document.querySelector(s) !== null", {}, selector);
  }

  click(selector) {
    this.clicked = (async () => {
      await this.here();
      const { By } = await import("selenium-webdriver");
      await this.driver.findElement(By.css(selector)).click();
    })();
    return this.clicked;
  }

  // The view as painted after the page's last change: WebKitGTK's WebDriver takes what is on
  // the screen, which the next animation frames bring up to date.
  async screenshot() {
    await this.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    return Buffer.from(await this.driver.takeScreenshot(), "base64");
  }

  bringToFront() {
    return this.here();
  }

  // The load of another page than the one last loaded through this object has ended. Called
  // beside the click that navigates, it waits for that click first: WebDriver answers a click
  // once the page it leads to has loaded, and a script sent meanwhile may never be answered.
  async waitForNavigation() {
    await new Promise((r) => setImmediate(r));
    await this.clicked;
    await this.waitForFunction("(o) => performance.timeOrigin !== o && document.readyState === 'complete'", {}, this.origin);
    this.origin = await this.evaluate(() => performance.timeOrigin);
  }

  async close() {
    await this.here();
    await this.driver.close();
    await this.driver.switchTo().window(this.spare);
    this.closed();
  }
}
