#include "scroller/text_band.h"

#include "scroller/motion.h"
#include "scroller/pictures.h"

namespace scroller {

int FontItem(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  switch (c) {
    case '!': return 26;
    case '(': return 27;
    case ')': return 28;
    case '1': return 29;
    case '2': return 30;
    case ':': return 31;
    case '3': return 32;
    case '4': return 33;
    case '5': return 34;
    case '6': return 35;
    case '7': return 36;
    case '8': return 37;
    case '9': return 38;
    case '`': return 39;
    case ' ': return 40;
    case '?': return 41;
    case '.': return 42;
    case '-': return 43;
    case ',': return 44;
    case '0': return 48;
    default: return -1;
  }
}

char CharAt(std::string_view text, std::int32_t i) {
  if (i < 0 || static_cast<std::size_t>(i) >= text.size()) return '\0';
  return text[static_cast<std::size_t>(i)];
}

namespace {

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
    if (c == '#') RestartWindow(s, 2);
    if (c == '~') RestartWindow(s, 3);
    if (c == '@') RestartWindow(s, 1);
    s.WaveTime = NextWaveTime(s.WaveTime);
    const std::int32_t x = PositionX(s, i);
    const std::int32_t y = WaveY(s);
    const int item = FontItem(c);
    if (item >= 0) draw(item, x, y);
  }
  draw(kForeground, 20, 348);
}

}  // namespace scroller
