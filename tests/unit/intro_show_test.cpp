// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "intro/animation.h"
#include "intro/credits.h"

namespace {

using intro::ShowState;

intro::RowTexts CarriedCredits() {
  std::ifstream in(std::string(DORQ_SOURCE_DIR) + "/assets/intro/credits.txt", std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return intro::ParseRowTexts(bytes);
}

// The rows after `frames` scroller frames from a fresh display.
ShowState Scrolled(int frames) {
  ShowState s;
  for (int f = 0; f < frames; ++f) {
    // The step is set before every call, so each frame climbs 3 pixels whatever AdvanceRows leaves
    // in the field: row 0 goes from 500 to 482 in 6 frames.
    s.ScrollStep = 3;
    intro::AdvanceRows(s);
  }
  return s;
}

TEST(IntroAnimation, HalfStepsRoundToEvenGiveTheSixtyFrameRhythm) {
  double pos = 62.0;
  EXPECT_EQ(intro::AdvanceAnimation(pos), 62) << "the first frame draws the empty item";
  std::vector<int> turn;
  for (int f = 0; f < 60; ++f) turn.push_back(intro::AdvanceAnimation(pos));
  const std::vector<int> start{63, 64, 64, 64, 65, 66, 66, 66};
  EXPECT_EQ(std::vector<int>(turn.begin(), turn.begin() + 8), start);
  EXPECT_EQ(std::vector<int>(turn.end() - 4, turn.end()), (std::vector<int>{91, 92, 92, 92}));
  for (int item = 63; item <= 92; ++item)
    EXPECT_EQ(std::count(turn.begin(), turn.end(), item), item % 2 ? 1 : 3) << item;
  for (int f = 0; f < 600; ++f) {
    int item = intro::AdvanceAnimation(pos);
    EXPECT_EQ(item, turn[static_cast<std::size_t>(f % 60)]);
    ASSERT_NE(item, 93);
  }
}

TEST(IntroCredits, RowsClimbReenterAndRestartOnTheirFrames) {
  struct Case {
    int frame;
    std::array<std::int32_t, 8> rowY;
    std::int32_t first0, first3, rowsFree;
  } cases[] = {
      {0, {500, 570, 640, 710, 780, 850, 920, 990}, 0, 0, 0},
      {6, {482, 552, 622, 692, 762, 832, 902, 972}, 0, 0, 0},
      {7, {479, 549, 619, 689, 759, 829, 899, 969}, 0, 0, 0},  // the first line's top shows
      {190, {-70, 0, 70, 140, 210, 280, 350, 420}, 0, 0, 0},
      {191, {500, -3, 67, 137, 207, 277, 347, 417}, 14, 0, 1},  // row 0 re-enters
  };
  // A row stays at -70 and re-enters on the next step, 573 pixels lower: row 0 would reach -73 on
  // frame 191 and stands at 500 instead, its window moved on by 14 characters.
  for (const Case& c : cases) {
    ShowState s = Scrolled(c.frame);
    EXPECT_EQ(s.RowY, c.rowY) << "frame " << c.frame;
    EXPECT_EQ(s.RowFirst[0], c.first0) << "frame " << c.frame;
    EXPECT_EQ(s.RowFirst[3], c.first3) << "frame " << c.frame;
    EXPECT_EQ(s.RowsFree, c.rowsFree) << "frame " << c.frame;
  }
  // The pause marker's line enters row 3 on frame 261, with the address and the call to
  // make contact above it.
  EXPECT_EQ(Scrolled(260).RowFirst[3], 0);
  ShowState pause = Scrolled(261);
  EXPECT_EQ(pause.RowFirst[3], 14);
  // Row 2 re-entered at 502 on frame 237, and 24 frames of 3 pixels bring it to 430; row 1
  // re-entered at 501 on frame 214 and has climbed 141 since.
  EXPECT_EQ(pause.RowY[2], 430);
  EXPECT_EQ(pause.RowY[1], 360);
}

TEST(IntroCredits, WindowsStayInTheShownTextAndRestartUnseen) {
  const intro::RowTexts texts = CarriedCredits();
  ShowState s;
  int lastReentryFrame = 0;
  // Each row shows six windows of 14 characters, 191 frames apiece, hence 1146 frames a pass. Two
  // passes show that the restart restores the first state.
  for (int frame = 1; frame <= 1146 * 2; ++frame) {
    ShowState before = s;
    s.ScrollStep = 3;
    intro::AdvanceRows(s);
    for (int k = 0; k < intro::kRows; ++k) {
      // Index 83 ends the sixth window; the carried rows are longer, but the rest must not be
      // shown.
      ASSERT_LE(s.RowLast[k], 83) << "frame " << frame;
      ASSERT_GE(s.RowY[k], -73);
      ASSERT_LE(s.RowY[k], 990);
      // A change to a nonzero start is an ordinary re-entry; a change to 0 is the restart, checked
      // below.
      if (s.RowFirst[k] != before.RowFirst[k] && s.RowFirst[k] != 0) {
        EXPECT_GE(s.RowY[k], 500) << "row " << k << " re-enters below the screen, frame " << frame;
        EXPECT_LE(s.RowY[k], 502) << "row " << k << ", frame " << frame;
      }
    }
    if (before.RowFirst[0] == 70 && s.RowFirst[0] == 0) {
      EXPECT_EQ(frame % 1146, 0) << "the text restarts on frame 1146";
      lastReentryFrame = frame;
      // Only blank lines were on the screen when it restarted.
      for (int k = 0; k < intro::kRows; ++k) {
        // Judged on the state before the step, since the restart has already moved the rows below
        // the screen.
        if (before.RowY[k] > -31 && before.RowY[k] < 480) {
          std::string line = texts[k].substr(static_cast<std::size_t>(before.RowFirst[k]), 14);
          EXPECT_EQ(line, std::string(14, ' ')) << "row " << k << " frame " << frame;
        }
      }
      EXPECT_EQ(s.RowY, (std::array<std::int32_t, 8>{500, 570, 640, 710, 780, 850, 920, 990}));
      EXPECT_EQ(s.RowsFree, 0);
    }
  }
  // Proves that the restart branch ran, and last at the end of the second pass.
  EXPECT_EQ(lastReentryFrame, 2292);
}

TEST(IntroCredits, GlyphsFollowTheFontWithTheRowExceptions) {
  struct Case {
    char c;
    int row;
    int item;
  } cases[] = {{'A', 0, 0},  {'Z', 7, 25}, {'!', 1, 26}, {'(', 1, 27}, {')', 1, 28}, {'1', 0, 29}, {'2', 0, 30},
               {':', 5, 31}, {'3', 0, 32}, {'9', 0, 38}, {'`', 3, 39}, {' ', 0, 40}, {'?', 0, 41}, {'.', 0, 42},
               {'-', 0, 43}, {',', 0, 44}, {'0', 0, 48}, {'a', 2, 50}, {'l', 2, 61}, {'a', 1, -1}, {'m', 2, -1},
               {'@', 3, -1}, {'@', 0, -1}, {'#', 0, -1}, {'\xe9', 0, -1}};
  // An item of -1 means that nothing is drawn. The same character can differ by row: 'a' is item
  // 50 in row 2 but -1 in row 1, and the pause marker has no glyph even in row 3.
  for (const Case& c : cases) EXPECT_EQ(intro::CreditGlyph(c.c, c.row), c.item) << c.c << " row " << c.row;
  for (int row = 0; row < 8; ++row) EXPECT_EQ(intro::IsPauseMarker('@', row), row >= 3 && row <= 6) << row;
}

TEST(IntroCredits, CarriedTextHasTheLayoutTheShowRelies) {
  const intro::RowTexts texts = CarriedCredits();
  const std::size_t lengths[] = {95, 95, 95, 107, 95, 96, 95, 95};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(texts[k].size(), lengths[k]) << "row " << k;
  // Reading line m is line m / 8 of row m % 8.
  auto line = [&](int m) { return texts[m % 8].substr(static_cast<std::size_t>(14 * (m / 8)), 14); };
  EXPECT_EQ(line(10), " abcdefghijkl ");
  EXPECT_EQ(line(11)[7], '@');
  int markers = 0;
  for (const auto& t : texts) markers += static_cast<int>(std::count(t.begin(), t.end(), '@'));
  EXPECT_EQ(markers, 1);
  // These are rows 4 to 7 of the fifth window and all of the sixth. They must be blank for the
  // restart to go unseen.
  for (int m = 36; m < 48; ++m) EXPECT_EQ(line(m), std::string(14, ' ')) << m;
}

}  // namespace
