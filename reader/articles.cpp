// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "reader/articles.h"

#include <array>
#include <stdexcept>
#include <string>

namespace reader {

namespace {

constexpr int kLastPageWithText = 21;

// clang-format off
constexpr std::array<ArticleInfo, kArticleCount> kArticles{{
    // selectY entry header  x    y  last  alongX  start  step limit
    {80,       4,    6,    150,  0,  4,    true,   -300,  6,   145},
    {130,      5,    7,    80,   0,  17,   false,  -100,  2,   0},
    {180,      8,    32,   50,   0,  19,   true,   -200,  2,   50},
    {230,      33,   34,   40,   0,  10,   true,   800,   -2,  40},
    {280,      35,   36,   40,   0,  21,   false,  -100,  2,   0},
    {330,      9,    37,   40,   0,  4,    false,  -100,  2,   0},
}};

// The faded copy lies one pixel above or below the white one, page by page.
constexpr std::array<int, kLastPageWithText + 1> kFadeOffsets{
    0, 0, 0, 0, +1, -1, +1, +1, -1, +1, -1, +1, -1, +1, +1, -1, +1, -1, -1, +1, -1, -1};
// clang-format on

}  // namespace

const ArticleInfo& ArticleOf(int n) {
  if (n < 1 || n > kArticleCount) throw std::out_of_range("no article " + std::to_string(n));
  return kArticles[static_cast<std::size_t>(n - 1)];
}

int PageFirstLine(int page) { return page == 0 ? 0 : 17 * page - 1; }

int PageLineCount(int page) {
  if (page == 0) return 16;
  return page >= 1 && page <= kLastPageWithText ? 17 : 0;
}

int WhiteOffset(int page) { return page >= 0 && page <= 3 ? 1 : 0; }

int FadeOffset(int page) {
  return page >= 0 && page <= kLastPageWithText ? kFadeOffsets[static_cast<std::size_t>(page)] : 0;
}

}  // namespace reader
