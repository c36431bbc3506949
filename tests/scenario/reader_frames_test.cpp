// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The reader's frames read as draw lists and held to its pictures, menu layout, marker,
// article and page tables: the title opening, the menu with its gliding and turning marker,
// an article's entrance, page turns with their fades, the way back and the slide-out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/draw_lines.h"
#include "tests/support/program_run.h"

namespace {

using dorq::testing::ProgramRun;
using dorq::testing::RunHeadless;
using Lines = std::vector<std::string>;

const std::string kReader = DORQ_BUILD_DIR "/reader/reader";

std::string Draw(int item, int x, int y) { return dorq::testing::DrawLine("ImageList", item, x, y); }

// A text line without its words: where and in what colour.
std::string TextAt(int y, const char* colour) { return "text 50 " + std::to_string(y) + " " + colour; }

Lines WithoutWords(Lines lines) {
  for (std::string& line : lines)
    if (line.rfind("text ", 0) == 0) line = line.substr(0, line.find(" \""));
  return lines;
}

constexpr int kEntries[] = {4, 5, 8, 33, 35, 9};
const char* const kGreys[] = {"EEEEEE", "DDDDDD", "CCCCCC", "BBBBBB", "AAAAAA", "999999", "888888", "777777",
                              "666666", "555555", "444444", "333333", "222222", "111111", "000000"};

// The reader for the keys Down, Enter, Up and Escape in the menu and in article 1.
struct ReaderModel {
  int selectY = 30, markerY = 0, marker = 11, step = 1, article = 0, page = 0;
  std::deque<Lines> frames;  // what the key being handled still presents

  void Advance() {
    marker += step;
    if (marker > 30) marker = 11;
    if (marker < 11) marker = 30;
  }
  Lines Menu() {
    Lines out{"fill 0", Draw(10, 20, 60)};
    for (int n = 0; n < 6; ++n) out.push_back(Draw(kEntries[n], 400, 120 + 50 * n));
    return out;
  }
  void Glide(int from) {
    Lines first = Menu();
    for (int g = from; g != selectY;) {
      g += g < selectY ? 2 : -2;
      markerY = g + 16;
      Advance();
      Lines f = std::exchange(first, {});
      f.insert(f.end(), {Draw(3, 520, markerY), Draw(marker, 520, markerY), Draw(2, 60, 0)});
      frames.push_back(f);
    }
  }
  static int LineCount(int page) { return page == 0 ? 16 : 17; }
  static int WhiteOffset(int page) { return page <= 3 ? 1 : 0; }
  static int FadeOffset(int page) { return page == 4 ? 1 : 0; }  // pages 0..4 of article 1
  Lines Backdrop() { return {"fill 0", Draw(0, 0, 0), Draw(6, 150, 0)}; }
  void WhitePage(Lines f) {
    for (int k = 0; k < LineCount(page); ++k) f.push_back(TextAt(100 + 18 * k + WhiteOffset(page), "FFFFFF"));
    frames.push_back(f);
  }
  void Fade(Lines first) {
    for (const char* grey : kGreys) {
      Lines f = std::exchange(first, {});
      for (int k = 0; k < LineCount(page); ++k) f.push_back(TextAt(100 + 18 * k + FadeOffset(page), grey));
      frames.push_back(f);
    }
  }

