// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The reader binary run headless: its screens as runs of frames in the trace.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/png.h"
#include "tests/support/program_run.h"

namespace {

using dorq::testing::ProgramRun;
using dorq::testing::RunHeadless;
using dorq::testing::RunSpec;
using dorq::testing::TraceEvent;

const std::string kReader = DORQ_BUILD_DIR "/reader/reader";

ProgramRun Reader(std::vector<std::string> args, bool dump = false, std::string frames = "") {
  return RunHeadless(RunSpec{kReader, std::move(args), {}, dump, std::move(frames)});
}

bool IsFlip(const TraceEvent& e) { return e.kind == "flip"; }

// The frames one animation presented from event `from` on: flips one refresh period apart
// (an idle turn in between, or any other event, ends the run).
int FramesFrom(const ProgramRun& run, int from) {
  int count = 0;
  std::int64_t last = -1;
  for (int i = from + 1; i < static_cast<int>(run.events.size()); ++i) {
    const TraceEvent& e = run.events[static_cast<std::size_t>(i)];
    if (!IsFlip(e)) break;
    if (last >= 0 && e.ms - last > 17) break;
    last = e.ms;
    ++count;
  }
  return count;
}

// Frames presented by the handling of the n-th key event with the given code: up to the next
// key event (runs queue a harmless key behind the one measured, since the marker timer may
// present a frame right after an animation).
int FramesOfKey(const ProgramRun& run, int code, int nth = 0);

// Index of the n-th (from 0) key event with the given code.
int KeyEvent(const ProgramRun& run, int code, int nth = 0) {
  int from = 0;
  for (int k = 0;; ++k) {
    int i = run.Find([&](const TraceEvent& e) { return e.kind == "key" && e.words.at(0) == std::to_string(code); }, from);
    if (i < 0 || k == nth) return i;
    from = i + 1;
  }
}

int FramesOfKey(const ProgramRun& run, int code, int nth) {
  const int key = KeyEvent(run, code, nth);
  if (key < 0) return -1;
  int next = run.Find([](const TraceEvent& e) { return e.kind == "key"; }, key + 1);
  return run.FlipsBetween(key, next < 0 ? static_cast<int>(run.events.size()) : next);
}

TEST(Reader, TheTitleOpeningIs44FramesOnceTheSongReachesPosition1) {
  ProgramRun run = Reader({"--until", "15000ms"}, true, "44-44");
  const int cue = run.FindText("music MIDASgetPlayStatus");
  ASSERT_GE(cue, 0);
  const int position1 = run.Find([](const TraceEvent& e) { return e.text.ends_with("position 1"); });
  ASSERT_GT(position1, 0);
  // Nothing is drawn before the cue; the tick that reads it keeps the volume, then draws.
  EXPECT_EQ(run.events[static_cast<std::size_t>(position1 + 1)].words.at(0), "MIDASsetMusicVolume");
  EXPECT_EQ(run.Find(IsFlip), position1 + 2);
  EXPECT_EQ(FramesFrom(run, position1 + 1), 44);
  EXPECT_EQ(run.FlipsBetween(0, static_cast<int>(run.events.size())), 44);
  // Its last frame: the title picture's corner at (129, 82), the banner from x = 60.
  auto lit = [&](int x, int y) {
    auto p = dorq::testing::DumpedPixel(run, 44, x, y);
    return p.r + p.g + p.b > 0;
  };
  EXPECT_TRUE(lit(129, 82));
  EXPECT_FALSE(lit(128, 82));
  EXPECT_FALSE(lit(129, 81));
  EXPECT_FALSE(lit(59, 20));
  EXPECT_EQ(run.exitCode, 0);
}

TEST(Reader, LeavingTheTitleAndMovingInTheMenu) {
  struct Case {
    const char* keys;
    int code, frames;
    bool menu;  // the key left the reader in the menu, where "a" does nothing
  } cases[] = {
      {"f44:space,f44:a", 32, 101 + 25, true},  // the title leaves, the marker glides up to the first entry
      {"f44:down,f44:a", 40, 25, true},         // the menu at once, the marker glides down
      {"f44:kp_plus,f44:a", 107, 101 + 25, true},
      {"f44:up,f44:a", 38, 0, true},             // the title stays on screen
      {"f44:enter,f44:a", 13, 0, false},          // nothing; "a" then leaves the title
      {"f44:down,f44:down,f44:up,f44:a", 38, 25, true},
  };
  for (const Case& c : cases) {
    ProgramRun run = Reader({"--keys", c.keys, "--until", "f400"});
    EXPECT_EQ(FramesOfKey(run, c.code), c.frames) << c.keys;
    if (!c.menu) continue;
    // Then the marker turns: single frames 50 ms apart, until the run is closed.
    const int key = KeyEvent(run, 65);
    int last = run.Find(IsFlip, run.Find(IsFlip, key + 1) + 1);
    ASSERT_GT(last, 0) << c.keys;
    EXPECT_EQ(run.events[static_cast<std::size_t>(last)].ms - run.events[static_cast<std::size_t>(run.Find(IsFlip, key + 1))].ms,
              50)
        << c.keys;
  }
}

TEST(Reader, EnterOpensEachArticleWithItsEntranceAndFirstPage) {
  std::string keys = "f44:down";
  for (int n = 1; n <= 6; ++n) keys += std::string(n > 1 ? ",f44:down" : "") + ",f44:enter,f44:esc";
  ProgramRun run = Reader({"--keys", keys, "--until", "40000ms"});
  const int frames[] = {75, 50, 125, 380, 50, 50};
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(FramesOfKey(run, 13, n - 1), frames[n - 1] + 1) << n;
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(FramesOfKey(run, 27, n - 1), 1) << n;
}

TEST(Reader, DownInAnArticleFadesFifteenFramesThenShowsTheNextPage) {
  // 44 + 25 + 76 frames bring article 1's first page; its fade starts at frame 146.
  ProgramRun run = Reader({"--keys", "f44:down,f44:enter,f44:down,f44:up", "--until", "20000ms"}, true, "145-146");
  EXPECT_EQ(FramesOfKey(run, 40, 1), 15 + 1);
  EXPECT_EQ(FramesOfKey(run, 38), 15 + 1);
  ASSERT_EQ(run.events.at(static_cast<std::size_t>(KeyEvent(run, 40, 1) + 1)).text, "flip 146");
  // The first fade frame draws the page in EEEEEE one pixel above the white copy (page 0).
  auto frame = [&](int n) {
    std::ifstream in(run.dumpDir + "/000" + std::to_string(n) + ".png", std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return platform::DecodePng(bytes);
  };
  platform::RgbImage page = frame(145), fade = frame(146);
  int grey = 0;
  for (int y = 100; y < 400; ++y)
    for (int x = 50; x < 515; ++x) {
      const platform::Rgb p = fade.pixels[static_cast<std::size_t>(y * 640 + x)];
      if (p.r == 0xEF && p.g == 0xEF && p.b == 0xEF) {  // EEEEEE on the 16-bit surface
        ++grey;
        EXPECT_EQ(page.pixels[static_cast<std::size_t>((y + 1) * 640 + x)].r, 0xFF) << x << "," << y;
      }
    }
  EXPECT_GT(grey, 100);
}

TEST(Reader, EscapeInTheMenuFadesTheVolumeSlidesOutAndEnds) {
  ProgramRun run = Reader({"--keys", "f44:down,f44:esc", "--until", "30000ms"});
  int i = KeyEvent(run, 27);
  ASSERT_GE(i, 0);
  for (int v = 58; v >= 2; --v) {
    const TraceEvent& call = run.events.at(static_cast<std::size_t>(++i));
    ASSERT_EQ(call.kind, "music");
    ASSERT_EQ(call.words.at(0), "MIDASsetMusicVolume");
    ASSERT_EQ(call.words.at(2), std::to_string(v));
    ASSERT_TRUE(IsFlip(run.events.at(static_cast<std::size_t>(++i))));
  }
  EXPECT_EQ(FramesFrom(run, i), 138);
  i += 138;
  EXPECT_EQ(run.events.at(static_cast<std::size_t>(i + 1)).text, "music MIDASstopBackgroundPlay = 1");
  EXPECT_EQ(run.events.at(static_cast<std::size_t>(i + 2)).text, "music MIDASclose = 1");
  EXPECT_EQ(run.events.at(static_cast<std::size_t>(i + 3)).words.at(0), "delete");
  EXPECT_EQ(run.events.back().text, "exit 0");
  EXPECT_LT(run.events.back().ms, 30000);  // ended by the reader, not by --until
}

TEST(Reader, EscapeWhileTheScreenIsStillBlackEndsTheReaderToo) {
  ProgramRun run = Reader({"--keys", "500ms:esc", "--until", "30000ms"});
  EXPECT_EQ(FramesFrom(run, KeyEvent(run, 27)), 0);  // the volume fade comes first
  EXPECT_EQ(run.FlipsBetween(KeyEvent(run, 27), static_cast<int>(run.events.size())), 57 + 138);
  EXPECT_LT(run.events.back().ms, 30000);
}

// The music a run wrote with --wav: 16-bit stereo frames after the 44-byte header.
std::vector<std::int16_t> ReadSound(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::int16_t> samples(bytes.size() < 44 ? 0 : (bytes.size() - 44) / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[44 + 2 * i]) |
                                           static_cast<std::uint8_t>(bytes[45 + 2 * i]) << 8);
  return samples;
}

// The first sound frame of the tick at `ms` of virtual time (735 frames a tick).
std::size_t SoundFrameAt(std::int64_t ms) { return static_cast<std::size_t>((ms * 60 + 500) / 1000 * 735); }

// How alike two stretches of sound are in shape, whatever their loudness: 1 for the same
// wave, near 0 or below for unrelated ones, 0 when either is silent or cut short.
double Likeness(const std::vector<std::int16_t>& sound, std::size_t a, std::size_t b, std::size_t frames) {
  if (2 * (std::max(a, b) + frames) > sound.size()) return 0;
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < 2 * frames; ++i) {
    const double x = sound[2 * a + i], y = sound[2 * b + i];
    ab += x * y;
    aa += x * x;
    bb += y * y;
  }
  return aa == 0 || bb == 0 ? 0 : ab / std::sqrt(aa * bb);
}

