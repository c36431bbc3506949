// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "intro/credits.h"

#include "shared/picture_font.h"

namespace intro {

namespace {
constexpr std::int32_t kRowGap = 70;
constexpr std::int32_t kReentryY = 500;
constexpr std::int32_t kTopLimit = -70;
constexpr std::int32_t kLineLength = 14;
constexpr std::int32_t kLastShownLineStart = 70;  // line 5; past it the text starts again
}  // namespace

RowTexts ParseRowTexts(std::span<const std::uint8_t> bytes) {
  RowTexts rows;
  std::size_t row = 0;
  for (std::uint8_t b : bytes) {
    if (b == '\n') {
      // Stops before row can index past the array; further lines are dropped, and missing ones
      // stay empty, which DrawRows pads with spaces.
      if (++row == rows.size()) break;
    } else if (b != '\r') {
      rows[row].push_back(static_cast<char>(b));
    }
  }
  return rows;
}

void AdvanceRows(ShowState& s) {
  if (s.RowsFree == 0) {
    s.RowY[0] -= s.ScrollStep;
    // Holds only until a row re-enters: with row 0 back at 500, this would drag the rows still
    // climbing down after it.
    for (int k = 1; k < kRows; ++k) s.RowY[k] = s.RowY[0] + kRowGap * k;
  } else {
    for (std::int32_t& y : s.RowY) y -= s.ScrollStep;
  }
  if (s.RowY[0] < kTopLimit) {
    s.RowY[0] = kReentryY;
    s.RowsFree = 1;
    s.RowFirst[0] += kLineLength;
    s.RowLast[0] += kLineLength;
    // Row 0's window starts at 0, 14 and so on to 70; the next step gives 84, so every row
    // restarts below the screen, locked again.
    if (s.RowFirst[0] > kLastShownLineStart) {
      for (int k = 0; k < kRows; ++k) {
        s.RowFirst[k] = 0;
        s.RowLast[k] = kLineLength - 1;
        s.RowY[k] = kReentryY + kRowGap * k;
      }
      s.RowsFree = 0;
    }
  }
  for (int k = 1; k < kRows; ++k) {
    if (s.RowY[k] < kTopLimit) {
      // When row 1 leaves, row 0 has climbed about 70 from 500, so row 1 also returns near 500.
      s.RowY[k] = s.RowY[0] + kRowGap * k;
      s.RowsFree = 1;
      s.RowFirst[k] += kLineLength;
      s.RowLast[k] += kLineLength;
    }
  }
}

int CreditGlyph(char c, int row) {
  // In row 2, 'c' gives item 52; elsewhere it draws nothing.
  if (c >= 'a' && c <= 'l') return row == 2 ? 50 + (c - 'a') : -1;  // the contact address
  return dorq::PictureFontItem(c);
}

bool IsPauseMarker(char c, int row) { return c == '@' && row >= 3 && row <= 6; }

}  // namespace intro