  void Key(int code) {
    if (code == 40 && article == 0) {
      step = 1;
      selectY += 50;
      Glide(selectY - 50);
    } else if (code == 38 && article == 0) {
      step = -1;
      selectY -= 50;
      Glide(selectY + 50);
    } else if (code == 13 && article == 0 && selectY == 80) {
      article = 1, page = 0;
      for (int x = -300; x < 145;) x += 6, frames.push_back({"fill 0", Draw(6, x, 0)});
      WhitePage(Backdrop());
    } else if (code == 40 && article == 1) {
      Fade({});
      page = std::min(page + 1, 4);
      WhitePage(Backdrop());
    } else if (code == 38 && article == 1) {
      Fade({Draw(0, 0, 0), Draw(6, 150, 0)});
      page = std::max(page - 1, 0);
      WhitePage(Backdrop());
    } else if (code == 27 && article == 1) {
      Lines f = Menu();
      f.insert(f.end(), {Draw(2, 60, 0), Draw(marker, 520, selectY + 16)});
      frames.push_back(f);
      markerY = selectY + 16;
      article = 0;
    } else if (code == 27 && article == 0) {
      for (int v = 59; v > 2; --v) frames.push_back({});
      for (int x = 400; x > -700;) {
        Advance();
        x -= 8;
        Lines f{"fill 0", Draw(10, 400 - x, 60)};
        for (int n = 0; n < 6; ++n) f.push_back(Draw(kEntries[n], x, 120 + 60 * n));
        f.insert(f.end(), {Draw(2, 60, 400 - x), Draw(marker, 520, x - 400 + selectY + 16)});
        frames.push_back(f);
      }
    }
  }
  // A frame no key asked for: the title's opening, or the marker turning.
  Lines Idle(int& opening) {
    if (opening < 44) {
      ++opening;
      return {"fill 0", Draw(1, 129, -300 + 8 * opening + 30), Draw(2, 500 - 10 * opening, 0)};
    }
    Advance();
    return {Draw(3, 520, markerY), Draw(marker, 520, markerY)};
  }
};

TEST(ReaderFrames, TitleMenuArticlePagesAndSlideOutDrawWhatTheTablesSay) {
  ProgramRun run = RunHeadless({kReader,
                                {"--trace-draws", "--keys",
                                 // Frames stop while an article is open: the keys for it are pending together.
                                 "f44:down,f75:down,f110:up,f150:enter,f226:down,f226:up,f226:esc,f270:esc"},
                                {},
                                false,
                                {}});
  ReaderModel model;
  int opening = 0, n = 0, keyed = 0;
  for (const dorq::testing::TraceEvent& e : run.events) {
    if (e.kind == "key") {
      ASSERT_TRUE(model.frames.empty()) << "a key came before the last one's frames were all shown";
      model.Key(std::stoi(e.words.at(0)));
    }
    if (e.kind != "flip") continue;
    ++n;
    Lines want;
    if (!model.frames.empty()) {
      want = model.frames.front();
      model.frames.pop_front();
      ++keyed;
    } else {
      want = model.Idle(opening);
    }
    ASSERT_EQ(WithoutWords(run.DrawList(n)), want) << "frame " << n;
  }
  EXPECT_TRUE(model.frames.empty());
  EXPECT_EQ(run.events.back().text, "exit 0");
  EXPECT_EQ(keyed, 25 + 25 + 25 + 76 + 16 + 16 + 1 + 57 + 138);
}

// The words of the pages: the fade draws the words of the page it fades, the next page
// goes on where the last one stopped, and the article begins with its first stored line.
TEST(ReaderFrames, PagesShowTheArticlesLinesInOrder) {
  ProgramRun run = RunHeadless({kReader, {"--trace-draws", "--keys", "f44:down,f44:enter,f44:down,f44:down", "--until", "30000ms"},
                                {},
                                false,
                                {}});
  auto words = [](const Lines& frame) {
    Lines out;
    for (const std::string& line : frame)
      if (line.rfind("text ", 0) == 0) out.push_back(line.substr(line.find(" \"") + 1));
    return out;
  };
  std::vector<Lines> pages;  // the white pages in order, with the fades between them
  std::vector<Lines> fades;
  for (int n = 1; n <= run.PresentedFrames(); ++n) {
    const Lines frame = run.DrawList(n);
    if (frame.size() > 3 && frame[3].find(" FFFFFF ") != std::string::npos) pages.push_back(words(frame));
    if (!frame.empty() && frame.back().find(" EEEEEE ") != std::string::npos) fades.push_back(words(frame));
  }
  ASSERT_EQ(pages.size(), 3u);
  ASSERT_EQ(fades.size(), 2u);
  EXPECT_EQ(fades[0], pages[0]);
  EXPECT_EQ(fades[1], pages[1]);
  EXPECT_EQ(pages[0].size(), 16u);
  EXPECT_EQ(pages[1].size(), 17u);
  EXPECT_NE(pages[1], pages[2]);
  std::ifstream memo(DORQ_SOURCE_DIR "/assets/reader/memo1.txt", std::ios::binary);
  std::string firstLine;
  std::getline(memo, firstLine);
  if (!firstLine.empty() && firstLine.back() == '\r') firstLine.pop_back();
  // The trace gives the words in UTF-8; the heading's letters are Latin-1's.
  std::string utf8;
  for (unsigned char c : firstLine) {
    if (c < 0x80) utf8 += static_cast<char>(c);
    else utf8 += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  }
  EXPECT_EQ(pages[0][0], "\"" + utf8 + "\"");
}

// Each article's header comes in along its own path and then stands at its place behind the
// article's first page.
TEST(ReaderFrames, EachHeaderEntersAlongItsPathAndStandsBehindTheFirstPage) {
  struct Header {
    int picture, frames;
    int firstX, firstY, stepX, stepY;
    int x, y;  // where it stands
  } headers[] = {
      {6, 75, -294, 0, 6, 0, 150, 0},  {7, 50, 80, -98, 0, 2, 80, 0},  {32, 125, -198, 0, 2, 0, 50, 0},
      {34, 380, 798, 0, -2, 0, 40, 0}, {36, 50, 40, -98, 0, 2, 40, 0}, {37, 50, 40, -98, 0, 2, 40, 0},
  };
  std::string keys = "f44:down";
  for (int n = 1; n <= 6; ++n) keys += std::string(n > 1 ? ",f44:down" : "") + ",f44:enter,f44:esc";
  ProgramRun run = RunHeadless({kReader, {"--trace-draws", "--keys", keys, "--until", "40000ms"}, {}, false, {}});
  int enter = -1;
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE("article " + std::to_string(n));
    const Header& h = headers[n - 1];
    enter = run.FindText("key 13", enter + 1);
    ASSERT_GE(enter, 0);
    const int first = run.FlipsBetween(-1, enter) + 1;
    for (int i = 0; i < h.frames; ++i)
      ASSERT_EQ(run.DrawList(first + i), (Lines{"fill 0", Draw(h.picture, h.firstX + h.stepX * i, h.firstY + h.stepY * i)}))
          << "entrance frame " << i + 1;
    const Lines page = WithoutWords(run.DrawList(first + h.frames));
    ASSERT_GE(page.size(), 3u);
    EXPECT_EQ(Lines(page.begin(), page.begin() + 3), (Lines{"fill 0", Draw(0, 0, 0), Draw(h.picture, h.x, h.y)}));
  }
}

