/*
 * Checks the answers to the help and version options and compares the help text with the manual
 * page. Answer captures the printed text in memory for both tests, so the option list is taken
 * from the real output and needs no second copy here.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/help.h"

namespace {

std::string Answer(const std::vector<std::string>& args, bool* answered = nullptr) {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  bool a = platform::AnswerHelpOrVersion(args, "reader", out);
  // The stream must be closed before text and size are read, since open_memstream settles them
  // only on a flush or close; the buffer is then ours to free.
  std::fclose(out);
  std::string s(text, size);
  std::free(text);
  if (answered != nullptr) *answered = a;
  return s;
}

TEST(Help, HelpAndVersionAreAnsweredWhereverTheyStand) {
  bool answered = false;
  EXPECT_NE(Answer({"song.xm", "--window", "--help"}, &answered).find("Usage: reader "), std::string::npos);
  EXPECT_TRUE(answered);
  EXPECT_TRUE(std::regex_match(Answer({"--version"}, &answered),
                               std::regex(R"(reader \(ZiRKoLa DoRQ Issue #1\) [0-9]+\.[0-9]+\.[0-9]+\n)")));
  EXPECT_TRUE(answered);
  EXPECT_EQ(Answer({"song.xm", "--window", "--helpme"}, &answered), "");
  EXPECT_FALSE(answered);
}

TEST(Help, TheManualPageDescribesEveryOptionTheHelpLists) {
  std::set<std::string> listed;
  std::string help = Answer({"--help"});
  std::regex option("--[a-z][a-z-]*");
  for (std::sregex_iterator i(help.begin(), help.end(), option), end; i != end; ++i) listed.insert(i->str());
  // Without this, an empty list would let the loop below pass unchecked.
  ASSERT_GT(listed.size(), 10u);
  std::ifstream page(DORQ_SOURCE_DIR "/man/dorq.6");
  std::stringstream text;
  text << page.rdbuf();
  // roff writes a hyphen of an option as "\-".
  std::string manual = std::regex_replace(text.str(), std::regex(R"(\\-)"), "-");
  for (const std::string& o : listed) EXPECT_NE(manual.find(o), std::string::npos) << o << " is not in dorq(6)";
}

}  // namespace
