// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The issue's menu in the page: the launcher's skin cut to its outline, items that light under
// the pointer, clicks that open the second intro and the magazine (one more tab per click),
// show the About window or close the issue, and dragging by the bare skin.
//
// What is where, what lights and what each click does come from menu.json, written at build
// time by the launcher's own code: `hits` gives, for each light state, the component under
// every pixel (the topmost visible one, -1 outside the outline), `moves` the state each
// component's mouse move leads to. Here only the pointer's way is kept, as on the desktop: a
// left press captures the pressed component until its release, a click is a release inside
// the captured component's rectangle, and a press of any button on bare skin drags.
import { AboutWindow } from "./about-window.js";

const LEFT = 0; // MouseEvent.button of the left button
const SKIN = 0; // the skin's stacking index: the bottom of the form

const ITEM_NAMES = {
  scroller: "The second intro (opens in a new tab)",
  reader: "The magazine (opens in a new tab)",
  "beep-about": "About",
  about: "About",
  quit: "Quit",
};

// Runs of [component, length ...] over the form's pixels, row by row, as one array.
function unpackHits(runs, size) {
  const hits = new Int8Array(size);
  let at = 0;
  for (let i = 0; i < runs.length; i += 2) {
    hits.fill(runs[i], at, at + runs[i + 1]);
    at += runs[i + 1];
  }
  return hits;
}

// The outline as one clip path of its rectangles, all drawn the same way round.
function outlinePath(rects) {
  return `path("${rects.map(([l, t, r, b]) => `M${l} ${t}H${r}V${b}H${l}Z`).join("")}")`;
}

// A short tone for the bell, where the page may make a sound.
function beep() {
  try {
    const audio = new AudioContext();
    const tone = audio.createOscillator();
    const level = audio.createGain();
    tone.type = "square";
    tone.frequency.value = 880;
    level.gain.value = 0.05;
    tone.connect(level).connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + 0.12);
    tone.onended = () => audio.close();
  } catch {
    // No sound here: the About window opens all the same.
  }
}

class Menu {
  constructor(element, table, about, raise) {
    this.element = element;
    this.table = table;
    this.about = about;
    this.raise = raise;
    this.pressKept = false; // the last press is kept from the browser's own handling (see press)
    this.components = table.components;
    this.hits = table.states.map((s) => unpackHits(s.hits, table.width * table.height));
    this.state = 0;
    this.captured = null;
    this.drag = null;

    element.style.width = `${table.width}px`;
    element.style.height = `${table.height}px`;
    if (table.outline.length > 0) element.style.clipPath = outlinePath(table.outline);
    this.overlays = table.states.map((s) => {
      if (!s.overlay) return null;
      const img = document.createElement("img");
      img.src = s.overlay.src;
      img.alt = "";
      img.draggable = false;
      img.style.left = `${s.overlay.left}px`;
      img.style.top = `${s.overlay.top}px`;
      img.hidden = true;
      element.append(img);
      return img;
    });
    this.addItemsForTheKeyboard();

    // Pointer events: the mouse's and a finger's alike (a finger has no moves before it
    // touches, so its press lights what it lands on first, as the mouse's moves would have).
    element.addEventListener("pointerdown", (e) => {
      if (e.pointerType !== "mouse") this.move(e);
      this.press(e);
    });
    element.addEventListener("contextmenu", (e) => e.preventDefault());
    // What a press keeps from the browser (the middle button's scrolling, a drag's selection)
    // belongs to the mouse's own press, which comes after the pointer's.
    element.addEventListener("mousedown", (e) => this.pressKept && e.preventDefault());
    // Moves and releases over the menu; while a component holds the pointer, or the menu is
    // dragged, from anywhere.
    const mine = (e) => this.captured !== null || this.drag !== null || element.contains(e.target);
    window.addEventListener("pointermove", (e) => mine(e) && this.move(e));
    window.addEventListener("pointerup", (e) => mine(e) && this.release(e));
  }