TEST(Reader, MTurnsTheMusicOffAndBackOnFromTheSongsBeginning) {
  const std::string wav = dorq::testing::MakeTempDir() + "/music.wav";
  ProgramRun run = Reader({"--keys", "1000ms:down,10000ms:m,12000ms:m", "--until", "16000ms", "--wav", wav});
  ASSERT_EQ(run.exitCode, 0);
  const int off = KeyEvent(run, 77), on = KeyEvent(run, 77, 1);
  ASSERT_GE(off, 0);
  ASSERT_GT(on, off);
  // Off stops the play; on plays the module again, under a new handle.
  EXPECT_EQ(run.events.at(static_cast<std::size_t>(off + 1)).text, "music MIDASstopModule 1 = 1");
  EXPECT_EQ(run.events.at(static_cast<std::size_t>(on + 1)).text, "music MIDASplayModule 1 1 = 2");

  // The sound tells where the song stands: silence while off, then the song's opening again
  // (as the run began with it), not the song going on from where it was stopped.
  const std::vector<std::int16_t> sound = ReadSound(wav);
  const std::size_t stopped = SoundFrameAt(run.events[static_cast<std::size_t>(off)].ms);
  const std::size_t again = SoundFrameAt(run.events[static_cast<std::size_t>(on)].ms);
  ASSERT_GE(sound.size(), 2 * (again + 2 * 44100)) << "two seconds of sound after the music came back";
  EXPECT_TRUE(std::all_of(sound.begin() + static_cast<std::ptrdiff_t>(2 * stopped),
                          sound.begin() + static_cast<std::ptrdiff_t>(2 * again), [](std::int16_t s) { return s == 0; }))
      << "silent from the first M to the second";
  const double likeness = Likeness(sound, again, 0, 2 * 44100);
  EXPECT_GT(likeness, 0.99) << "the two seconds after the second M are not the song's opening (likeness "
                            << likeness << "): the song went on where it stood instead of starting over";
}

