// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/application.h"
#include "reader/articles.h"
#include "reader/gpl_form.h"
#include "reader/memo.h"
#include "reader/word_wrap.h"

namespace {

using Lines = std::vector<std::string>;

// The article boxes are 473 pixels wide; a 2-pixel sunken border and a 2-pixel margin on each
// side leave 465 for their text.
constexpr int kArticleTextWidth = 473 - 2 * 2 - 2 * 2;

// One pixel a character: widths are lengths.
int Length(std::string_view s) { return static_cast<int>(s.size()); }

TEST(WrapLine, GreedyAtWordBoundariesWithTrailingSpacesHanging) {
  struct Case {
    const char* line;
    int width;
    Lines expected;
  } cases[] = {
      {"", 10, {""}},
      {"abc def", 10, {"abc def"}},
      {"abcde fghij", 11, {"abcde fghij"}},          // exactly the width
      {"abcde fghij", 10, {"abcde ", "fghij"}},      // the space stays behind
      {"abcde     fghij", 10, {"abcde     ", "fghij"}},  // a run of spaces too
      {"abcdefghij ", 10, {"abcdefghij "}},          // trailing spaces do not count
      {"ab cd ef gh ij", 8, {"ab cd ef ", "gh ij"}},
      {"abcdefghijklmnopq", 5, {"abcde", "fghij", "klmno", "pq"}},  // a word wider than the box
      {"ab abcdefghijkl", 5, {"ab ", "abcde", "fghij", "kl"}},
      {"    indented text here", 14, {"    indented ", "text here"}},  // the indent is kept
      {"   abcdefgh", 5, {"   ab", "cdefg", "h"}},  // indent and an overlong word
      {"a", 0, {"a"}},                              // at least one character a line
  };
  for (const Case& c : cases) EXPECT_EQ(reader::WrapLine(c.line, c.width, Length), c.expected) << c.line << " @" << c.width;
}

TEST(WrapText, StoredLinesInOrderEachWrapped) {
  EXPECT_EQ(reader::WrapText("ab cd\r\n\r\nef\n", 3, Length), (Lines{"ab ", "cd", "", "ef"}));
  EXPECT_EQ(reader::WrapText("", 3, Length), Lines{});
  EXPECT_EQ(reader::WrapText("x\n\n", 3, Length), (Lines{"x", ""}));
}

TEST(Memo, LinesPastEitherEndAreEmpty) {
  reader::Memo memo("Memo9", "one two\nthree\n", 5, Length);
  EXPECT_EQ(memo.Name(), "Memo9");
  ASSERT_EQ(memo.LineCount(), 3);
  EXPECT_EQ(memo.Line(0), "one ");
  EXPECT_EQ(memo.Line(2), "three");
  EXPECT_EQ(memo.Line(3), "");
  EXPECT_EQ(memo.Line(1000), "");
  EXPECT_EQ(memo.Line(-1), "");
}

// With the real face: each display line fits the box, nothing is lost, and each break is
// greedy (the next line's first word would not have fitted).
TEST(WrapLine, RealFaceFitsTheBoxAndBreaksGreedily) {
  const std::string line =
      "Salut \xE0 toutes et \xE0 tous, et bienvenue dans le premier num\xE9ro de DoRQ, le diskmag de ZiRKoLa ! "
      "Eh oui, apr\xE8s des mois de promesses, de nuits blanches et de litres de caf\xE9, le voici enfin.";
  Lines lines = reader::WrapLine(line, kArticleTextWidth, reader::MeasureMemoText);
  ASSERT_GE(lines.size(), 2u);
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    joined += lines[i];
    std::string_view trimmed = lines[i];
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
    EXPECT_LE(reader::MeasureMemoText(trimmed), kArticleTextWidth) << lines[i];
    if (i + 1 < lines.size()) {
      std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
      EXPECT_GT(reader::MeasureMemoText(lines[i] + next), kArticleTextWidth) << lines[i];
    }
  }
  EXPECT_EQ(joined, line);
}

// A page of an article as the reader's boxes show it. The first paragraph's first line is
// exactly 465 pixels wide, and the second's would be 466 with the word that opens its next
// line: a box one pixel narrower or wider breaks them elsewhere.
TEST(ArticleWrap, APageBreaksWhereWrittenHere) {
  const std::string stored =
      "      Le mot de la fin\r\n"
      "\r\n"
      "Ce num\xE9ro a pris du temps : il fallait des textes, des images, une musique, et surtout quelqu'un pour "
      "tout assembler. Merci \xE0 ceux qui ont tenu bon jusqu'au bout, et bonne lecture \xE0 tous !\r\n"
      "\r\n"
      "Pour nous \xE9" "crire, passez par le serveur du club ou laissez donc un message sur le r\xE9" "pondeur : nous "
      "lisons tout et r\xE9" "pondons \xE0 chacun d\xE8s que possible.\r\n"
      "                                        La r\xE9" "daction\r\n";
  const Lines shown = {
      "      Le mot de la fin",
      "",
      "Ce num\xE9ro a pris du temps : il fallait des textes, des images, une musique, et ",
      "surtout quelqu'un pour tout assembler. Merci \xE0 ceux qui ont tenu bon jusqu'au ",
      "bout, et bonne lecture \xE0 tous !",
      "",
      "Pour nous \xE9" "crire, passez par le serveur du club ou laissez donc un ",
      "message sur le r\xE9" "pondeur : nous lisons tout et r\xE9" "pondons \xE0 chacun d\xE8s que ",
      "possible.",
      "                                        La r\xE9" "daction",
  };
  const reader::Memo memo("Memo1", stored, reader::kMemoTextWidth, reader::MeasureMemoText);
  Lines lines;
  for (int i = 0; i < memo.LineCount(); ++i) lines.emplace_back(memo.Line(i));
  EXPECT_EQ(lines, shown);
}

// The reader's six boxes wrap their articles at that width.
TEST(ArticleWrap, TheFormsBoxesWrapTheirArticlesAtTheBoxWidth) {
  platform::Options options;
  options.headless = true;
  platform::RunProgram(options, {}, [](platform::Application& app) {
    reader::GplForm form(app);
    for (int n = 1; n <= reader::kArticleCount; ++n) {
      std::ifstream in(DORQ_SOURCE_DIR "/assets/reader/memo" + std::to_string(n) + ".txt", std::ios::binary);
      const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      const Lines lines = reader::WrapText(text, kArticleTextWidth, reader::MeasureMemoText);
      const reader::Memo& memo = form.FindMemo(n);
      EXPECT_EQ(memo.LineCount(), static_cast<int>(lines.size())) << "article " << n;
      for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        EXPECT_EQ(memo.Line(i), lines[static_cast<std::size_t>(i)]) << "article " << n << ", line " << i;
        if (memo.Line(i) != lines[static_cast<std::size_t>(i)]) break;  // the rest follows from it
      }
    }
    return 0;
  });
}

}  // namespace
