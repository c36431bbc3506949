// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// What tests expect in a draw list: the trace line of a picture drawn, and the picture font's
// character table as the intro's and the scroller's font tables give it.
#pragma once

#include <string>
#include <string_view>

namespace dorq::testing {

inline std::string DrawLine(const std::string& list, int item, int x, int y) {
  return "draw " + list + " " + std::to_string(item) + " " + std::to_string(x) + " " + std::to_string(y);
}

// The item that draws a character, or -1 for none.
inline int GlyphItem(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c == '0') return 48;
  constexpr std::string_view kMarks = "!()12:3456789` ?.-,";  // items 26..44 in this order
  const auto at = kMarks.find(c);
  return c != '\0' && at != std::string_view::npos ? 26 + static_cast<int>(at) : -1;
}

}  // namespace dorq::testing
