// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "reader/word_wrap.h"

namespace reader {

namespace {

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

std::vector<std::string> WrapLine(std::string_view line, int width, const MeasureText& measure) {
  std::vector<std::string> out;
  std::string_view rest = line;
  while (true) {
    if (measure(TrimRight(rest)) <= width) {
      out.emplace_back(rest);
      return out;
    }
    // The longest run of words that fits: a break lies before each word that follows spaces.
    std::size_t cut = 0;
    for (std::size_t k = 1; k < rest.size(); ++k) {
      if (rest[k - 1] != ' ' || rest[k] == ' ') continue;
      std::string_view head = TrimRight(rest.substr(0, k));
      if (head.empty()) continue;  // only the indent so far
      if (measure(head) > width) break;
      cut = k;
    }
    if (cut == 0) {
      // No word boundary fits: cut the first word where it overflows.
      std::size_t start = rest.find_first_not_of(' ');
      cut = start + 1;
      while (cut < rest.size() && measure(rest.substr(0, cut + 1)) <= width) ++cut;
    }
    out.emplace_back(rest.substr(0, cut));
    rest.remove_prefix(cut);
    if (rest.empty()) return out;
  }
}

std::vector<std::string> WrapText(std::string_view text, int width, const MeasureText& measure) {
  std::vector<std::string> out;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string> wrapped = WrapLine(line, width, measure);
    out.insert(out.end(), std::make_move_iterator(wrapped.begin()), std::make_move_iterator(wrapped.end()));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

}  // namespace reader
