// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "reader/memo.h"

#include "platform/text.h"

namespace reader {

// Wraps the text once at construction, so later reads only index stored lines; measure is not
// kept.
Memo::Memo(std::string name, std::string_view text, int textWidth, const MeasureText& measure)
    : name_(std::move(name)), lines_(WrapText(text, textWidth, measure)) {}

std::string_view Memo::Line(int index) const {
  // A blank stored line also reads as empty, so only LineCount() tells where the text ends.
  if (index < 0 || index >= LineCount()) return {};
  // The view points into lines_ and must not outlive this Memo.
  return lines_[static_cast<std::size_t>(index)];
}

int MeasureMemoText(std::string_view text) { return platform::TextWidth(text, kMemoFontPixels); }

}  // namespace reader
