// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "launcher/menu_picture.h"

#include <algorithm>

namespace launcher {

namespace {

// Composes the menu's picture in memory. ComposeMenu lays the skin over a black image of the
// form's size, then the lit pictures over the skin; Draw does the clipped copying for both.
bool Same(platform::Rgb a, platform::Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Draws src with its top-left corner at (x, y), clipped to dst; pixels of the key colour
// (when given) are not drawn.
void Draw(platform::RgbImage& dst, const platform::RgbImage& src, int x, int y, const platform::Rgb* key) {
  // Starting at -y skips source rows above dst: with y = -6, sy begins at 6 and lands on row 0.
  for (int sy = std::max(0, -y); sy < src.height && y + sy < dst.height; ++sy) {
    for (int sx = std::max(0, -x); sx < src.width && x + sx < dst.width; ++sx) {
      const platform::Rgb p = src.pixels[static_cast<std::size_t>(sy) * src.width + sx];
      if (key != nullptr && Same(p, *key)) continue;
      dst.pixels[static_cast<std::size_t>(y + sy) * dst.width + x + sx] = p;
    }
  }
}

}  // namespace

platform::Rgb KeyColour(const platform::RgbImage& skin) {
  // First pixel of the last row, so the skin must not be empty.
  return skin.pixels[static_cast<std::size_t>(skin.height - 1) * skin.width];
}

platform::RgbImage ComposeMenu(const platform::RgbImage& skin, const HighlightPictures& pictures, const Lights& lights) {
  platform::RgbImage out{kFormWidth, kFormHeight,
                         std::vector<platform::Rgb>(static_cast<std::size_t>(kFormWidth) * kFormHeight, {0, 0, 0})};
  const platform::Rgb key = KeyColour(skin);
  // A skin larger than the form gets negative offsets, which Draw clips on both sides.
  Draw(out, skin, (kFormWidth - skin.width) / 2, (kFormHeight - skin.height) / 2, &key);
  for (int i = 0; i < 4; ++i) {
    if (!lights[i]) continue;
    const Area& a = AreaOf(static_cast<Component>(static_cast<int>(Component::Image1) + i));
    // No key here: pixels that match the skin's key colour are drawn too.
    Draw(out, pictures[i], a.left, a.top, nullptr);
  }
  return out;
}

}  // namespace launcher
