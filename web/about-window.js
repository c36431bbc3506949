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
    element.querySelector(".close").addEventListener("click", () => this.close());
    element.querySelector(".minimise").addEventListener("click", () => this.toggleMinimised());
    this.dragByTitleBar(element.querySelector(".title-bar"));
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

  dragByTitleBar(bar) {
    bar.addEventListener("pointerdown", (e) => {
      if (e.button !== 0 || e.target.closest("button")) return;
      const startX = e.clientX, startY = e.clientY;
      const left = this.element.offsetLeft, top = this.element.offsetTop;
      bar.setPointerCapture(e.pointerId);
      const move = (m) => this.moveTo(left + m.clientX - startX, top + m.clientY - startY);
      const end = () => {
        bar.removeEventListener("pointermove", move);
        bar.removeEventListener("pointerup", end);
        bar.removeEventListener("pointercancel", end);
      };
      bar.addEventListener("pointermove", move);
      bar.addEventListener("pointerup", end);
      bar.addEventListener("pointercancel", end);
      e.preventDefault();
    });
  }
}
