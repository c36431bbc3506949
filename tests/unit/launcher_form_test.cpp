// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The menu's picture, the About page's characters and first placement, the default title.
#include <gtest/gtest.h>

#include "launcher/about_form.h"
#include "launcher/cp437.h"
#include "launcher/embedded.h"
#include "launcher/menu_picture.h"
#include "platform/desktop_application.h"

namespace {

using platform::Rgb;
using platform::RgbImage;

// Pixels lie row by row, so x must be below the width: a larger one would read from a following
// row.
Rgb At(const RgbImage& image, int x, int y) { return image.pixels[static_cast<std::size_t>(y) * image.width + x]; }
bool Same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The pictures are decoded from bytes built into the program, anew for each test, so no test
// depends on files or on another test's changes.
class LauncherPicture : public ::testing::Test {
 protected:
  RgbImage skin = platform::DecodePng(DORQ_BYTES(launcher_skin));
  launcher::HighlightPictures lights = {
      platform::DecodePng(DORQ_BYTES(launcher_light1)), platform::DecodePng(DORQ_BYTES(launcher_light2)),
      platform::DecodePng(DORQ_BYTES(launcher_light3)), platform::DecodePng(DORQ_BYTES(launcher_light4))};
};

TEST_F(LauncherPicture, PicturesHaveTheirSizes) {
  EXPECT_EQ(skin.width, 300);
  EXPECT_EQ(skin.height, 225);
  const int sizes[4][2] = {{62, 39}, {60, 38}, {63, 40}, {65, 40}};
  for (int i = 0; i < 4; ++i) {
    // The lights are counted from 0 here but named from Image1 in the messages.
    EXPECT_EQ(lights[i].width, sizes[i][0]) << "Image" << i + 1;
    EXPECT_EQ(lights[i].height, sizes[i][1]) << "Image" << i + 1;
  }
}

// The skin sits 6 rows down with its key colour left black; the form's last column and its
// top rows are black too.
TEST_F(LauncherPicture, SkinAtSixRowsDownWithoutItsKeyColour) {
  // An empty set of lights leaves all four highlights dark, so only the skin is seen.
  const RgbImage shown = launcher::ComposeMenu(skin, lights, {});
  const Rgb key = launcher::KeyColour(skin);
  int keyPixels = 0;
  for (int y = 0; y < skin.height; ++y) {
    for (int x = 0; x < skin.width; ++x) {
      const Rgb s = At(skin, x, y);
      const bool isKey = Same(s, key);
      keyPixels += isKey;
      ASSERT_TRUE(Same(At(shown, x, y + 6), isKey ? Rgb{0, 0, 0} : s)) << x << "," << y;
    }
  }
  // Shows that the key colour really occurs in the skin; otherwise the black branch above would
  // never have been tried.
  EXPECT_GT(keyPixels, 0);
  for (int y = 0; y < 6; ++y) EXPECT_TRUE(Same(At(shown, 150, y), {0, 0, 0}));
  // The skin fills columns 0 to 299, so column 300 is the first it cannot reach.
  for (int y = 0; y < 238; ++y) EXPECT_TRUE(Same(At(shown, 300, y), {0, 0, 0}));
}

// A shown highlight covers its own rectangle, opaque, and nothing else; a dark one leaves the
// skin. Image1 to Image4 stand at (6, 110), (80, 109), (153, 108) and (227, 107) of the form.
TEST_F(LauncherPicture, EachLightCoversItsRectangleOpaque) {
  const RgbImage dark = launcher::ComposeMenu(skin, lights, {});
  const launcher::Area areas[] = {{6, 110, 62, 39}, {80, 109, 60, 38}, {153, 108, 63, 40}, {227, 107, 65, 40}};
  for (int i = 0; i < 4; ++i) {
    // The braces clear all four lights, so exactly one is lit in each round and every difference
    // from the dark picture belongs to it.
    launcher::Lights lit{};
    lit[i] = true;
    const RgbImage shown = launcher::ComposeMenu(skin, lights, lit);
    const launcher::Area& a = areas[i];
    int differing = 0;
    for (int y = 0; y < launcher::kFormHeight; ++y) {
      for (int x = 0; x < launcher::kFormWidth; ++x) {
        if (a.Contains(x, y)) {
          // Form coordinates become the highlight's own by subtracting its corner: form point (80,
          // 109) is pixel (0, 0) of Image2.
          ASSERT_TRUE(Same(At(shown, x, y), At(lights[i], x - a.left, y - a.top))) << "Image" << i + 1 << " " << x << "," << y;
          differing += !Same(At(shown, x, y), At(dark, x, y));
        } else {
          ASSERT_TRUE(Same(At(shown, x, y), At(dark, x, y))) << "Image" << i + 1 << " " << x << "," << y;
        }
      }
    }
    // Matching the rectangle would also succeed for a highlight that looks just like the skin, so
    // more than a quarter of its pixels must change: for Image1, 62 x 39 / 4 gives 604, so at
    // least 605.
    EXPECT_GT(differing, a.width * a.height / 4) << "Image" << i + 1 << " must visibly light its item";
  }
}

TEST(LauncherAboutPage, CodePage437ToUnicode) {
  const std::pair<unsigned char, const char*> table[] = {
      {'A', "A"}, {'\t', "\t"}, {'\n', "\n"}, {130, "\u00e9"}, {133, "\u00e0"}, {135, "\u00e7"}, {136, "\u00ea"},
      {138, "\u00e8"}, {144, "\u00c9"}, {176, "\u2591"}, {177, "\u2592"}, {196, "\u2500"}, {219, "\u2588"},
      {220, "\u2584"}, {221, "\u258c"}, {222, "\u2590"}, {223, "\u2580"}, {233, "\u0398"}, {249, "\u2219"},
      {254, "\u25a0"}, {255, "\u00a0"},
  };
  // The code is unsigned, so values above 127 stay positive in the table and in the message; the
  // cast is needed only to build the one-character input. Tab and newline pass through as
  // controls, not as the pictures the code page has for them.
  for (auto [code, utf8] : table)
    EXPECT_EQ(launcher::Cp437ToUtf8(std::string(1, static_cast<char>(code))), utf8) << int{code};
}

TEST(LauncherAboutPage, FirstShownCentredWithItsEdgesOnTheScreen) {
  // The frame of the old desktop: 767 x 560 around the stored text box.
  const platform::WindowSize outer{767, 560};
  const std::pair<platform::ScreenSize, launcher::AboutPlacement> table[] = {
      {{1024, 768}, {128, 104}}, {{1920, 1080}, {576, 260}}, {{767, 560}, {0, 0}},
      {{640, 480}, {0, 0}},      {{800, 500}, {16, 0}},      {{700, 900}, {0, 170}},
  };
  // Each edge is half the space left over, rounded down, and 0 when the window is larger than the
  // screen. For 1024 x 768 that is (1024 - 767) / 2 = 128 and (768 - 560) / 2 = 104. On 800 x 500
  // the height falls short by 60, so the top is 0 while the left is still 33 / 2 = 16.
  for (auto [screen, expected] : table)
    EXPECT_EQ(launcher::FirstAboutPlacement(screen, outer), expected) << screen.width << "x" << screen.height;
  // Another desktop's frame is centred as it is.
  EXPECT_EQ(launcher::FirstAboutPlacement({1024, 768}, {761, 553}), (launcher::AboutPlacement{131, 107}));
}

TEST(LauncherTitle, FromTheProgramFilesName) {
  const std::pair<const char*, const char*> table[] = {
      {"/usr/lib/zirkola-dorq/launcher", "Launcher"}, {"LAUNCHER.EXE", "Launcher"},
      {"build/launcher/launcher", "Launcher"},        {"/x/my.prog.bin", "My"},
      {"C:\\Program Files\\DoRQ\\launcher.exe", "Launcher"},
  };
  // The title is the part after the last slash or backslash, cut at its first dot, with a capital
  // first letter and the rest in lower case: "my.prog.bin" gives "My" and "LAUNCHER.EXE" gives
  // "Launcher".
  for (auto [path, title] : table) EXPECT_EQ(platform::DefaultTitle(path), title) << path;
}

}  // namespace