// A surface lost in the middle of the title's opening stops it; once the display can draw
// again a later tick plays it again from its start, in full.
TEST(ReaderFrames, TheTitleOpeningStartsAgainAfterALostSurface) {
  const ProgramRun plain = RunHeadless({kReader, {"--until", "f44"}, {}, false, {}});
  const int first = plain.FindText("flip 1");
  ASSERT_GE(first, 0);
  const std::int64_t start = plain.events[static_cast<std::size_t>(first)].ms;
  const std::string lost = std::to_string(start + 100) + "ms-" + std::to_string(start + 400) + "ms";
  ProgramRun run = RunHeadless({kReader, {"--trace-draws", "--lose-surface", lost, "--until", std::to_string(start + 3000) + "ms"},
                                {}, false, {}});
  const int shown = run.PresentedFrames();
  ASSERT_GT(shown, 44);
  const int before = shown - 44;  // the frames of the interrupted start
  EXPECT_GE(before, 6);
  EXPECT_LE(before, 7);
  for (int i = 1; i <= 44; ++i)
    ASSERT_EQ(run.DrawList(before + i), (Lines{"fill 0", Draw(1, 129, -300 + 8 * i + 30), Draw(2, 500 - 10 * i, 0)}))
        << "opening frame " << i << " after the surface came back";
}

// The marker is keyed on white over its black tile: where its picture is white the tile's
// black shows, so nothing of the frame before stays behind; elsewhere its own colours.
TEST(ReaderFrames, TheTurningMarkerIsKeyedOnWhiteOverItsErasingTile) {
  const int glided = 44 + 25;
  ProgramRun run = RunHeadless({kReader, {"--trace-draws", "--keys", "f44:down", "--until", "f" + std::to_string(glided + 4)},
                                {}, true, std::to_string(glided + 3) + "-" + std::to_string(glided + 3)});
  const Lines frame = run.DrawList(glided + 3);
  ASSERT_EQ(frame.size(), 2u);
  ASSERT_EQ(frame[0], Draw(3, 520, 96));
  const int item = std::stoi(frame[1].substr(15));
  const platform::RgbImage marker = dorq::testing::ListedPicture("reader", item);
  const platform::RgbImage shown = dorq::testing::DumpedFrame(run, glided + 3);
  int white = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x) {
      const dorq::testing::Rgb8 own = dorq::testing::ShownPixelOf(marker, x, y);
      const bool key = own == dorq::testing::Rgb8{255, 255, 255};
      white += key;
      const dorq::testing::Rgb8 expected = key ? dorq::testing::Rgb8{0, 0, 0} : own;
      ASSERT_EQ(dorq::testing::PixelOf(shown, 520 + x, 96 + y), expected) << x << "," << y;
    }
  EXPECT_GT(white, 0);
}

}  // namespace
