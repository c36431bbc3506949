// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/runtime/help.h"

namespace {

// Checks the help and version answers as text, and that the manual page names the options the help
// lists. The answer for a full-screen program called reader is caught in a memory stream, then
// taken apart into a version number or a set of option names to compare. The manual is read from
// under DORQ_SOURCE_DIR, so the source tree must be there when the tests run.
std::string Answer(const std::vector<std::string>& args, bool* answered = nullptr) {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  bool a = platform::AnswerHelpOrVersion(args, "reader", platform::ProgramKind::FullScreen, out);
  // The buffer and its size are settled only by a flush or close, so the stream is closed before
  // they are read. The buffer is the caller's to free, after the copy.
  std::fclose(out);
  std::string s(text, size);
  std::free(text);
  if (answered != nullptr) *answered = a;
  return s;
}

// "N.N.N": three numbers joined by dots.
bool IsVersionNumber(const std::string& s) {
  int numbers = 0;
  std::size_t at = 0;
  while (at < s.size()) {
    std::size_t end = s.find('.', at);
    if (end == std::string::npos) end = s.size();
    // An empty group fails: in 1..2 the second search starts on a dot and end equals at. When only
    // digits remain, find_first_not_of gives npos, which is not below end.
    if (end == at || s.find_first_not_of("0123456789", at) < end) return false;
    ++numbers;
    at = end + 1;
  }
  // 1.2.3. also counts three numbers, as its last dot leaves nothing to loop over; the test of the
  // last character refuses it. An empty string fails on the count, before back() is called.
  return numbers == 3 && s.back() != '.';
}

// The words of text that start with "--" and a letter, up to the last letter or hyphen.
std::set<std::string> OptionsIn(const std::string& text) {
  std::set<std::string> found;
  for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
    std::size_t end = at + 2;
    if (end >= text.size() || text[end] < 'a' || text[end] > 'z') continue;
    while (end < text.size() && ((text[end] >= 'a' && text[end] <= 'z') || text[end] == '-')) ++end;
    found.insert(text.substr(at, end - at));
  }
  return found;
}

TEST(Help, HelpAndVersionAreAnsweredWhereverTheyStand) {
  bool answered = false;
  EXPECT_NE(Answer({"song.xm", "--window", "--help"}, &answered).find("Usage: reader "), std::string::npos);
  EXPECT_TRUE(answered);
  const std::string version = Answer({"--version"}, &answered);
  const std::string prefix = "reader (ZiRKoLa DoRQ Issue #1) ";
  ASSERT_TRUE(version.starts_with(prefix) && version.ends_with("\n")) << version;
  EXPECT_TRUE(IsVersionNumber(version.substr(prefix.size(), version.size() - prefix.size() - 1))) << version;
  EXPECT_TRUE(answered);
  EXPECT_EQ(Answer({"song.xm", "--window", "--helpme"}, &answered), "");
  EXPECT_FALSE(answered);
}

TEST(Help, TheManualPageDescribesEveryOptionTheHelpLists) {
  const std::set<std::string> listed = OptionsIn(Answer({"--help"}));
  // Guards the loop below, which would pass without checking anything if no options were found.
  ASSERT_GT(listed.size(), 10u);
  std::ifstream page(DORQ_SOURCE_DIR "/man/dorq.6");
  std::stringstream text;
  // A page that cannot be opened leaves the text empty, and the options are then reported as
  // missing.
  text << page.rdbuf();
  // roff writes a hyphen of an option as "\-".
  std::string manual = text.str();
  // The erased backslash leaves its hyphen at the same index, where the search goes on: \-\-window
  // becomes --window.
  for (std::size_t at = manual.find("\\-"); at != std::string::npos; at = manual.find("\\-", at)) manual.erase(at, 1);
  for (const std::string& o : listed) EXPECT_NE(manual.find(o), std::string::npos) << o << " is not in dorq(6)";
}

}  // namespace