  addItemsForTheKeyboard() {
    this.components.forEach((c) => {
      if (c.click === "none" || c.image >= 0) return;
      const [left, top, width, height] = c.area;
      const button = document.createElement("button");
      button.type = "button";
      button.className = "item";
      button.setAttribute("aria-label", ITEM_NAMES[c.click]);
      Object.assign(button.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px` });
      button.addEventListener("click", () => this.act(c.click));
      this.element.append(button);
    });
  }

  placeCentred() {
    const page = document.body;
    this.moveTo(Math.max(0, Math.floor((page.clientWidth - this.table.width) / 2)),
                Math.max(0, Math.floor((page.clientHeight - this.table.height) / 2)));
  }

  moveTo(left, top) {
    this.left = left;
    this.top = top;
    this.element.style.left = `${left}px`;
    this.element.style.top = `${top}px`;
  }

  // The pointer in the form's pixels, and the component that takes it there.
  at(e) {
    const box = this.element.getBoundingClientRect();
    return { x: Math.floor(e.clientX - box.left), y: Math.floor(e.clientY - box.top) };
  }

  componentAt({ x, y }) {
    if (x < 0 || y < 0 || x >= this.table.width || y >= this.table.height) return null;
    const id = this.hits[this.state][y * this.table.width + x];
    return id < 0 ? null : id;
  }

  press(e) {
    this.raise(this.element);
    this.pressKept = e.button !== LEFT; // no scrolling by the middle button
    const target = this.captured ?? this.componentAt(this.at(e));
    if (target === null) return;
    if (target === SKIN && !this.drag) {
      this.drag = { x: e.clientX, y: e.clientY, left: this.left, top: this.top };
      this.pressKept = true;
    }
    if (e.button === LEFT) this.captured = target;
  }

  move(e) {
    if (this.drag) {
      this.moveTo(this.drag.left + e.clientX - this.drag.x, this.drag.top + e.clientY - this.drag.y);
      return;
    }
    const target = this.captured ?? this.componentAt(this.at(e));
    if (target === null || target === SKIN) return;
    this.light(this.table.states[this.state].moves[target]);
  }

  release(e) {
    if (this.drag) {
      this.drag = null;
    } else if (e.button === LEFT && this.captured !== null) {
      const [left, top, width, height] = this.components[this.captured].area;
      const { x, y } = this.at(e);
      const click = this.components[this.captured].click;
      if (x >= left && x < left + width && y >= top && y < top + height && click !== "none") this.act(click);
    }
    if (e.button === LEFT) this.captured = null;
  }

  light(state) {
    if (state === this.state) return;
    this.overlays[this.state]?.setAttribute("hidden", "");
    this.overlays[state]?.removeAttribute("hidden");
    this.state = state;
    this.element.dataset.lights = this.table.states[state].lights.map(Number).join("");
  }

  act(click) {
    switch (click) {
      case "scroller":
        window.open("scroller.html", "_blank");
        break;
      case "reader":
        window.open("reader.html", "_blank");
        break;
      case "beep-about":
        beep();
        this.about.show();
        break;
      case "about":
        this.about.show();
        break;
      case "quit":
        this.quit();
        break;
    }
  }

  // The issue ends: its windows go, the page says so and offers the way back.
  quit() {
    this.captured = null;
    this.drag = null;
    this.element.hidden = true;
    this.about.close();
    document.getElementById("closed").hidden = false;
  }
}

let front = 10;
function raise(element) {
  element.style.zIndex = String(++front);
}

async function start() {
  const response = await fetch("menu.json");
  const table = await response.json();
  const about = new AboutWindow(document.getElementById("about"), table.about, raise);
  const element = document.getElementById("menu");
  const menu = new Menu(element, table, about, raise);
  await element.querySelector(".skin").decode();
  element.hidden = false;
  menu.placeCentred();
  element.dataset.lights = "0000";
  document.body.dataset.ready = "true";
}

start();
