// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include "platform/drawing/scaling.h"

namespace {

using platform::LayOutPicture;
using platform::Scale;

TEST(PictureLayout, WhereThePictureLandsAndHowItIsEnlarged) {
  struct Case {
    Scale scale;
    int windowW, windowH;
    int x, y, w, h, prescale;
    bool linear;
  } cases[] = {
      // Whole multiples: the nearest copy, whatever the mode.
      {Scale::Sharp, 640, 480, 0, 0, 640, 480, 1, false},
      {Scale::Sharp, 1280, 1024, 0, 32, 1280, 960, 1, false},
      {Scale::Integer, 1280, 960, 0, 0, 1280, 960, 1, false},
      // 1280 x 720: the 4:3 area is 1.5 times the picture.
      {Scale::Sharp, 1280, 720, 160, 0, 960, 720, 1, true},
      {Scale::Integer, 1280, 720, 320, 120, 640, 480, 1, false},
      {Scale::Nearest, 1280, 720, 160, 0, 960, 720, 1, false},
      // 1920 x 1080: 2.25 times; sharp doubles first, then filters the last quarter.
      {Scale::Sharp, 1920, 1080, 240, 0, 1440, 1080, 2, true},
      {Scale::Integer, 1920, 1080, 320, 60, 1280, 960, 1, false},
      {Scale::Nearest, 1920, 1080, 240, 0, 1440, 1080, 1, false},
      // 3840 x 2160: 4.5 times.
      {Scale::Sharp, 3840, 2160, 480, 0, 2880, 2160, 4, true},
      {Scale::Integer, 3840, 2160, 640, 120, 2560, 1920, 1, false},
      // A tall window: the area is as wide as the window, centred from top to bottom.
      {Scale::Sharp, 800, 1000, 0, 200, 800, 600, 1, true},
      // Smaller than the picture: brought down to fit, integer too, rather than cut.
      {Scale::Integer, 400, 300, 0, 0, 400, 300, 1, true},
      {Scale::Sharp, 320, 480, 0, 120, 320, 240, 1, true},
  };
  for (const Case& c : cases) {
    auto l = LayOutPicture(c.scale, c.windowW, c.windowH);
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.scale) << " in " << c.windowW << "x" << c.windowH);
    EXPECT_EQ(l.x, c.x);
    EXPECT_EQ(l.y, c.y);
    EXPECT_EQ(l.w, c.w);
    EXPECT_EQ(l.h, c.h);
    EXPECT_EQ(l.prescale, c.prescale);
    EXPECT_EQ(l.linear, c.linear);
  }
}

TEST(PictureLayout, WindowOpensAtTheLargestWholeMultipleThatFitsWithItsFrame) {
  struct Case {
    int usableW, usableH, frameW, frameH, multiple;
  } cases[] = {
      {1920, 1050, 2, 26, 2},  // 1920 x 1080 less a panel: 1280 x 960 and its frame fit
      {1920, 1040, 2, 90, 1},  // a frame too tall for 960 rows
      {1280, 690, 2, 26, 1},   // 1280 x 720
      {1024, 738, 2, 26, 1},   // 1024 x 768
      {3840, 2130, 4, 30, 4},  // 3840 x 2160
      {600, 400, 2, 26, 1},    // smaller than the picture: still the picture's own size
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::WindowMultiple(c.usableW, c.usableH, c.frameW, c.frameH), c.multiple)
        << c.usableW << "x" << c.usableH;
}

TEST(PictureLayout, VsyncOnlyWhereEveryFrameLastsWholeRefreshes) {
  for (int hz : {60, 120, 180, 240}) EXPECT_TRUE(platform::VsyncSuits(hz)) << hz;
  for (int hz : {0, 30, 50, 75, 90, 100, 144, 165}) EXPECT_FALSE(platform::VsyncSuits(hz)) << hz;
}

}  // namespace
