// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The intro's frames read as draw lists and held to its pictures table, its frame order and
// the credits' motion rules: the slide-in, every show frame, the pause and the ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/draw_lines.h"
#include "tests/support/program_run.h"

namespace {

using dorq::testing::ProgramRun;
using dorq::testing::RunHeadless;
using Lines = std::vector<std::string>;

const std::string kIntro = DORQ_BUILD_DIR "/intro/intro";

std::string Draw(int item, int x, int y) { return dorq::testing::DrawLine("DXImageList1", item, x, y); }

std::array<std::string, 8> RowTexts() {
  std::ifstream in(DORQ_SOURCE_DIR "/assets/intro/credits.txt", std::ios::binary);
  std::array<std::string, 8> rows;
  std::string line;
  for (std::string& row : rows) {
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    row = line;
  }
  return rows;
}

// The show as its frames draw it: the credit rows' advance and re-entry, the logo's half
// steps rounded to even, the marker that starts the one pause.
struct ShowModel {
  std::array<std::string, 8> text = RowTexts();
  std::array<int, 8> y{500, 570, 640, 710, 780, 850, 920, 990};
  std::array<int, 8> first{}, last{13, 13, 13, 13, 13, 13, 13, 13};
  bool free = false, pauseDone = false, pauseStarts = false;
  double anim = 62.0;

  int AnimationItem() {
    anim += 0.5;
    if (std::nearbyint(anim) == 93) anim = 63.0;
    return static_cast<int>(std::nearbyint(anim));
  }

  void Advance() {
    if (!free) {
      y[0] -= 3;
      for (int k = 1; k < 8; ++k) y[k] = y[0] + 70 * k;
    } else {
      for (int& row : y) row -= 3;
    }
    if (y[0] < -70) {
      y[0] = 500, free = true, first[0] += 14, last[0] += 14;
      if (first[0] > 70) {
        for (int k = 0; k < 8; ++k) first[k] = 0, last[k] = 13, y[k] = 500 + 70 * k;
        free = false;
      }
    }
    for (int k = 1; k < 8; ++k)
      if (y[k] < -70) y[k] = y[0] + 70 * k, free = true, first[k] += 14, last[k] += 14;
  }

  int Item(char c, int row) {
    if (c >= 'a' && c <= 'l') return row == 2 ? 50 + (c - 'a') : -1;
    if (c == '@' && row >= 3 && row <= 6 && !pauseDone) pauseStarts = true;
    return dorq::testing::GlyphItem(c);
  }

  Lines ShowFrame() {
    Lines out{"fill 0", Draw(45, 320, 0), Draw(AnimationItem(), 0, 130)};
    Advance();
    for (int k = 0; k < 8; ++k)
      for (int i = first[k]; i <= last[k]; ++i) {
        const char c = i < static_cast<int>(text[k].size()) ? text[k][i] : ' ';
        if (int item = Item(c, k); item >= 0) out.push_back(Draw(item, 10 + 21 * (i - first[k]), y[k]));
      }
    out.push_back(Draw(46, 0, 0));
    return out;
  }

