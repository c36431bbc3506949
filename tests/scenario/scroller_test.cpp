// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The scroller run headless: its opening, keys, ending, display events and command line.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace {

using dorq::testing::ProgramRun;
using dorq::testing::RunHeadless;
using dorq::testing::RunSpec;
using dorq::testing::TraceEvent;

const std::string kScroller = DORQ_BUILD_DIR "/scroller/scroller";

ProgramRun RunScroller(std::vector<std::string> args) {
  RunSpec spec;
  spec.binary = kScroller;
  spec.args = std::move(args);
  return RunHeadless(spec);
}

bool IsFlip(const TraceEvent& e) { return e.kind == "flip"; }
bool IsCall(const TraceEvent& e, const std::string& call) {
  return e.kind == "music" && !e.words.empty() && e.words[0] == call;
}
bool IsPoll(const TraceEvent& e) { return IsCall(e, "MIDASpoll"); }

int FlipIndex(const ProgramRun& run, int n) { return run.FindText("flip " + std::to_string(n)); }

std::vector<int> Volumes(const ProgramRun& run, int from = 0, int to = 1 << 30) {
  std::vector<int> v;
  for (int i = from; i < to && i < static_cast<int>(run.events.size()); ++i) {
    const TraceEvent& e = run.events[static_cast<std::size_t>(i)];
    if (IsCall(e, "MIDASsetMusicVolume")) v.push_back(std::stoi(e.words.at(2)));
  }
  return v;
}

// Checks the whole ending after the key event at index key: 48 volume steps each followed by
// a flip, stop, stop background play, close, 44 + 175 frames, the program block's second close
// and the exit. Returns the number of flips from the key to the exit.
void ExpectEnding(const ProgramRun& run, int key, bool musicStops = true, int exitCode = 0) {
  ASSERT_GE(key, 0);
  int i = key + 1;
  for (int v = 49; v >= 2; --v) {
    const TraceEvent& e = run.events.at(static_cast<std::size_t>(i));
    ASSERT_TRUE(IsCall(e, "MIDASsetMusicVolume")) << e.text;
    EXPECT_EQ(e.words.at(2), std::to_string(v));
    EXPECT_TRUE(IsFlip(run.events.at(static_cast<std::size_t>(i + 1)))) << run.events[static_cast<std::size_t>(i + 1)].text;
    i += 2;
  }
  if (musicStops) {
    EXPECT_TRUE(IsCall(run.events.at(static_cast<std::size_t>(i++)), "MIDASstopModule"));
  }
  EXPECT_TRUE(IsCall(run.events.at(static_cast<std::size_t>(i++)), "MIDASstopBackgroundPlay"));
  EXPECT_TRUE(IsCall(run.events.at(static_cast<std::size_t>(i++)), "MIDASclose"));
  int flips = 0;
  while (i < static_cast<int>(run.events.size()) && IsFlip(run.events[static_cast<std::size_t>(i)])) {
    ++flips;
    ++i;
  }
  EXPECT_EQ(flips, 44 + 175);
  ASSERT_LT(i, static_cast<int>(run.events.size()));
  EXPECT_TRUE(IsCall(run.events[static_cast<std::size_t>(i)], "MIDASclose")) << run.events[static_cast<std::size_t>(i)].text;
  EXPECT_EQ(run.FlipsBetween(key, i), 48 + 44 + 175);
  EXPECT_EQ(run.FindText("carry delete", i), i + 1);
  EXPECT_EQ(run.exitCode, exitCode);
  EXPECT_EQ(run.events.back().kind, "exit");
  EXPECT_EQ(run.events.back().words.at(0), std::to_string(exitCode));
}

TEST(ScrollerRun, OpeningTickPlays167SlideFramesAndTheFirstBandBeforeAnyPoll) {
  ProgramRun run = RunScroller({"--until", "f200"});
  const int info = run.FindText("music MIDASgetModuleInfo");
  const int firstPoll = run.Find(IsPoll);
  ASSERT_GE(info, 0);
  ASSERT_GT(firstPoll, info);
  EXPECT_EQ(run.FlipsBetween(info, firstPoll), 168);
  EXPECT_EQ(firstPoll, FlipIndex(run, 168) + 1);
  // From then on one poll after every flip.
  for (int n = 169; n <= 200; ++n) EXPECT_TRUE(IsPoll(run.events.at(static_cast<std::size_t>(FlipIndex(run, n) + 1)))) << n;
  // No volume is set at start; the close request ends the run through the program block.
  EXPECT_TRUE(run.Music("MIDASsetMusicVolume").empty());
  EXPECT_EQ(run.Music("MIDASclose").size(), 1u);
  EXPECT_EQ(run.exitCode, 0);
}

