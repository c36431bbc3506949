// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// What touches mean on the reader's screens, in its own keys: on the title a tap is a key that
// leaves it; in the menu a tap on an entry walks the marker there and opens it, and a tap
// elsewhere does nothing (Escape would close the issue); on a page the upper half and a finger
// drawn down go back a page, the lower half and a finger drawn up go on, and the way back is
// Escape, to the menu.
#include "reader/articles.h"
#include "reader/gpl_form.h"

namespace reader {

namespace {

// An entry's row, 50 pixels high: its picture (114 x 45 at x 400, 40 below the entry's
// selection position) and the marker beside it.
constexpr int kEntryLeft = 400, kEntryWidth = 200, kEntryHeight = 50;
constexpr int kEntryTopBelowSelection = 38;

}  // namespace

void GplForm::NameTouchMap() {
  using namespace platform::vk;
  platform::TouchMap map;
  if (state_.Article != 0) {
    map.tapUpper = map.swipeDown = Up;
    map.tapLower = map.swipeUp = Down;
    map.back = Escape;
  } else if (state_.TitleShown) {
    map = platform::TapOnly(Space);
  } else {
    int chosen = 1;
    for (int n = 1; n <= kArticleCount; ++n)
      if (ArticleOf(n).selectY == state_.SelectY) chosen = n;
    for (int n = 1; n <= kArticleCount; ++n) {
      platform::TouchEntry entry{kEntryLeft, ArticleOf(n).selectY + kEntryTopBelowSelection, kEntryWidth, kEntryHeight, {}};
      entry.keys.assign(static_cast<std::size_t>(n > chosen ? n - chosen : chosen - n), n > chosen ? Down : Up);
      entry.keys.push_back(Enter);
      map.entries.push_back(entry);
    }
  }
  app_.SetTouchMap(map);
}

}  // namespace reader
