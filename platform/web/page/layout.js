// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Where the program's picture and the touch controls go on the screen the page is on. The
// program lays its 4:3 picture out in the stage (as large as it fits, centred); here the stage
// is chosen: in portrait only the picture's height at the top of the screen, so that the
// picture takes the full width there and not the middle of a tall black page; the control
// strip, once shown, below it in portrait, beside it in landscape, and over the picture's
// bottom edge (fading) where the screen leaves it no room.
'use strict';

const DORQ_STRIP_SIZE = 56;  // CSS pixels: the strip's thickness, buttons of 44 and margins

// w x h: the page's size in CSS pixels; stripShown: whether the strip is in use. The stage's
// rectangle and the strip's place ('below', 'beside', 'over' or 'none').
function dorqLayOutPage(w, h, stripShown) {
  const pictureH = Math.min(h, (w * 3) / 4);
  const pictureW = Math.min(w, (h * 4) / 3);
  const portrait = h > w;
  if (portrait) {
    const stageH = pictureH;
    if (!stripShown) return { stage: { x: 0, y: 0, w, h: stageH }, strip: 'none' };
    if (h - stageH >= DORQ_STRIP_SIZE) return { stage: { x: 0, y: 0, w, h: stageH }, strip: 'below' };
    return { stage: { x: 0, y: 0, w, h }, strip: 'over' };
  }
  if (!stripShown) return { stage: { x: 0, y: 0, w, h }, strip: 'none' };
  if (w - pictureW >= DORQ_STRIP_SIZE) return { stage: { x: 0, y: 0, w: w - DORQ_STRIP_SIZE, h }, strip: 'beside' };
  return { stage: { x: 0, y: 0, w, h }, strip: 'over' };
}

// Puts the stage and the strip where dorqLayOutPage says, for the page's present size.
function dorqPlaceStage(stage, strip) {
  const place = dorqLayOutPage(window.innerWidth, window.innerHeight, !strip.hidden);
  Object.assign(stage.style, {
    left: place.stage.x + 'px',
    top: place.stage.y + 'px',
    width: place.stage.w + 'px',
    height: place.stage.h + 'px',
  });
  strip.dataset.place = place.strip;
  if (place.strip === 'below') strip.style.top = place.stage.h + 'px';
  else strip.style.removeProperty('top');
}
