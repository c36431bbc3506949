// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Fingers on the picture, made into the program's own keys. The program says what each gesture
// means on the screen it shows (its touch map: a tap on the upper or the lower half, a finger
// drawn up or down, a tap on one of its entries, the way back), as virtual-key codes; they are
// handed in through the keyboard's queue, so the run's trace shows them as keys.
//
// The control strip (music, volume, back, full screen) is shown from the first touch, or at
// once where touch is the screen's main input.
'use strict';

// The gestures, in CSS pixels and milliseconds: a tap moves less than tapMostMove and lasts
// less than tapMostMs; a swipe goes at least swipeLeast up or down, more than sideways.
const DORQ_GESTURES = { tapMostMove: 12, tapMostMs: 500, swipeLeast: 48 };

// What a finger's gesture on the picture stands for: the keys, in order (none: nothing).
// from / to: the finger's start and end, in CSS pixels; ms: how long it stayed; map: the
// program's touch map; toPicture: a CSS point to the 640 x 480 picture's pixels (null
// off the picture).
function dorqGestureKeys(from, to, ms, map, toPicture) {
  if (!map) return [];
  const dx = to.x - from.x;
  const dy = to.y - from.y;
  if (Math.abs(dy) >= DORQ_GESTURES.swipeLeast && Math.abs(dy) > Math.abs(dx)) {
    const key = dy < 0 ? map.swipeUp : map.swipeDown;
    return key ? [key] : [];
  }
  if (Math.hypot(dx, dy) >= DORQ_GESTURES.tapMostMove || ms >= DORQ_GESTURES.tapMostMs) return [];
  const p = toPicture(from);
  if (!p) return [];
  const entry = map.entries.find((e) => p.x >= e.x && p.x < e.x + e.w && p.y >= e.y && p.y < e.y + e.h);
  if (entry) return entry.keys;
  if (map.entries.length > 0) return [];  // a screen of entries: a tap elsewhere does nothing
  const key = p.y < 240 ? map.tapUpper : map.tapLower;
  return key ? [key] : [];
}

// stage: the picture's element; strip: the control strip; sendKey(vk): into the program;
// toPicture: as above; switchMode: full screen on and off; placed(): the strip was shown or
// hidden, the page is to be laid out again.
function dorqTouch({ stage, strip, sendKey, toPicture, switchMode, placed }) {
  let map = null;
  let down = null;
  let backPushed = false;  // a history entry that the browser's way back takes off
  let backIgnored = false;

  function showStrip() {
    if (!strip.hidden) return;
    strip.hidden = false;
    placed();
  }

  // Over the picture, the strip fades once it has been left alone for a while.
  let fadeTimer = 0;
  function wake() {
    strip.classList.remove('faded');
    clearTimeout(fadeTimer);
    fadeTimer = setTimeout(() => strip.classList.add('faded'), 3000);
  }

  stage.addEventListener('pointerdown', (e) => {
    if (e.pointerType === 'mouse') return;
    showStrip();
    wake();
    down = { x: e.clientX, y: e.clientY, t: e.timeStamp, id: e.pointerId };
    e.preventDefault();
  });
  stage.addEventListener('pointerup', (e) => {
    if (!down || e.pointerId !== down.id) return;
    const from = down;
    down = null;
    for (const key of dorqGestureKeys(from, { x: e.clientX, y: e.clientY }, e.timeStamp - from.t, map, toPicture))
      sendKey(key);
  });
  stage.addEventListener('pointercancel', () => (down = null));
  // No clicks made of touches: two quick taps are two gestures, not the mouse's double click.
  stage.addEventListener('touchend', (e) => e.preventDefault(), { passive: false });

  function pressStrip(e) {
    const button = e.target.closest('button');
    if (!button) return;
    wake();
    if (button.dataset.key) sendKey(Number(button.dataset.key));
    else switchMode();
  }
  // A finger presses a button as it lifts (a tap's click is the browser's to give, and not all
  // give one): no click is made of the touch after it. The mouse and the keyboard click.
  strip.addEventListener('pointerup', (e) => e.pointerType !== 'mouse' && pressStrip(e));
  strip.addEventListener('touchend', (e) => e.preventDefault(), { passive: false });
  strip.addEventListener('click', pressStrip);
  strip.addEventListener('pointerdown', wake);

  // The browser's way back (its back gesture or button) stands for the map's back key while
  // the screen has one: a history entry is put on for it, and taken off when the screen goes.
  window.addEventListener('popstate', () => {
    if (backIgnored) {
      backIgnored = false;
      return;
    }
    if (!backPushed) return;
    backPushed = false;
    if (map && map.back) sendKey(map.back);
  });
  function followBack() {
    if (strip.hidden) return;
    if (map && map.back && !backPushed) {
      history.pushState({ dorqBack: true }, '');
      backPushed = true;
    } else if ((!map || !map.back) && backPushed) {
      backPushed = false;
      backIgnored = true;
      history.back();
    }
  }

  if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) showStrip();
  return {
    setMap(m) {
      map = m;
      followBack();
    },
  };
}
