// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The About window: framed, sizeable, with close and minimise. Shown the first time it opens
// centred in the page (its left and top edges kept on the page); from then on where and as
// large as the user leaves it. Closing only hides it: its text keeps its scroll position and
// selection (a text area holds its own selection, apart from the page's).

export class AboutWindow {
  // element: the window's section; text: the page of text art; raise(element): brings an
  // element of the page to the front.
  constructor(element, text, raise) {
    this.element = element;
    this.raise = raise;
    this.text = element.querySelector(".page-text");
    this.text.value = text;
    this.placed = false;
    this.scroll = { top: 0, left: 0 };

    element.addEventListener("pointerdown", () => raise(element), true);
    const close = element.querySelector(".close");
    close.addEventListener("click", () => this.close());
    // A finger's lift closes it too: a tap's click is the browser's to give, and not all give one.
    close.addEventListener("pointerup", (e) => e.pointerType !== "mouse" && this.close());
    element.querySelector(".minimise").addEventListener("click", () => this.toggleMinimised());
    this.dragBy(element.querySelector(".title-bar"), (left, top) => this.moveTo(left, top));
    this.dragBy(element.querySelector(".grip"), (right, bottom) => this.resizeTo(right, bottom));
    // The keyboard's way to close it, as a window's close key.
    element.addEventListener("keydown", (e) => {
      if (e.key === "Escape") this.close();
    });
  }

  get shown() {
    return this.element.classList.contains("shown");
  }

  show() {
    if (!this.placed) {
      const page = this.element.offsetParent ?? document.body;
      const left = Math.max(0, Math.floor((page.clientWidth - this.element.offsetWidth) / 2));
      const top = Math.max(0, Math.floor((page.clientHeight - this.element.offsetHeight) / 2));
      this.moveTo(left, top);
      this.placed = true;
    }
    if (this.element.classList.contains("minimised")) this.toggleMinimised();
    this.element.classList.add("shown");
    this.element.setAttribute("aria-hidden", "false");
    this.raise(this.element);
    this.text.focus({ preventScroll: true });
  }

  close() {
    const hadFocus = this.element.contains(document.activeElement);
    this.element.classList.remove("shown");
    this.element.setAttribute("aria-hidden", "true");
    if (hadFocus) document.activeElement.blur();
  }

  // Folds the window to its title bar, or unfolds it with its text where it was.
  toggleMinimised() {
    const minimised = this.element.classList.contains("minimised");
    if (!minimised) this.scroll = { top: this.text.scrollTop, left: this.text.scrollLeft };
    this.element.classList.toggle("minimised", !minimised);
    const button = this.element.querySelector(".minimise");
    button.setAttribute("aria-label", minimised ? "Minimise" : "Restore");
    if (minimised) {
      this.text.scrollTop = this.scroll.top;
      this.text.scrollLeft = this.scroll.left;
    }
  }

  moveTo(left, top) {
    this.element.style.left = `${left}px`;
    this.element.style.top = `${top}px`;
  }

  // The window's outer size, from its frame's bottom-right corner; no smaller than its style's
  // least size.
  resizeTo(width, height) {
    this.element.style.width = `${width}px`;
    this.element.style.height = `${height}px`;
  }

  // A left press on handle, then moves: to(x, y) with the window's left and top (for the title
  // bar) or its width and height (for the grip), moved by the pointer's distance.
  dragBy(handle, to) {
    const grip = handle.classList.contains("grip");
    handle.addEventListener("pointerdown", (e) => {
      if (e.button !== 0 || e.target.closest("button")) return;
      const startX = e.clientX, startY = e.clientY;
      const x = grip ? this.element.offsetWidth : this.element.offsetLeft;
      const y = grip ? this.element.offsetHeight : this.element.offsetTop;
      handle.setPointerCapture(e.pointerId);
      const move = (m) => to(x + m.clientX - startX, y + m.clientY - startY);
      const end = () => {
        handle.removeEventListener("pointermove", move);
        handle.removeEventListener("pointerup", end);
        handle.removeEventListener("pointercancel", end);
      };
      handle.addEventListener("pointermove", move);
      handle.addEventListener("pointerup", end);
      handle.addEventListener("pointercancel", end);
      e.preventDefault();
    });
  }
}
