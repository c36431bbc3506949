// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include "platform/application.h"
#include "reader/articles.h"
#include "reader/gpl_form.h"

namespace {

TEST(ReaderPages, PageZeroShowsSixteenLinesAndEveryLaterPageSeventeen) {
  struct Case {
    int page, first, count;
  } cases[] = {{0, 0, 16},  {1, 16, 17}, {2, 33, 17},  {4, 67, 17}, {21, 356, 17},
               {22, 0, 0},  {-1, 0, 0},  {100, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(reader::PageLineCount(c.page), c.count) << c.page;
    // Pages outside 0 to 21 count zero lines, so their first line is left unchecked and the 0 in
    // the table is only filler.
    if (c.count > 0) {
      EXPECT_EQ(reader::PageFirstLine(c.page), c.first) << c.page;
    }
  }
  // Pages follow each other without a gap or an overlap: line 16 opens page 1.
  for (int p = 0; p < 21; ++p)
    EXPECT_EQ(reader::PageFirstLine(p) + reader::PageLineCount(p), reader::PageFirstLine(p + 1)) << p;
}

TEST(ReaderPages, TheFadedCopyLiesOnePixelOffTheWhiteText) {
  // Together the two lists name each page from 0 to 21 once; a new page needs an entry in one of
  // them.
  const int below[] = {4, 6, 7, 9, 11, 13, 14, 16, 19};
  const int above[] = {0, 1, 2, 3, 5, 8, 10, 12, 15, 17, 18, 20, 21};
  for (int p : below) EXPECT_EQ(reader::FadeOffset(p) - reader::WhiteOffset(p), +1) << p;
  for (int p : above) EXPECT_EQ(reader::FadeOffset(p) - reader::WhiteOffset(p), -1) << p;
  // The differences alone would still hold if both copies moved together, so two absolute offsets
  // pin them: page 0 has white at 1 and faded at 0, page 4 the reverse.
  EXPECT_EQ(reader::WhiteOffset(0), 1);
  EXPECT_EQ(reader::WhiteOffset(4), 0);
}

TEST(ReaderArticles, EntrancesTakeTheirFramesAndEndAtTheHeaderPosition) {
  const int frames[] = {75, 50, 125, 380, 50, 50};
  const int selections[] = {80, 130, 180, 230, 280, 330};
  for (int n = 1; n <= reader::kArticleCount; ++n) {
    const reader::ArticleInfo& a = reader::ArticleOf(n);
    // Steps the entrance as a frame counter would; the sign of the step decides from which side
    // the limit is approached.
    int pos = a.entranceStart, count = 0;
    while (a.entranceStep > 0 ? pos < a.entranceLimit : pos > a.entranceLimit) pos += a.entranceStep, ++count;
    EXPECT_EQ(count, frames[n - 1]) << n;
    // An overshoot fails here, since the position after the last step must equal the header's
    // coordinate on the axis of movement.
    EXPECT_EQ(pos, a.entranceAlongX ? a.headerX : a.headerY) << n;
    EXPECT_EQ(a.selectY, selections[n - 1]) << n;
  }
  EXPECT_THROW(reader::ArticleOf(0), std::out_of_range);
  EXPECT_THROW(reader::ArticleOf(7), std::out_of_range);
}

// The last page of each article is fixed; its text must reach that page and end on it.
TEST(ReaderArticles, EachArticleEndsOnItsLastPage) {
  platform::Options options;
  options.headless = true;
  platform::RunProgram(options, {}, [](platform::Application& app) {
    reader::GplForm form(app);
    const int lastPages[] = {4, 17, 19, 10, 21, 4};
    for (int n = 1; n <= reader::kArticleCount; ++n) {
      // These are display lines, counted after wrapping, so a change of box width or font can move
      // them out of range.
      const int last = lastPages[n - 1], lines = form.FindMemo(n).LineCount();
      EXPECT_EQ(reader::ArticleOf(n).lastPage, last) << "article " << n;
      // Pages before the last hold 16 + 17 * (last - 1) lines, one less than 17 * last, so this
      // minimum puts at least one line on the last page. For last = 4 the range is 68 to 84.
      EXPECT_GE(lines, 17 * last) << "article " << n << " has " << lines << " display lines";
      EXPECT_LE(lines, 17 * last + 16) << "article " << n << " has " << lines << " display lines";
    }
    // Looked up without regard to case, by number.
    EXPECT_EQ(form.FindMemo(3).Name(), "Memo3");
    EXPECT_THROW(form.FindMemo(7), std::out_of_range);
    return 0;
  });
}

}  // namespace