TEST(ScrollerRun, KeyDuringTheSlideInWaitsForTheFirstBand) {
  ProgramRun run = RunScroller({"--keys", "500ms:esc"});
  const int key = run.FindText("key 27");
  EXPECT_EQ(key, FlipIndex(run, 168) + 2);  // after the opening tick's flip and its poll
  ExpectEnding(run, key);
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ScrollerRun, FadeFlipsShowTheLastTwoFramesInTurn) {
  RunSpec spec;
  spec.binary = kScroller;
  spec.args = {"--keys", "f300:esc"};
  spec.dump = true;
  spec.dumpFrames = "299-348";
  ProgramRun run = RunHeadless(spec);
  auto frame = [&](int n) {
    char name[32];
    std::snprintf(name, sizeof name, "/%06d.png", n);
    return FileBytes(run.dumpDir + name);
  };
  const std::string beforeLast = frame(299), last = frame(300);
  ASSERT_FALSE(last.empty());
  ASSERT_NE(beforeLast, last);
  // Nothing is drawn during the fade: each flip brings back the frame before.
  for (int n = 301; n <= 348; ++n) EXPECT_EQ(frame(n), n % 2 == 1 ? beforeLast : last) << n;
}

TEST(ScrollerRun, EndingKeysPlayTheWholeEnding) {
  // Main-keyboard plus and minus are not the keypad's: they end the scroller like any key.
  for (const char* name : {"esc", "enter", "space", "plus", "minus", "a"}) {
    SCOPED_TRACE(name);
    ProgramRun run = RunScroller({"--keys", std::string("f250:kp_minus,f300:") + name});
    ExpectEnding(run, run.FindText("key", run.FindText("key 109") + 1));
    // The fade starts at 49 although the volume was 54.
    EXPECT_EQ(Volumes(run).front(), 54);
  }
}

TEST(ScrollerRun, VolumeKeysStepBy5AndClampAtBothEnds) {
  std::string keys;
  for (int k = 0; k < 13; ++k) keys += "f200:kp_minus,";
  keys += "f201:kp_minus,";
  for (int k = 0; k < 13; ++k) keys += "f202:kp_plus,";
  keys += "f203:kp_plus,f204:up,f205:down,f206:m,f207:m";
  ProgramRun run = RunScroller({"--keys", keys, "--until", "f260"});
  EXPECT_EQ(Volumes(run), (std::vector<int>{54, 49, 44, 39, 34, 29, 24, 19, 14, 9, 4, 0, 0, 0,   // minus
                                            5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 59, 59, 59}));
  // The volume reaches the running play; none of these keys ends the scroller.
  EXPECT_EQ(run.Music("MIDASsetMusicVolume").front()->words.at(1), run.Music("MIDASplayModule").back()->words.back());
  EXPECT_TRUE(run.Music("MIDASstopModule").empty());
  EXPECT_GE(FlipIndex(run, 260), 0);
}

TEST(ScrollerRun, MStopsAndRestartsThePolling) {
  ProgramRun run = RunScroller({"--keys", "f200:m,f260:m", "--until", "f300"});
  const int first = run.FindText("key 77");
  const int second = run.FindText("key 77", first + 1);
  ASSERT_GT(second, first);
  EXPECT_GE(run.FlipsBetween(first, second), 59);
  EXPECT_EQ(run.Find(IsPoll, first), run.Find(IsPoll, second));  // none between the two
  EXPECT_GT(run.Find(IsPoll, second), second);
  EXPECT_TRUE(run.Music("MIDASstopModule").empty());
}

TEST(ScrollerRun, LostSurfaceStopsFramesAndAnEndingKeyThenOnlyStopsTheTimer) {
  ProgramRun run = RunScroller({"--lose-surface", "5000ms-6000ms", "--keys", "5500ms:esc,7000ms:esc"});
  const int first = run.FindText("key 27");
  const int second = run.FindText("key 27", first + 1);
  ASSERT_GT(second, first);
  int lastFrame = first;
  while (lastFrame > 0 && !IsFlip(run.events[static_cast<std::size_t>(lastFrame)])) --lastFrame;
  EXPECT_LT(run.events[static_cast<std::size_t>(lastFrame)].ms, 5000);
  // The last frame's poll, then nothing drawn or polled while the surface is away, nor after
  // the first key: the timer is off, and the ending waits for a key when it can draw again.
  EXPECT_TRUE(IsPoll(run.events.at(static_cast<std::size_t>(lastFrame + 1))));
  EXPECT_EQ(run.Find([](const TraceEvent& e) { return e.kind == "flip" || IsPoll(e); }, lastFrame + 2), second + 2);
  EXPECT_TRUE(Volumes(run, 0, second).empty());
  ExpectEnding(run, second);
}

