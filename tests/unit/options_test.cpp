// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "platform/options.h"

namespace {

using platform::Options;
using platform::When;

TEST(KeyNames, NamesAndCodes) {
  struct Case {
    const char* name;
    // Names are lower case and plain numbers must lie in 1 to 254, so M, 0 and 255 are refused.
    // The longer number and kp_pluss check that nothing is cut down to a valid key.
    int code;  // -1: rejected
  } cases[] = {{"space", 32}, {"esc", 27},   {"enter", 13},  {"up", 38},        {"down", 40},
               {"m", 77},     {"a", 65},     {"z", 90},      {"kp_plus", 107},  {"kp_minus", 109},
               {"plus", 187}, {"minus", 189}, {"77", 77},    {"1", 1},          {"254", 254},
               {"0", -1},     {"255", -1},   {"65535", -1},  {"", -1},          {"M", -1},
               {"-3", -1},    {"kp_pluss", -1}};
  for (const Case& c : cases) {
    auto key = platform::ParseKeyName(c.name);
    // Rejection is an empty result and not a code of 0. As 0 is no valid key, the other branch can
    // use it to make a missing key show up as a mismatch.
    if (c.code < 0) EXPECT_FALSE(key) << c.name;
    else EXPECT_EQ(key.value_or(0), c.code) << c.name;
  }
}

TEST(Options, PlatformOptionsAreTakenOutAndTheRestKeepsItsOrder) {
  std::vector<std::string> args{"song.mod", "--headless", "--keys", "f10:space,1500ms:kp_plus", "--until",
                                "f300",     "extra",      "--trace", "-", "--lose-surface", "f5-200ms"};
  Options o;
  // The vector is edited in place: options and their values are removed, and what remains is left
  // for the program itself.
  platform::TakeOptions(args, o);
  EXPECT_EQ(args, (std::vector<std::string>{"song.mod", "extra"}));
  EXPECT_TRUE(o.headless);
  ASSERT_EQ(o.keys.size(), 2u);
  EXPECT_EQ(o.keys[0].when.kind, When::Kind::Frames);
  EXPECT_EQ(o.keys[0].when.value, 10);
  // The entry f10:space means frame 10 and key code 32. The entry after the comma uses
  // milliseconds, so one list can mix both measures.
  EXPECT_EQ(o.keys[0].key, 32);
  EXPECT_EQ(o.keys[1].when.kind, When::Kind::Millis);
  EXPECT_EQ(o.keys[1].when.value, 1500);
  EXPECT_EQ(o.keys[1].key, 107);
  ASSERT_TRUE(o.until);
  EXPECT_EQ(o.until->value, 300);
  // A value may start with a dash. The word after --trace is taken as its value and not as another
  // option.
  EXPECT_EQ(o.trace, "-");
  ASSERT_EQ(o.loseSurface.size(), 1u);
  EXPECT_EQ(o.loseSurface[0].from.kind, When::Kind::Frames);
  EXPECT_EQ(o.loseSurface[0].to.kind, When::Kind::Millis);
}

TEST(Options, MalformedOptionsAreRefused) {
  // The rows cover a missing value, a key without its moment, an unknown key name, a number
  // without a measure, half a span and an unknown option.
  const std::vector<std::vector<std::string>> bad{
      {"--keys"}, {"--keys", "space"}, {"--keys", "f1:nokey"}, {"--until", "10"}, {"--until", "fx"},
      {"--lose-surface", "f1"}, {"--dump-frames", "a-b"}, {"--bogus"},
      // Spans that end before they start.
      {"--dump-frames", "10-5"}, {"--lose-surface", "200ms-100ms"}, {"--lose-surface", "f9-f8"}};
  // The list is copied because TakeOptions changes its argument.
  for (auto args : bad) {
    Options o;
    EXPECT_THROW(platform::TakeOptions(args, o), std::invalid_argument) << args[0];
  }
}

TEST(Options, SpansOfMixedMeasuresOrOfOneMomentAreTaken) {
  // f100-50ms has no order that can be checked, as frames and milliseconds are not comparable, so
  // it is taken as it stands. A span that starts and ends at the same moment covers that moment
  // and is valid.
  std::vector<std::string> args{"--lose-surface", "f100-50ms", "--lose-surface", "f5-f5", "--dump-frames", "7-7"};
  Options o;
  platform::TakeOptions(args, o);
  EXPECT_EQ(o.loseSurface.size(), 2u);
  EXPECT_EQ(o.dumpFirst, 7);
  EXPECT_EQ(o.dumpLast, 7);
}

TEST(Options, TheEnvironmentComesFirstHoldsOnlyOptionsAndErrorsNameTheirSource) {
  std::vector<std::string> args{"song.mod", "--until", "f9"};
  Options o;
  // Both sources fill the same Options, the environment first. So f5 is overwritten by f9, while
  // the key from the environment remains because the command line gives none.
  platform::TakeAllOptions("--headless --until f5 --keys f1:a", args, o);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.until->value, 9) << "the command line wins";
  EXPECT_EQ(o.keys.size(), 1u);
  EXPECT_EQ(args, std::vector<std::string>{"song.mod"});

