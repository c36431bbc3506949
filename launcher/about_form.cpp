// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "launcher/about_form.h"

#include <algorithm>
#include <string_view>

#include "launcher/cp437.h"
#include "launcher/embedded.h"
#include "launcher/icon.h"

namespace launcher {

namespace {
std::string_view AboutPage() {
  auto bytes = DORQ_BYTES(launcher_about);
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
}  // namespace

AboutPlacement FirstAboutPlacement(platform::ScreenSize screen, platform::WindowSize outer) {
  return {std::max(0, (screen.width - outer.width) / 2), std::max(0, (screen.height - outer.height) / 2)};
}

// Memo1's font: "Terminal" 20 px, a fixed-width face with the block, shade and line glyphs of
// the page. The window's icon has a 32 x 32 and a 48 x 48 image.
Form2::Form2(platform::ScreenSize screen)
    : screen_(screen),
      window_("About", kAboutClientWidth, kAboutClientHeight, Cp437ToUtf8(AboutPage()), "Terminal", 20) {
  window_.SetIcons(Icons());
}

void Form2::Show() {
  AboutPlacement at = FirstAboutPlacement(screen_, window_.OuterSize());
  window_.Show(at.left, at.top);
}

}  // namespace launcher