TEST(Reader, CommandLineModulesThatDoNotQualifyAreIgnored) {
  const std::string dir = dorq::testing::MakeTempDir();
  const std::string module = DORQ_SOURCE_DIR "/assets/reader/music.xm";
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    return dir + "/" + name;
  };
  std::ifstream in(module, std::ios::binary);
  const std::string song{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ::mkdir((dir + "/folder.mod").c_str(), 0700);
  struct Case {
    std::string arg;
    bool loaded;  // handed to the library
  } cases[] = {
      {dir + "/missing.mod", false},
      {dir + "/folder.mod", false},
      {write("noise.txt", "garbage"), false},
      {write("song.xm", song), false},  // its last three characters are ".xm"
      {write("noise.mod", "garbage"), true},  // taken, fails to load, quietly
      {write("SONG.MOD", song), true},
      {write("song.s3m", song), true},
  };
  for (const Case& c : cases) {
    ProgramRun run = Reader({c.arg, "--until", "3000ms"});
    std::vector<const TraceEvent*> loads = run.Music("MIDASloadModule");
    ASSERT_EQ(loads.size(), c.loaded ? 2u : 1u) << c.arg;
    if (c.loaded) {
      EXPECT_EQ(loads[0]->words.at(1), c.arg);
    }
    // The carried module is what plays in every case.
    EXPECT_NE(loads.back()->words.at(1).find("/~fs"), std::string::npos) << c.arg;
    EXPECT_EQ(loads.back()->words.back(), loads.size() == 2 && loads[0]->words.back() != "0" ? "2" : "1") << c.arg;
    EXPECT_EQ(run.FindText("box"), -1) << c.arg;
    EXPECT_EQ(run.exitCode, 0);
  }
  // A module that did load is stopped and freed before the carried one is loaded.
  ProgramRun run = Reader({dir + "/SONG.MOD", "--until", "1000ms"});
  const int stop = run.FindText("music MIDASstopModule 1 = 1"), free = run.FindText("music MIDASfreeModule 1 = 1");
  EXPECT_GE(stop, 0);
  EXPECT_GT(free, stop);
  EXPECT_GT(run.FindText("music MIDASloadModule", free), free);
}

TEST(Reader, WithoutASoundDeviceEveryFailureIsReportedAndTheReaderGoesOn) {
  ProgramRun run = Reader({"--no-sound", "--keys", "1000ms:down,1000ms:a,1500ms:enter,9000ms:esc,9500ms:esc", "--until", "60000ms"});
  std::vector<std::string> boxes;
  for (const TraceEvent& e : run.events)
    if (e.kind == "box") boxes.push_back(e.text.substr(0, e.text.find(" |")));
  const std::vector<std::string> expected{"box MIDAS error", "box MIDAS error", "box Module loading error",
                                          "box MIDAS error"};
  EXPECT_EQ(boxes, expected);  // init, background play, the carried module, and at the end
  EXPECT_EQ(FramesOfKey(run, 40), 25);
  EXPECT_EQ(FramesOfKey(run, 13), 76);
  EXPECT_EQ(run.events.back().text, "exit 1") << "the reader went on, but the run has failed";
  EXPECT_LT(run.events.back().ms, 60000);
}

}  // namespace
