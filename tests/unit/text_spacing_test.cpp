// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Letters at the reader's size keep to their own cells: no ink reaches into the next letter,
// and a word space after any letter stays a full space.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text.h"

namespace {

using platform::Canvas;
using platform::Surface;

constexpr int kReaderPoints = 9;  // the article pages' arial 9
constexpr int kLeft = 20, kTop = 10;
constexpr platform::Pixel kInk = platform::Rgb565(255, 255, 255);

// Every byte of Windows-1252 that stands for a character with ink (no controls, no spaces,
// none of the five undefined bytes).
std::vector<unsigned char> InkedBytes() {
  std::vector<unsigned char> out;
  for (int b = 0x21; b <= 0xFF; ++b)
    if (b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D && b != 0xA0)
      out.push_back(static_cast<unsigned char>(b));
  return out;
}

// The columns that hold ink, per column, after drawing text at (kLeft, kTop).
std::vector<bool> InkColumns(std::string_view text) {
  Surface s;
  Canvas c(s);
  c.Font.Size = kReaderPoints;
  c.Font.Color = {255, 255, 255};
  c.Brush.Style = platform::BrushStyle::Clear;
  c.TextOut(kLeft, kTop, text);
  std::vector<bool> cols(platform::kScreenWidth);
  for (int y = 0; y < kTop + 3 * c.TextHeight(); ++y)
    for (int x = 0; x < platform::kScreenWidth; ++x)
      if (s.At(x, y) == kInk) cols[static_cast<std::size_t>(x)] = true;
  return cols;
}

struct Span {
  int first = -1, last = -1;  // ink columns, -1 when none
};

Span InkSpan(const std::vector<bool>& cols, int from, int to) {
  Span span;
  for (int x = from; x < to; ++x)
    if (cols[static_cast<std::size_t>(x)]) {
      if (span.first < 0) span.first = x;
      span.last = x;
    }
  return span;
}

int Width(std::string_view text) { return platform::TextWidth(text, platform::PointsToPixels(kReaderPoints)); }

std::string Name(unsigned char b) { return "byte " + std::to_string(b) + " '" + std::string(1, static_cast<char>(b)) + "'"; }

TEST(TextSpacing, EveryGlyphsInkStaysInsideItsOwnCell) {
  for (unsigned char b : InkedBytes()) {
    const std::string g(1, static_cast<char>(b));
    const Span ink = InkSpan(InkColumns(g), 0, platform::kScreenWidth);
    ASSERT_GE(ink.first, 0) << Name(b) << " draws nothing";
    EXPECT_GE(ink.first, kLeft) << Name(b) << " reaches into the cell before it";
    EXPECT_LT(ink.last, kLeft + Width(g)) << Name(b) << " reaches into the cell after it";
  }
}

// The pairs where the letters ran together: a period or comma swallowed by the letter before,
// or two letters sharing a column. Each is drawn as one string and must show both glyphs'
// ink apart, the second starting no sooner than its own cell.
TEST(TextSpacing, NoInkCrossesIntoTheNextGlyph) {
  const std::string partners[] = {"z", ".", ",", "V", "x", "y", "A"};
  for (unsigned char b : InkedBytes()) {
    const std::string g(1, static_cast<char>(b));
    for (const std::string& p : partners) {
      for (const std::string& pair : {g + p, p + g}) {
        const std::string first = pair.substr(0, 1), second = pair.substr(1);
        const int boundary = kLeft + Width(first);
        const std::vector<bool> cols = InkColumns(pair);
        const Span left = InkSpan(cols, 0, boundary), right = InkSpan(cols, boundary, platform::kScreenWidth);
        // The second glyph drawn alone, moved to its cell, is exactly what lies past the boundary.
        const std::vector<bool> alone = InkColumns(second);
        const Span secondAlone = InkSpan(alone, 0, platform::kScreenWidth);
        ASSERT_GE(left.first, 0) << pair;
        EXPECT_EQ(right.first, secondAlone.first + Width(first)) << Name(b) << " in \"" << pair << "\"";
        EXPECT_EQ(right.last, secondAlone.last + Width(first)) << Name(b) << " in \"" << pair << "\"";
        EXPECT_EQ(left.last, InkSpan(InkColumns(first), 0, platform::kScreenWidth).last)
            << Name(b) << " in \"" << pair << "\"";
      }
    }
  }
}

TEST(TextSpacing, TheSpaceAfterEveryLetterKeepsTheFacesSpaceWidth) {
  const int space = Width(" ");
  ASSERT_GT(space, 0);
  for (unsigned char b : InkedBytes()) {
    const std::string g(1, static_cast<char>(b));
    for (const char* next : {"t", "l", "j", "."}) {
      const std::vector<bool> cols = InkColumns(g + " " + next);
      const int nextCell = kLeft + Width(g) + space;
      const Span letter = InkSpan(cols, 0, nextCell), after = InkSpan(cols, nextCell, platform::kScreenWidth);
      ASSERT_GE(after.first, 0) << Name(b);
      EXPECT_GE(after.first - letter.last - 1, space) << "\"" << g << " " << next << "\" (" << Name(b) << ")";
    }
  }
}

}  // namespace