  Lines PauseFrame() {
    const int item = AnimationItem();
    return {Draw(93, 0, 175), Draw(item, 0, 130)};
  }
};

Lines SlideInFrame(int n) {
  if (n <= 88) return {"fill 0", Draw(46, -346 + 4 * (n - 1), 0)};
  return {"fill 0", Draw(46, 0, 0), Draw(45, 320, -496 + 4 * (n - 89))};
}

Lines EndingFrame(int n) {
  if (n <= 100) return {"fill 0", Draw(45, 320, 0), Draw(46, -4 * n, 0)};
  return {"fill 0", Draw(45, 320, -4 * (n - 100))};
}

// Where row `row`'s glyphs stand in a show frame: the y of its first drawn glyph.
int RowTop(const Lines& frame, int row) {
  int seen = -1;
  for (const std::string& line : frame) {
    std::istringstream words(line);
    std::string kind, list;
    int item = 0, x = 0, y = 0;
    if (!(words >> kind >> list >> item >> x >> y) || kind != "draw" || x != 10) continue;
    if (++seen == row) return y;
  }
  return -1;
}

TEST(IntroFrames, SlideInShowPauseAndRestartDrawWhatTheTablesSay) {
  ProgramRun run = RunHeadless({kIntro, {"--trace-draws", "--until", "f1600"}, {}, false, {}});
  ASSERT_GE(run.PresentedFrames(), 1600);
  for (int n = 1; n <= 213; ++n) ASSERT_EQ(run.DrawList(n), SlideInFrame(n)) << "slide-in frame " << n;

  ShowModel model;
  int scrolling = 0, pauseFrames = 0, pauseAt = 0;
  for (int n = 214; n <= 1600; ++n) {
    const Lines got = run.DrawList(n);
    if (model.pauseStarts && got.front() != "fill 0") {
      ++pauseFrames;
      ASSERT_EQ(got, model.PauseFrame()) << "pause frame " << pauseFrames << " (frame " << n << ")";
      continue;
    }
    if (model.pauseStarts) model.pauseStarts = false, model.pauseDone = true;
    ++scrolling;
    ASSERT_EQ(got, model.ShowFrame()) << "scrolling frame " << scrolling << " (frame " << n << ")";
    if (model.pauseStarts) pauseAt = scrolling;
  }
  EXPECT_EQ(pauseAt, 261) << "the marker enters row 3's window on scrolling frame 261";
  EXPECT_EQ(pauseFrames, 179) << "3 s of pause frames after the trigger frame's own period";
  EXPECT_GT(scrolling, 1146 + 3) << "the run reached the text's restart";
}

// The model's motion against the facts the credits' rules state in words.
TEST(IntroFrames, TheRowsAreWhereTheCreditsRulesSay) {
  ProgramRun run = RunHeadless({kIntro, {"--trace-draws", "--until", "f1400"}, {}, false, {}});
  ASSERT_GE(run.PresentedFrames(), 1400);
  auto show = [&](int scrolling) { return run.DrawList(213 + scrolling); };
  // First show frame: the logo's empty item 62, the text wholly below the screen.
  EXPECT_EQ(show(1)[2], Draw(62, 0, 130));
  EXPECT_EQ(show(2)[2], Draw(63, 0, 130));
  EXPECT_EQ(RowTop(show(1), 0), 497);
  EXPECT_EQ(RowTop(show(7), 0), 479) << "the first line shows its top on the 7th frame";
  // The trigger frame: the call to make contact (row 1) at 360, the address (row 2) at 430.
  const Lines trigger = show(261);
  auto glyphAt = [&](const Lines& frame, int item, int x, int y) {
    return std::find(frame.begin(), frame.end(), Draw(item, x, y)) != frame.end();
  };
  for (int j = 0; j < 12; ++j) EXPECT_TRUE(glyphAt(trigger, 50 + j, 10 + 21 * (1 + j), 430)) << "address glyph " << j;
  EXPECT_EQ(trigger.back(), Draw(46, 0, 0)) << "the banner over everything";
  // After the pause (179 frames) the rows go on from where they stood.
  const int resumed = 213 + 261 + 179 + 1;
  EXPECT_EQ(run.DrawList(resumed).front(), "fill 0");
  for (int k = 0; k < 8; ++k) {
    int before = RowTop(trigger, k), after = RowTop(run.DrawList(resumed), k);
    if (before >= 0 && after >= 0) {
      EXPECT_EQ(after, before - 3) << "row " << k;
    }
  }
}

// A display initialised again starts the show from its first state: the slide-in, the
// rows from below, the logo's empty item, and the pause armed again. During the pause its
// timers run on into the new start: its frames go on with the logo from the start, and its
// end starts the slide-in and marks the pause as done.
TEST(IntroFrames, AReinitialisedDisplayStartsTheShowAfresh) {
  struct Case {
    const char* name;
    std::string reinit;
    bool duringPause;
  } cases[] = {
      {"in the start delay", "1000ms", false},
      {"in the show", "f400", false},
      {"in the pause", "f" + std::to_string(213 + 261 + 50), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run = RunHeadless({kIntro, {"--trace-draws", "--reinit", c.reinit, "--until", "f1300"}, {}, false, {}});
    const int reinit = run.FindText("display reinit");
    ASSERT_GE(reinit, 0);
    const Lines calls{"music MIDASstopModule 1 = 1", "music MIDASfreeModule 1 = 1"};
    EXPECT_EQ(run.events.at(static_cast<std::size_t>(reinit + 1)).text, calls[0]) << "the play stops first";
    EXPECT_EQ(run.events.at(static_cast<std::size_t>(reinit + 2)).text, calls[1]) << "then the module is freed";
    EXPECT_EQ(run.events.at(static_cast<std::size_t>(reinit + 3)).words.at(0), "MIDASloadModule") << "then loaded";
    int n = run.FlipsBetween(-1, reinit);
    ShowModel model;
    int pauseFrames = 0;
    while (run.DrawList(n + 1).front() != "fill 0") {
      ++n, ++pauseFrames;
      ASSERT_EQ(run.DrawList(n), model.PauseFrame()) << "pause frame " << pauseFrames << " after the reinit";
    }
    EXPECT_EQ(pauseFrames > 0, c.duringPause);
    if (!c.duringPause && n > 0) {
      const int first = run.FindText("flip " + std::to_string(n + 1));
      EXPECT_EQ(run.events.at(static_cast<std::size_t>(first)).ms - run.events.at(static_cast<std::size_t>(reinit)).ms, 2500)
          << "a new start delay";
    }
    for (int i = 1; i <= 213; ++i) ASSERT_EQ(run.DrawList(n + i), SlideInFrame(i)) << "slide-in frame " << i;
    n += 213;
    model.pauseDone = c.duringPause;  // the logo goes on from where the pause frames left it
    int pauseAt = 0, paused = 0;
    for (int scrolling = 1; scrolling <= 300;) {
      const Lines got = run.DrawList(++n);
      if (model.pauseStarts && got.front() != "fill 0") {
        ++paused;
        ASSERT_EQ(got, model.PauseFrame());
        continue;
      }
      model.pauseStarts = false;
      ASSERT_EQ(got, model.ShowFrame()) << "scrolling frame " << scrolling;
      if (model.pauseStarts) pauseAt = scrolling, model.pauseDone = true;
      ++scrolling;
    }
    EXPECT_EQ(pauseAt, c.duringPause ? 0 : 261);
    EXPECT_EQ(paused, c.duringPause ? 0 : 179);
  }
}

TEST(IntroFrames, TheEndingSlidesTheBannerThenTheIllustrationOut) {
  for (const char* when : {"1000ms:space", "f100:space", "f300:space"}) {
    SCOPED_TRACE(when);
    ProgramRun run = RunHeadless({kIntro, {"--trace-draws", "--keys", when}, {}, false, {}});
    const int key = run.FindText("key 32");
    ASSERT_GE(key, 0);
    const int before = run.FlipsBetween(-1, key);
    ASSERT_EQ(run.PresentedFrames(), before + 275);
    for (int n = 1; n <= 275; ++n) ASSERT_EQ(run.DrawList(before + n), EndingFrame(n)) << "ending frame " << n;
  }
}

}  // namespace
