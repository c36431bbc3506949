// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "scroller/text_band.h"

#include "scroller/motion.h"
#include "shared/picture_font.h"
#include "scroller/pictures.h"

namespace scroller {

// The negative test comes before the cast, which would turn -1 into a huge index. The window
// starts at -2, so its first positions lie before the text.
char CharAt(std::string_view text, std::int32_t i) {
  if (i < 0 || static_cast<std::size_t>(i) >= text.size()) return '\0';
  return text[static_cast<std::size_t>(i)];
}

namespace {

// Keeps WindowLast at WindowFirst + 30, so the next frame again has 31 positions.
void RestartWindow(ScrollerState& s, std::int32_t nextText) {
  s.ScrollOffset = 700;
  s.WindowFirst = 0;
  s.WindowLast = 30;
  s.WindowBase = -kCellWidth;
  s.TextNumber = nextText;
}

}  // namespace

void TextBand(ScrollerState& s, std::string_view text, const DrawItem& draw) {
  ScrollStep(s);
  draw(kForeground, 20, 348);
  // The positions are fixed here: a marker changes the fields, not this frame's loop.
  const std::int32_t first = s.WindowFirst;
  const std::int32_t count = s.WindowLast - s.WindowFirst + 1;
  for (std::int32_t k = 0; k < count; ++k) {
    const std::int32_t i = first + k;
    const char c = CharAt(text, i);
    // The rest of this frame still reads the old text, but PositionX already gets the reset
    // fields.
    if (c == '#') RestartWindow(s, 2);
    if (c == '~') RestartWindow(s, 3);
    if (c == '@') RestartWindow(s, 1);
    // Advances for positions without a picture too, so the wave keeps its shape across gaps.
    s.WaveTime = NextWaveTime(s.WaveTime);
    const std::int32_t x = PositionX(s, i);
    const std::int32_t y = WaveY(s);
    const int item = dorq::PictureFontItem(c);
    if (item >= 0) draw(item, x, y);
  }
  draw(kForeground, 20, 348);
}

}  // namespace scroller
