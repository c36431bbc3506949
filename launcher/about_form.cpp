#include "launcher/about_form.h"

#include <algorithm>
#include <string_view>

#include "launcher/cp437.h"
#include "launcher/embedded.h"

namespace launcher {

namespace {
std::string_view AboutPage() {
  auto bytes = DORQ_BYTES(launcher_about);
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
}  // namespace

AboutPlacement FirstAboutPlacement(platform::ScreenSize screen) {
  return {std::max(0, (screen.width - kAboutOuterWidth) / 2), std::max(0, (screen.height - kAboutOuterHeight) / 2)};
}

// Memo1's font: "Terminal" 20 px, a fixed-width face with the block, shade and line glyphs of
// the page.
Form2::Form2(platform::ScreenSize screen)
    : screen_(screen),
      window_("About", kAboutClientWidth, kAboutClientHeight, Cp437ToUtf8(AboutPage()), "Terminal", 20) {}

void Form2::Show() {
  AboutPlacement at = FirstAboutPlacement(screen_);
  window_.Show(at.left, at.top);
}

}  // namespace launcher
