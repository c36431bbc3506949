// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// A hidden multi-line text box holding an article: its text wrapped into display lines at the
// box's width in its font, read back line by line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reader/word_wrap.h"

namespace reader {

// The 473-pixel article boxes leave 465 pixels for text inside their borders and margins;
// their font is the 13-pixel sans-serif.
constexpr int kMemoTextWidth = 465;
constexpr int kMemoFontPixels = 13;

class Memo {
 public:
  Memo(std::string name, std::string_view text, int textWidth, const MeasureText& measure);

  const std::string& Name() const { return name_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  // Display line index; empty past the end (or before the start).
  std::string_view Line(int index) const;

 private:
  std::string name_;
  std::vector<std::string> lines_;
};

// Measures text as the article boxes' font does.
int MeasureMemoText(std::string_view text);

}  // namespace reader
