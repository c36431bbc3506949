#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/memo.h"
#include "reader/word_wrap.h"

namespace {

using Lines = std::vector<std::string>;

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
  Lines lines = reader::WrapLine(line, reader::kMemoTextWidth, reader::MeasureMemoText);
  ASSERT_GE(lines.size(), 2u);
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    joined += lines[i];
    std::string_view trimmed = lines[i];
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
    EXPECT_LE(reader::MeasureMemoText(trimmed), reader::kMemoTextWidth) << lines[i];
    if (i + 1 < lines.size()) {
      std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
      EXPECT_GT(reader::MeasureMemoText(lines[i] + next), reader::kMemoTextWidth) << lines[i];
    }
  }
  EXPECT_EQ(joined, line);
}

}  // namespace