  // A plain word such as song.mod is kept when it comes from the command line but is an error in
  // the environment. The prefix of the message tells the user which of the two to correct.
  struct Case {
    const char* environment;
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {"--headless song.mod", {}, "DORQ_OPTIONS: 'song.mod' is not an option"},
      {"--bogus", {}, "DORQ_OPTIONS: unknown option --bogus"},
      {"--headless", {"--until"}, "command line: --until wants a value"},
  };
  for (Case& c : cases) {
    Options options;
    try {
      platform::TakeAllOptions(c.environment, c.args, options);
      // Reached only if nothing was thrown, which would otherwise pass unnoticed.
      ADD_FAILURE() << c.message;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST(Options, EnvironmentWordsSplitAtWhiteSpace) {
  EXPECT_EQ(platform::SplitWords("  --headless\t--until  f5 \n"),
            (std::vector<std::string>{"--headless", "--until", "f5"}));
  // An unset variable comes back from getenv as a null pointer, so null has to mean no words.
  EXPECT_TRUE(platform::SplitWords(nullptr).empty());
}

TEST(Options, WhenIsReachedByItsOwnMeasure) {
  When frames{When::Kind::Frames, 10}, millis{When::Kind::Millis, 1000};
  // Reached takes the frame count and then the milliseconds, and looks at the one that matches its
  // kind. Frame 9 is too early for 10 even after 5000 ms, and the exact value already counts as
  // reached.
  EXPECT_FALSE(frames.Reached(9, 5000));
  EXPECT_TRUE(frames.Reached(10, 0));
  EXPECT_FALSE(millis.Reached(5000, 999));
  EXPECT_TRUE(millis.Reached(0, 1000));
}

}  // namespace

namespace {

TEST(Options, ScaleNamesHowThePictureIsEnlarged) {
  struct Case {
    const char* word;
    platform::Scale scale;
  } cases[] = {{"sharp", platform::Scale::Sharp}, {"integer", platform::Scale::Integer},
               {"nearest", platform::Scale::Nearest}};
  for (const Case& c : cases) {
    std::vector<std::string> args{"--scale", c.word};
    Options o;
    // The option starts at a scale other than the expected one. Otherwise the sharp row would pass
    // on the default alone, even if the word were ignored.
    o.scale = platform::Scale::Nearest == c.scale ? platform::Scale::Sharp : platform::Scale::Nearest;
    platform::TakeOptions(args, o);
    EXPECT_EQ(o.scale, c.scale) << c.word;
  }
  EXPECT_EQ(Options{}.scale, platform::Scale::Sharp);
  for (std::vector<std::string> bad : {std::vector<std::string>{"--scale", "blurry"}, {"--scale"}}) {
    Options o;
    EXPECT_THROW(platform::TakeOptions(bad, o), std::invalid_argument);
  }
}

}  // namespace
