// The picture font's character table as the intro's and the scroller's font tables give it:
// the item that draws a character, or -1 for none.
#pragma once

#include <string_view>

namespace dorq::testing {

inline int GlyphItem(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c == '0') return 48;
  constexpr std::string_view kMarks = "!()12:3456789` ?.-,";  // items 26..44 in this order
  const auto at = kMarks.find(c);
  return c != '\0' && at != std::string_view::npos ? 26 + static_cast<int>(at) : -1;
}

}  // namespace dorq::testing
