// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The scroller's frames read as draw lists and held to its pictures table, its frame order,
// the logo's pulse and swing, the text band's window, wave and markers, and the ending; plus
// the pixels that only the additive logo can show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "tests/support/draw_lines.h"
#include "tests/support/program_run.h"

namespace {

using dorq::testing::ProgramRun;
using dorq::testing::RunHeadless;
using Lines = std::vector<std::string>;

const std::string kScroller = DORQ_BUILD_DIR "/scroller/scroller";

std::string Draw(int item, int x, int y) { return dorq::testing::DrawLine("DXImageList1", item, x, y); }

std::string Text(int n) {
  std::ifstream in(DORQ_SOURCE_DIR "/assets/scroller/text" + std::to_string(n) + ".txt", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Rounded(long double v) { return static_cast<int>(std::nearbyint(v)); }

struct ScrollerModel {
  std::string texts[3] = {Text(1), Text(2), Text(3)};
  int offset = 650, first = -2, last = 28, base = 0, speed = 2, textNumber = 1;
  std::uint32_t wave = 0;
  int width = 50, angle = 0, step = 1;

  static std::string Logo(int width, int angle, int strength) {
    const int left = 30 + Rounded(std::fabs(200 * std::cos(2 * std::numbers::pi * (angle & 255) / 256)));
    return "draw-add DXImageList1 47 " + std::to_string(left) + " 20 " + std::to_string(width) + " " +
           std::to_string(Rounded(width * 0.5L)) + " " + std::to_string(strength);
  }

  void Key(int code) {
    if (code == 38) ++speed;
    if (code == 40) --speed;
    speed = std::clamp(speed, 1, 20);
  }

  void Band(Lines& out) {
    const std::string text = texts[textNumber - 1];
    if (offset < -22) offset = -speed, ++first, ++last, base -= 22;
    offset -= speed;
    out.push_back(Draw(49, 20, 348));
    const int start = first, count = last - first + 1;
    for (int i = start; i < start + count; ++i) {
      const char c = i >= 0 && i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : '\0';
      const int next = c == '#' ? 2 : c == '~' ? 3 : c == '@' ? 1 : 0;
      if (next != 0) offset = 700, first = 0, last = 30, base = -22, textNumber = next;
      ++wave;
      const long double t = static_cast<std::int32_t>(wave);
      const int y = Rounded(30 * std::sin(t * 0.2L * 1 * 3.14L * 2 * 0.0015625L) + 240 + 4 * std::sin(t) * std::cos(t)) + 152;
      if (int item = dorq::testing::GlyphItem(c); item >= 0) out.push_back(Draw(item, base + offset + 22 * i + 22, y));
    }
    out.push_back(Draw(49, 20, 348));
  }

  Lines RegularFrame() {
    width += step;
    angle = angle + 1 == 360 ? 0 : angle + 1;
    if (width == 150) step = -1;
    if (width == 40) step = 1;
    Lines out{"fill 0", Draw(45, 20, 0), Draw(46, 400, 0), Logo(width, angle, width + 100)};
    Band(out);
    return out;
  }
};

// The opening: x and y of the slide, from (755, -500), x rounded to even after -2.5.
Lines SlideFrame(int& x, int& y) {
  x = Rounded(x - 2.5L);
  y += 3;
  if (x <= 400) x = 400;
  return {"fill 0", Draw(45, 20, y), Draw(46, x - 10, 0), Draw(49, 20, y + 348)};
}

// Walks the run's frames in order, taking the keys as they come between them; gives the
// texts shown, as a set of bits.
int ExpectRun(const ProgramRun& run, int frames) {
  int shown = 0;
  ScrollerModel model;
  int x = 755, y = -500, n = 0;
  for (const dorq::testing::TraceEvent& e : run.events) {
    if (e.kind == "key") model.Key(std::stoi(e.words.at(0)));
    if (e.kind != "flip" || ++n > frames) continue;
    Lines want;
    if (n <= 167) {
      want = SlideFrame(x, y);
      if (n == 1) want.insert(want.begin(), "fill 0");  // the tick's own fill, before the slide
    } else if (n == 168) {
      model.Band(want);  // over what the slide left: no fill
    } else {
      want = model.RegularFrame();
    }
    EXPECT_EQ(run.DrawList(n), want) << "frame " << n << " (speed " << model.speed << ", text " << model.textNumber << ")";
    if (run.DrawList(n) != want) return shown;
    shown |= 1 << model.textNumber;
  }
  EXPECT_GE(n, frames);
  return shown;
}

TEST(ScrollerFrames, SlideInLogoAndTheThreeTextsDrawWhatTheTablesSay) {
  // Speed 20 from frame 300 on: the window advances every frame and the texts follow each other.
  std::string keys = "f250:up,f260:down,f260:down,f260:down";
  for (int k = 0; k < 20; ++k) keys += ",f300:up";
  ProgramRun run = RunHeadless({kScroller, {"--trace-draws", "--keys", keys, "--until", "f1100"}, {}, false, {}});
  EXPECT_EQ(ExpectRun(run, 1100), 0b1110) << "texts 1, 2 and 3 each had their turn";
}

TEST(ScrollerFrames, AtSpeedTwoTheFirstTextRunsToItsMarker) {
  ProgramRun run = RunHeadless({kScroller, {"--trace-draws", "--until", "f2300"}, {}, false, {}});
  EXPECT_EQ(ExpectRun(run, 2300), 0b0110) << "text 1, then text 2 after its marker";
}

// Facts of the opening and the logo in words, against the frames.
TEST(ScrollerFrames, TheOpeningAndTheLogoMeetTheirStatedPositions) {
  ProgramRun run = RunHeadless({kScroller, {"--trace-draws", "--until", "f420"}, {}, false, {}});
  const Lines last = run.DrawList(167), regular = run.DrawList(169);
  EXPECT_EQ(last[1], Draw(45, 20, 1));
  EXPECT_EQ(last[2], Draw(46, 410, 0));
  EXPECT_EQ(regular[1], Draw(45, 20, 0));
  EXPECT_EQ(regular[2], Draw(46, 400, 0));
  EXPECT_EQ(regular[3], "draw-add DXImageList1 47 230 20 51 26 151") << "51 wide, left edge 230, strength 151";
  // Width 150 is reached on the 100th regular frame (angle 100), then it shrinks.
  EXPECT_EQ(run.DrawList(168 + 100)[3], ScrollerModel::Logo(150, 100, 250));
  EXPECT_EQ(run.DrawList(168 + 101)[3], ScrollerModel::Logo(149, 101, 249));
  // Angle 64 and 192 put the logo at its left end.
  EXPECT_EQ(run.DrawList(168 + 64)[3].substr(0, 29), "draw-add DXImageList1 47 30 2");
  EXPECT_EQ(run.DrawList(168 + 192)[3].substr(0, 29), "draw-add DXImageList1 47 30 2");
}

// The logo adds its light to what is under it: never darker than the pictures below, brighter
// where it glows, and nothing changed just outside its rectangle.
TEST(ScrollerFrames, TheLogoAddsItsLightToThePicturesUnderIt) {
  const int frame = 168 + 60;  // width 110, angle 60
  ProgramRun run = RunHeadless({kScroller, {"--trace-draws", "--until", "f" + std::to_string(frame + 1)}, {}, true,
                                std::to_string(frame) + "-" + std::to_string(frame)});
  ASSERT_EQ(run.DrawList(frame)[3], ScrollerModel::Logo(110, 60, 210));
  const int left = 30 + Rounded(std::fabs(200 * std::cos(2 * std::numbers::pi * 60 / 256)));
  const platform::RgbImage art = dorq::testing::ListedPicture("scroller", 45);
  const platform::RgbImage lettering = dorq::testing::ListedPicture("scroller", 46);
  const platform::RgbImage shown = dorq::testing::DumpedFrame(run, frame);
  const dorq::testing::Rgb8 black{0, 0, 0};
  auto under = [&](int x, int y) {
    if (x >= 400 && x < 400 + lettering.width && y < lettering.height) {
      const auto p = dorq::testing::ShownPixelOf(lettering, x - 400, y);
      if (p != black) return p;
    }
    if (x >= 20 && x < 20 + art.width && y < art.height) return dorq::testing::ShownPixelOf(art, x - 20, y);
    return black;
  };
  int brighter = 0;
  for (int y = 10; y < 90; ++y)
    for (int x = left - 10; x < left + 120; ++x) {
      const auto got = dorq::testing::PixelOf(shown, x, y), below = under(x, y);
      const bool inside = x >= left && x < left + 110 && y >= 20 && y < 20 + 55;
      if (!inside) {
        ASSERT_EQ(got, below) << x << "," << y;
        continue;
      }
      ASSERT_TRUE(got.r >= below.r && got.g >= below.g && got.b >= below.b) << x << "," << y;
      brighter += got != below;
    }
  EXPECT_GT(brighter, 110 * 55 / 10) << "the glow lights a good part of its rectangle";
}

// The ending after a key at frame 300, the 132nd regular frame: logo 118 wide at angle 132,
// whose left edge is 30 + rounded(|200 cos(2 pi 132 / 256)|) = 30 + rounded(199.04) = 229.
// After the 48 flips of the fade the lettering leaves by 8 pixels a frame while the logo,
// added in full, loses a pixel of width a frame where it stands; then the illustration rises.
TEST(ScrollerFrames, TheEndingShrinksTheLogoAddedInFullWhereItStands) {
  const int key = 300, fade = 48, firstSlide = key + fade + 1;
  ProgramRun run = RunHeadless({kScroller, {"--trace-draws", "--keys", "f300:esc"}, {}, true,
                                std::to_string(firstSlide) + "-" + std::to_string(firstSlide)});
  ASSERT_EQ(run.DrawList(key).at(3), "draw-add DXImageList1 47 229 20 118 59 218");
  for (int n = key + 1; n < firstSlide; ++n) EXPECT_EQ(run.DrawList(n), Lines{}) << "fade frame " << n;
  EXPECT_EQ(run.DrawList(firstSlide).at(3), "draw-add DXImageList1 47 229 20 117 58 255");
  EXPECT_EQ(run.DrawList(firstSlide + 43).at(3), "draw-add DXImageList1 47 229 20 74 37 255");
  for (int k = 1; k <= 44; ++k) {
    const int width = 118 - k;
    const Lines want{"fill 0", Draw(45, 20, 0), Draw(46, 400 + 8 * k, 0),
                     "draw-add DXImageList1 47 229 20 " + std::to_string(width) + " " +
                         std::to_string(Rounded(width * 0.5L)) + " 255"};
    EXPECT_EQ(run.DrawList(key + fade + k), want) << "slide-out frame " << k;
  }
  for (int k = 1; k <= 175; ++k)
    EXPECT_EQ(run.DrawList(key + fade + 44 + k), (Lines{"fill 0", Draw(45, 20, -4 * k)})) << "rise frame " << k;
  EXPECT_EQ(run.PresentedFrames(), key + fade + 44 + 175);

  // One pixel of the first slide-out frame, where the logo is 117 x 58 at (229, 20): its
  // column 21 and row 32 take the logo's from columns 71.8..75.2 and rows 110.3..113.8, all of
  // one colour, and lie over the illustration alone. In full strength the two add up, each
  // channel stopping at 255.
  const int x = 229 + 21, y = 20 + 32;
  const platform::RgbImage logo = dorq::testing::ListedPicture("scroller", 47);
  const platform::RgbImage art = dorq::testing::ListedPicture("scroller", 45);
  const dorq::testing::Rgb8 glow = dorq::testing::ShownPixelOf(logo, 71, 110);
  for (int ly = 109; ly <= 114; ++ly)
    for (int lx = 70; lx <= 76; ++lx) ASSERT_EQ(dorq::testing::ShownPixelOf(logo, lx, ly), glow) << lx << "," << ly;
  ASSERT_NE(glow, (dorq::testing::Rgb8{0, 0, 0}));
  const dorq::testing::Rgb8 under = dorq::testing::ShownPixelOf(art, x - 20, y);
  const dorq::testing::Rgb8 shown = dorq::testing::DumpedPixel(run, firstSlide, x, y);
  // Kept to the surface's 5, 6 and 5 bits.
  EXPECT_EQ(shown.r >> 3, std::min(255, under.r + glow.r) >> 3) << under.r << " + " << glow.r;
  EXPECT_EQ(shown.g >> 2, std::min(255, under.g + glow.g) >> 2) << under.g << " + " << glow.g;
  EXPECT_EQ(shown.b >> 3, std::min(255, under.b + glow.b) >> 3) << under.b << " + " << glow.b;
}

}  // namespace
