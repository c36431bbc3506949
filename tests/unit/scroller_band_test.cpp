// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scroller/motion.h"
#include "scroller/pictures.h"
#include "scroller/text_band.h"
#include "scroller/texts.h"
#include "shared/picture_font.h"

namespace {

using scroller::ScrollerState;

struct Drawn {
  int item, x, y;
};

std::vector<Drawn> Band(ScrollerState& s, std::string_view text) {
  std::vector<Drawn> drawn;
  scroller::TextBand(s, text, [&](int item, int x, int y) { drawn.push_back({item, x, y}); });
  return drawn;
}

// The characters between the two draws of the foreground piece.
std::vector<Drawn> Characters(const std::vector<Drawn>& drawn) {
  EXPECT_GE(drawn.size(), 2u);
  EXPECT_EQ(drawn.front().item, scroller::kForeground);
  EXPECT_EQ(drawn.front().x, 20);
  EXPECT_EQ(drawn.front().y, 348);
  EXPECT_EQ(drawn.back().item, scroller::kForeground);
  EXPECT_EQ(drawn.back().x, 20);
  EXPECT_EQ(drawn.back().y, 348);
  return {drawn.begin() + 1, drawn.end() - 1};
}

// A text of the required shape: letters, then spaces, then the marker beyond index 30.
std::string Text(const std::string& start, char marker) { return start + std::string(40, ' ') + marker; }

TEST(ScrollerFont, CharactersAndTheirItems) {
  const std::string chars = "AZ!()12:3456789` ?.-,0";
  const int items[] = {0, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 48};
  for (std::size_t i = 0; i < chars.size(); ++i) EXPECT_EQ(dorq::PictureFontItem(chars[i]), items[i]) << chars[i];
  for (char c : std::string("az#~@*'\"\xC9\t")) EXPECT_EQ(dorq::PictureFontItem(c), -1) << c;
}

TEST(ScrollerBand, FirstFrameStartsOffScreenAndSkipsThePositionsBeforeTheText) {
  ScrollerState s;
  const std::string text = Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", '#');
  std::vector<Drawn> chars = Characters(Band(s, text));
  // Window -2..28: 29 characters, the first at 670, none at 626 or 648.
  ASSERT_EQ(chars.size(), 29u);
  for (std::size_t k = 0; k < chars.size(); ++k) {
    EXPECT_EQ(chars[k].item, dorq::PictureFontItem(text[k]));
    EXPECT_EQ(chars[k].x, 670 + 22 * static_cast<int>(k));
  }
  EXPECT_EQ(s.WaveTime, 31u);  // the two empty positions count too
}

TEST(ScrollerBand, CharactersWithoutAGlyphKeepTheirCell) {
  ScrollerState s;
  std::vector<Drawn> chars = Characters(Band(s, Text("AbC*\xC9" "D", '#')));
  ASSERT_EQ(chars.size(), 3u + 23u);  // A, C, D and the spaces up to index 28
  EXPECT_EQ(chars[0].x, 670);
  EXPECT_EQ(chars[1].x, 670 + 2 * 22);
  EXPECT_EQ(chars[2].x, 670 + 5 * 22);
  EXPECT_EQ(chars[2].item, 3);
}

TEST(ScrollerBand, WaveTimeGrowsBy31EveryFrameAndWraps) {
  ScrollerState s;
  s.WaveTime = 0xFFFFFFFFu - 40;
  const std::string text = Text("SALUT", '#');
  std::uint32_t before = s.WaveTime;
  for (int f = 0; f < 5; ++f) {
    Band(s, text);
    EXPECT_EQ(s.WaveTime, before + 31u);
    before = s.WaveTime;
  }
  EXPECT_LT(s.WaveTime, 200u);  // it went round
}

TEST(ScrollerBand, EachCharacterGetsTheWaveOfItsOwnCount) {
  ScrollerState s;
  s.WaveTime = 1000;
  std::vector<Drawn> chars = Characters(Band(s, Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", '#')));
  for (std::size_t k = 0; k < chars.size(); ++k) {
    ScrollerState probe;
    probe.WaveTime = 1000 + 3 + static_cast<std::uint32_t>(k);  // after the two empty positions
    EXPECT_EQ(chars[k].y, scroller::WaveY(probe)) << k;
  }
}

TEST(ScrollerBand, MarkerRestartsTheWindowOnTheNextTextForTheNextFrame) {
  struct Case {
    char marker;
    int next;
  } cases[] = {{'#', 2}, {'~', 3}, {'@', 1}};
  for (const Case& c : cases) {
    // The marker at index 40 enters as the last position of the window 10..40.
    const std::string text = std::string(40, 'A') + c.marker;
    ScrollerState s;
    s.TextNumber = 7;
    s.WindowFirst = 10;
    s.WindowLast = 40;
    s.WindowBase = -220;
    s.ScrollOffset = -20;
    s.ScrollSpeed = 3;
    s.WaveTime = 500;
    std::vector<Drawn> chars = Characters(Band(s, text));
    // Positions 10..39 where the old fields put them (offset -23 after the step); the marker
    // draws nothing.
    ASSERT_EQ(chars.size(), 30u) << c.marker;
    EXPECT_EQ(chars.front().x, -220 - 23 + 22 * 10 + 22);
    EXPECT_EQ(chars.back().x, -220 - 23 + 22 * 39 + 22);
    EXPECT_EQ(s.TextNumber, c.next);
    EXPECT_EQ(s.WindowFirst, 0);
    EXPECT_EQ(s.WindowLast, 30);
    EXPECT_EQ(s.WindowBase, -22);
    EXPECT_EQ(s.ScrollOffset, 700);
    EXPECT_EQ(s.ScrollSpeed, 3);  // the speed survives the change of text
    EXPECT_EQ(s.WaveTime, 531u);

    // The next text comes in from 700 minus the speed.
    std::vector<Drawn> next = Characters(Band(s, Text("NEXT", '#')));
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next.front().x, 697);
    EXPECT_EQ(next.front().item, dorq::PictureFontItem('N'));
  }
}

TEST(ScrollerBand, MarkerMetMidLoopDoesNotChangeThisFramesPositions) {
  // A marker that is not the last position (a text shorter than the show's own): the loop
  // still visits its 31 positions of the old text, placed with the restarted fields.
  const std::string text = "AB#CD";
  ScrollerState s;
  s.WindowFirst = 0;
  s.WindowLast = 30;
  s.WindowBase = 0;
  s.ScrollOffset = 0;
  std::vector<Drawn> chars = Characters(Band(s, text));
  ASSERT_EQ(chars.size(), 4u);  // A, B, C, D: the zero after the text draws nothing
  EXPECT_EQ(chars[0].x, -2 + 22);
  EXPECT_EQ(chars[2].x, -22 + 700 + 3 * 22 + 22);  // C, after the restart
  EXPECT_EQ(s.TextNumber, 2);
  EXPECT_EQ(s.WaveTime, 31u);
}

// The issue's own texts must fit the band: every character drawn from the font, the marker
// last, and enough spaces before it to let the text leave the screen.
TEST(ScrollerTexts, LayoutOfTheThreeTexts) {
  struct Case {
    int number;
    std::size_t length;
    char marker;
    std::size_t spaces;
  } cases[] = {{1, 172, '#', 28}, {2, 231, '~', 28}, {3, 255, '@', 29}};
  for (const Case& c : cases) {
    std::string_view text = scroller::ScrollText(c.number);
    ASSERT_EQ(text.size(), c.length) << "text " << c.number;
    EXPECT_EQ(text.back(), c.marker);
    std::size_t spaces = 0;
    while (spaces < text.size() - 1 && text[text.size() - 2 - spaces] == ' ') ++spaces;
    EXPECT_EQ(spaces, c.spaces) << "text " << c.number;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
      EXPECT_GE(dorq::PictureFontItem(text[i]), 0) << "text " << c.number << " index " << i << " '" << text[i] << "'";
  }
}

TEST(ScrollerTexts, TheTextsFollowEachOtherInACycle) {
  ScrollerState s;
  std::vector<int> order{s.TextNumber};
  for (int f = 0; f < 20000 && order.size() < 4; ++f) {
    const int before = s.TextNumber;
    std::vector<Drawn> drawn = Band(s, scroller::ScrollText(s.TextNumber));
    if (s.TextNumber != before) {
      order.push_back(s.TextNumber);
      // A marker enters as the last position: nothing is drawn after it in its frame.
      EXPECT_EQ(drawn.size(), 2u + 30u);
    }
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1}));
}

}  // namespace