TEST(ScrollerRun, ReinitialisedDisplayRestartsShowAndMusicButKeepsTheVolume) {
  ProgramRun run = RunScroller({"--keys", "f200:kp_minus,f420:kp_minus", "--reinit", "f300", "--until", "f700"});
  const int reinit = run.FindText("display reinit");
  ASSERT_GT(reinit, 0);
  const int play = run.FindText("music MIDASplayModule", reinit);
  const std::vector<std::string> expected{"MIDASstopModule", "MIDASfreeModule", "MIDASloadModule", "MIDASplayModule",
                                          "MIDASgetModuleInfo"};
  int i = reinit + 1;
  for (const std::string& call : expected) EXPECT_TRUE(IsCall(run.events.at(static_cast<std::size_t>(i++)), call)) << call;
  // The slide-in again: 168 flips before the next poll.
  EXPECT_EQ(run.FlipsBetween(play, run.Find(IsPoll, play)), 168);
  // The track bar kept 54: the next step gives 49, to the new play.
  EXPECT_EQ(Volumes(run), (std::vector<int>{54, 49}));
  EXPECT_EQ(run.Music("MIDASsetMusicVolume").back()->words.at(1), run.events[static_cast<std::size_t>(play)].words.back());
}

TEST(ScrollerRun, AModulePathCutAt255FailsToLoadAndOnlyAnEndingKeyEndsTheScroller) {
  // A temporary folder so deep that the carried module's path passes 255 characters.
  const std::string deep = dorq::testing::MakeTempDir() + "/" + std::string(240, 'd');
  std::filesystem::create_directories(deep);
  RunSpec spec;
  spec.binary = kScroller;
  spec.args = {"--keys", "3000ms:up,4000ms:kp_plus,5000ms:a"};
  spec.env = {{"TMPDIR", deep}};
  ProgramRun run = RunHeadless(spec);
  const int load = run.FindText("music MIDASloadModule");
  ASSERT_GE(load, 0);
  EXPECT_EQ(run.events[static_cast<std::size_t>(load)].words.at(1).size(), 255u);
  EXPECT_GE(run.FindText("box Module loading error | Unable to open file", load), 0);
  const int ending = run.FindText("key 65");
  EXPECT_EQ(run.FlipsBetween(-1, ending), 0) << "no frames without music";
  EXPECT_EQ(Volumes(run, 0, ending), std::vector<int>{59}) << "the volume key still passes its volume";
  ExpectEnding(run, ending, false, 1);  // a run that showed an error box is a failed run
}

// A module named on the command line plays only until the display initialises.
TEST(ScrollerRun, CommandLineModule) {
  const std::string dir = dorq::testing::MakeTempDir();
  const std::string song = DORQ_SOURCE_DIR "/assets/scroller/music.xm";
  for (const char* name : {"tune.MOD", "tune.s3M", "tune.xms", "tune.xm", "dir.mod"}) {
    if (std::string(name) == "dir.mod") {
      ::mkdir((dir + "/" + name).c_str(), 0700);
    } else {
      std::filesystem::copy_file(song, dir + "/" + name);
    }
  }
  struct Case {
    std::string arg;
    bool loaded;
  } cases[] = {{dir + "/tune.MOD", true},  {dir + "/tune.s3M", true},  {dir + "/tune.xms", true},
               {dir + "/tune.xm", false},  {dir + "/missing.mod", false}, {dir + "/dir.mod", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    ProgramRun run = RunScroller({c.arg, "--until", "f170"});
    std::vector<const TraceEvent*> loads = run.Music("MIDASloadModule");
    ASSERT_EQ(loads.size(), c.loaded ? 2u : 1u);
    EXPECT_EQ(loads.back()->words.at(1).find(run.tmpDir + "/~fs"), 0u);  // the carried module
    if (c.loaded) {
      EXPECT_EQ(loads.front()->words.at(1), c.arg);
      // Started, then stopped and freed before the carried module is loaded.
      const int first = run.FindText("music MIDASloadModule");
      EXPECT_TRUE(IsCall(run.events.at(static_cast<std::size_t>(first + 1)), "MIDASplayModule"));
      EXPECT_EQ(run.FindText("music MIDASstopModule"), first + 2);
      EXPECT_EQ(run.FindText("music MIDASfreeModule"), first + 3);
    } else {
      EXPECT_TRUE(run.Music("MIDASstopModule").empty());
    }
    EXPECT_EQ(run.exitCode, 0);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
