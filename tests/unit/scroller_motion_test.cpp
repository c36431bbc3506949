// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/keys.h"
#include "scroller/motion.h"

namespace {

using scroller::ScrollerState;

TEST(ScrollerRounding, HalvesGoToTheEvenNeighbour) {
  struct Case {
    long double value;
    int rounded;
  } cases[] = {{752.5L, 752}, {749.5L, 750}, {20.5L, 20}, {21.5L, 22}, {-2.5L, -2}, {-3.5L, -4}, {74.4L, 74}};
  for (const Case& c : cases) EXPECT_EQ(scroller::Rounded(c.value), c.rounded) << static_cast<double>(c.value);
}

// The window advances when ScrollOffset has run below -22; returns the frames between the
// last two advances and the average pixels per frame of one character over many frames.
struct SpeedRun {
  int framesPerAdvance;
  double pixelsPerFrame;
};

SpeedRun RunAtSpeed(int speed) {
  ScrollerState s;
  s.ScrollSpeed = speed;
  for (int f = 0; f < 1000; ++f) scroller::ScrollStep(s);  // past the start offset of 650
  const int start = scroller::PositionX(s, 100);
  int lastAdvance = -1, gap = 0;
  constexpr int kFrames = 4620;  // a multiple of every advance period
  for (int f = 0; f < kFrames; ++f) {
    const int first = s.WindowFirst;
    scroller::ScrollStep(s);
    EXPECT_EQ(s.WindowLast, s.WindowFirst + 30);
    if (s.WindowFirst != first) {
      if (lastAdvance >= 0) gap = f - lastAdvance;
      lastAdvance = f;
    }
  }
  return {gap, static_cast<double>(start - scroller::PositionX(s, 100)) / kFrames};
}

TEST(ScrollerSpeedModel, AdvancePeriodsAndAveragePixelsPerFrame) {
  struct Case {
    int speed;
    int framesPerAdvance;
    double pixelsPerFrame;
  } cases[] = {{1, 22, 1},   {2, 11, 2},   {3, 7, 3.14},  {4, 5, 4.4},   {5, 4, 5.5},  {6, 3, 7.33}, {7, 3, 7.33},
               {8, 2, 11},   {9, 2, 11},   {10, 2, 11},   {11, 2, 11},   {12, 1, 22},  {15, 1, 22},  {20, 1, 22}};
  for (const Case& c : cases) {
    SpeedRun run = RunAtSpeed(c.speed);
    EXPECT_EQ(run.framesPerAdvance, c.framesPerAdvance) << "speed " << c.speed;
    EXPECT_NEAR(run.pixelsPerFrame, c.pixelsPerFrame, 0.01) << "speed " << c.speed;
  }
}

TEST(ScrollerSpeedModel, FirstCharacterStartsAt670AndTheFirstAdvanceComesAfterTheStartOffset) {
  ScrollerState s;
  scroller::ScrollStep(s);
  EXPECT_EQ(scroller::PositionX(s, -2), 626);
  EXPECT_EQ(scroller::PositionX(s, -1), 648);
  EXPECT_EQ(scroller::PositionX(s, 0), 670);
  // 650 down to -24 at 2 a frame: the window first moves in the 338th frame.
  int frames = 1;
  while (s.WindowFirst == -2) {
    scroller::ScrollStep(s);
    ++frames;
  }
  EXPECT_EQ(frames, 338);
  EXPECT_EQ(s.WindowFirst, -1);
  EXPECT_EQ(s.WindowLast, 29);
  EXPECT_EQ(s.WindowBase, -22);
  EXPECT_EQ(s.ScrollOffset, -4);
}

TEST(ScrollerWave, SlowTermUses314AndOneSixHundredFortieth) {
  EXPECT_NEAR(static_cast<double>(scroller::SlowWaveAngle(31000, 1)), 60.8375, 1e-12);
  // With pi the angle would be 60.868...: the show's constant is not pi.
  EXPECT_GT(std::fabs(static_cast<double>(scroller::SlowWaveAngle(31000, 1)) - 31000 * 0.2 * 2 * std::numbers::pi / 640),
            0.03);
}

TEST(ScrollerWave, CharacterTopsByWaveTime) {
  struct Case {
    std::uint32_t waveTime;
    int y;
  } cases[] = {{0, 392}, {1, 394}, {31, 392}, {1000, 422}, {31000, 363}, {31001, 364}, {0x7FFFFFFFu, 407},
               // Past 2^31 the counter reads negative, as the wrapped signed counter did.
               {0x80000000u, 380}};
  for (const Case& c : cases) {
    ScrollerState s;
    s.WaveTime = c.waveTime;
    EXPECT_EQ(scroller::WaveY(s), c.y) << c.waveTime;
  }
}

// The top is the extended-precision sum rounded, whatever way it is worked out: every counter
// value of long stretches at the start, around the sign change and the wrap, including the
// sums that lie within a thousandth of a half (where double and extended could round apart).
TEST(ScrollerWave, TopsAreTheExtendedSumRounded) {
  struct Stretch {
    std::uint32_t from, count;
  } stretches[] = {{0, 600000}, {0x7FFFFFFFu - 100000, 200000}, {0xFFFFFFFFu - 100000, 200000}};
  for (const std::int32_t frequency : {1, 7}) {
    int nearHalf = 0;
    ScrollerState s;
    s.WaveFrequency = frequency;
    for (const Stretch& stretch : stretches) {
      for (std::uint32_t n = 0; n < stretch.count; ++n) {
        s.WaveTime = stretch.from + n;
        const long double t = static_cast<std::int32_t>(s.WaveTime);
        const long double y =
            30 * std::sin(t * 0.2L * frequency * 3.14L * 2 * 0.0015625L) + 240 + 4 * std::sin(t) * std::cos(t);
        if (std::fabs(std::fabs(y - std::nearbyint(y)) - 0.5L) < 1e-3L) ++nearHalf;
        ASSERT_EQ(scroller::WaveY(s), scroller::Rounded(y) + 152) << s.WaveTime << " frequency " << frequency;
      }
    }
    EXPECT_GT(nearHalf, 50) << "frequency " << frequency;
  }
}

TEST(ScrollerWave, TopsStayInsideTheForegroundBand) {
  ScrollerState s;
  for (std::uint32_t t = 0; t < 200000; t += 7) {
    s.WaveTime = t;
    const int y = scroller::WaveY(s);
    EXPECT_GE(y, 360);
    EXPECT_LE(y, 424);
    if (y < 360 || y > 424) break;
  }
}

TEST(ScrollerWave, CounterWrapsAt32Bits) {
  EXPECT_EQ(scroller::NextWaveTime(0xFFFFFFFFu), 0u);
  EXPECT_EQ(scroller::NextWaveTime(0x7FFFFFFFu), 0x80000000u);
}

TEST(ScrollerLogo, PulsesBetween40And150AndSwings) {
  ScrollerState s;
  scroller::StepLogo(s);
  EXPECT_EQ(s.LogoWidth, 51);
  EXPECT_EQ(s.LogoAngle, 1);
  EXPECT_EQ(scroller::LogoRect(s.LogoWidth, s.LogoAngle).x, 230);
  EXPECT_EQ(scroller::LogoStrength(s.LogoWidth), 151);

  int minWidth = s.LogoWidth, maxWidth = s.LogoWidth, turnsAtTop = 0, turnsAtBottom = 0;
  for (int f = 2; f <= 1000; ++f) {
    const int before = s.LogoWidth;
    scroller::StepLogo(s);
    EXPECT_EQ(std::abs(s.LogoWidth - before), 1);
    EXPECT_EQ(s.LogoAngle, f % 360);
    minWidth = std::min(minWidth, s.LogoWidth);
    maxWidth = std::max(maxWidth, s.LogoWidth);
    turnsAtTop += s.LogoWidth == 150;
    turnsAtBottom += s.LogoWidth == 40;
    if (f == 100) {
      EXPECT_EQ(s.LogoWidth, 150);
    }
    if (f == 210) {
      EXPECT_EQ(s.LogoWidth, 40);
    }
  }
  EXPECT_EQ(minWidth, 40);
  EXPECT_EQ(maxWidth, 150);
  EXPECT_GT(turnsAtTop, 1);
  EXPECT_GT(turnsAtBottom, 1);
}

TEST(ScrollerLogo, RectangleByWidthAndAngle) {
  struct Case {
    int width, angle;
    platform::Rect rect;
  } cases[] = {
      {41, 0, {230, 20, 41, 20}},    // 20.5 to the even 20
      {43, 0, {230, 20, 43, 22}},    // 21.5 to 22
      {149, 0, {230, 20, 149, 74}},  // 74.5 to 74
      {51, 64, {30, 20, 51, 26}},    {50, 192, {30, 20, 50, 25}},  {50, 128, {230, 20, 50, 25}},
      {50, 256, {230, 20, 50, 25}},  // the table is read at angle mod 256
      {50, 359, {194, 20, 50, 25}},  // last angle before the wrap to 0
      {50, 320, {30, 20, 50, 25}},   {1, 10, {224, 20, 1, 0}},    {0, 10, {224, 20, 0, 0}},
      {-3, 10, {224, 20, -3, -2}},
  };
  for (const Case& c : cases) {
    platform::Rect r = scroller::LogoRect(c.width, c.angle);
    EXPECT_EQ(r.x, c.rect.x) << c.width << " " << c.angle;
    EXPECT_EQ(r.y, c.rect.y);
    EXPECT_EQ(r.width, c.rect.width);
    EXPECT_EQ(r.height, c.rect.height) << c.width;
  }
}

TEST(ScrollerKeys, SpeedStaysBetween1And20WhateverTheKey) {
  using namespace platform::vk;
  struct Case {
    int speed;
    platform::VirtualKey key;
    int after;
  } cases[] = {{2, Up, 3},  {2, Down, 1}, {1, Down, 1},      {20, Up, 20}, {19, Up, 20},
               {2, M, 2},   {2, Escape, 2}, {2, KeypadPlus, 2}, {1, Space, 1}, {20, Enter, 20}};
  for (const Case& c : cases) EXPECT_EQ(scroller::SpeedAfterKey(c.speed, c.key), c.after) << c.speed << " " << c.key;
}

TEST(ScrollerSlideIn, Takes167StepsAndNeverReachesTheLimit) {
  scroller::SlidePosition p = scroller::kSlideInStart;
  std::vector<scroller::SlidePosition> steps;
  do {
    p = scroller::NextSlideIn(p);
    steps.push_back(p);
  } while (p.y < 0);
  ASSERT_EQ(steps.size(), 167u);
  EXPECT_EQ(steps.front().x, 752);
  EXPECT_EQ(steps.front().y, -497);
  EXPECT_EQ(steps[1].x, 750);
  EXPECT_EQ(steps[2].x, 748);
  EXPECT_EQ(steps.back().x, 420);
  EXPECT_EQ(steps.back().y, 1);
  for (std::size_t i = 1; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i - 1].x - steps[i].x, 2) << i;
    EXPECT_EQ(steps[i].y - steps[i - 1].y, 3) << i;
  }
  // Near the end of its travel the limit holds the lettering at 400.
  EXPECT_EQ(scroller::NextSlideIn({401, 0}).x, 400);
}

}  // namespace
