// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The intro run headless: the start delay, slide-in, show, pause, keys and ending.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/png.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using dorq::testing::ProgramRun;
using dorq::testing::RunHeadless;
using dorq::testing::TraceEvent;

const std::string kIntro = DORQ_BUILD_DIR "/intro/intro";
constexpr int kSlideIn = 88 + 125;
constexpr int kEnding = 100 + 175;

ProgramRun Intro(std::vector<std::string> args, bool dump = false, std::string frames = {}) {
  return RunHeadless({kIntro, std::move(args), {}, dump, std::move(frames)});
}

bool IsKey(const TraceEvent& e) { return e.kind == "key"; }
bool IsFlip(const TraceEvent& e) { return e.kind == "flip"; }

// What an ending key must give: exactly the ending's flips after the key, the close, the end
// (with exit code 1 after an error box earlier in the run).
void ExpectEnding(const ProgramRun& run, int keyIndex, int exitCode = 0) {
  const int close = run.FindText("music MIDASclose", keyIndex);
  ASSERT_GT(close, keyIndex);
  EXPECT_EQ(run.FlipsBetween(keyIndex, close), kEnding);
  EXPECT_EQ(run.Find(IsFlip, close), -1) << "nothing is drawn after the close";
  EXPECT_EQ(run.FindText("music MIDASpoll", keyIndex), -1) << "the ending does not poll";
  EXPECT_EQ(run.FindText("box", keyIndex), -1);
  ASSERT_FALSE(run.events.empty());
  EXPECT_EQ(run.events.back().text, "exit " + std::to_string(exitCode));
  EXPECT_EQ(run.exitCode, exitCode);
}

TEST(Intro, KeyInTheStartDelayPlaysTheWholeEndingAndLeavesNoFile) {
  ProgramRun run = Intro({"--keys", "1000ms:space"}, true);
  const int write = run.FindText("carry write");
  const int key = run.Find(IsKey);
  ASSERT_GE(write, 0);
  ASSERT_GT(key, write);
  EXPECT_EQ(run.events[static_cast<std::size_t>(key)].ms, 1000);
  ExpectEnding(run, key);
  const std::string module = run.events[static_cast<std::size_t>(write)].words.at(1);
  EXPECT_TRUE(module.ends_with(".mod"));
  EXPECT_GE(run.FindText("carry delete " + module), 0);
  EXPECT_FALSE(fs::exists(module));
  EXPECT_EQ(run.FlipsBetween(-1, key), 0) << "the show had not started";
  EXPECT_EQ(run.FindText("box"), -1);

  // The ending draws the illustration at (320, y) and the banner at (x, 0).
  auto read = [](const std::string& name) {
    std::ifstream in(std::string(DORQ_SOURCE_DIR) + "/assets/intro/pictures/" + name, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return platform::DecodePng(bytes);
  };
  const platform::RgbImage banner = read("banner_46.png"), art = read("illustration_45.png");
  auto expected = [](const platform::RgbImage& image, int x, int y) {
    platform::Rgb c = image.pixels.at(static_cast<std::size_t>(y) * image.width + x);
    platform::Rgb shown = platform::ToRgb(platform::Rgb565(c.r, c.g, c.b));
    return std::tuple(int{shown.r}, int{shown.g}, int{shown.b});
  };
  auto at = [&](int frame, int x, int y) {
    auto p = dorq::testing::DumpedPixel(run, frame, x, y);
    return std::tuple(p.r, p.g, p.b);
  };
  EXPECT_EQ(at(1, 0, 50), expected(banner, 4, 50)) << "first frame: banner at x = -4";
  EXPECT_EQ(at(1, 310, 10), expected(banner, 314, 10));
  EXPECT_EQ(at(50, 100, 60), expected(banner, 300, 60)) << "frame 50: banner at x = -200";
  EXPECT_EQ(at(80, 100, 60), std::tuple(0, 0, 0)) << "from x = -320 on the banner is gone";
  for (auto [x, y] : {std::pair{160, 240}, std::pair{100, 100}, std::pair{250, 400}})
    EXPECT_EQ(at(1, 320 + x, y), expected(art, x, y)) << x << "," << y;
  EXPECT_EQ(at(150, 320 + 160, 100), expected(art, 160, 300)) << "frame 150: illustration at y = -200";
  EXPECT_EQ(at(kEnding, 480, 0), std::tuple(0, 0, 0)) << "the illustration is gone at the end";
}

TEST(Intro, MusicAndIgnoredKeysNeverEndTheShowButTheMainPlusDoes) {
  ProgramRun run = Intro({"--keys", "f300:m,f301:m,f302:kp_plus,f303:kp_minus,f304:up,f305:down,f400:plus"});
  int key = -1;
  for (int i = 0; i < 6; ++i) key = run.Find(IsKey, key + 1);
  const int plus = run.Find(IsKey, key + 1);
  ASSERT_GT(plus, 0);
  EXPECT_EQ(run.events[static_cast<std::size_t>(plus)].words.at(0), "187");
  EXPECT_EQ(run.FindText("music MIDASclose"), run.FindText("music MIDASclose", plus)) << "nothing ended before plus";
  ExpectEnding(run, plus);
  EXPECT_EQ(run.FlipsBetween(key, plus), 400 - 305);
}

TEST(Intro, SlideInPollsAfterEveryFlipEvenWithTheMusicOff) {
  ProgramRun run = Intro({"--keys", "1000ms:m", "--until", "f240"});
  const int first = run.Find(IsFlip);
  ASSERT_GE(first, 0);
  EXPECT_EQ(run.events[static_cast<std::size_t>(first)].ms, 2500) << "after the 2.5 s start delay";
  int flips = 0;
  for (int i = first; flips < kSlideIn; ++i) {
    ASSERT_TRUE(IsFlip(run.events[static_cast<std::size_t>(i)])) << "event " << i;
    ++flips;
    const TraceEvent& next = run.events[static_cast<std::size_t>(++i)];
    ASSERT_EQ(next.text, "music MIDASpoll") << "after slide-in flip " << flips;
  }
  // With M pressed the show's own frames do not poll.
  const int after = run.Find(IsFlip, run.Find(IsFlip, first) + 2 * kSlideIn - 1);
  EXPECT_EQ(run.FindText("music MIDASpoll", after), -1);
}

TEST(Intro, WithTheMusicOnEveryShowFramePolls) {
  ProgramRun run = Intro({"--until", "f400"});
  EXPECT_EQ(run.Music("MIDASpoll").size(), 400u);
  EXPECT_EQ(run.exitCode, 0);
}

TEST(Intro, SlideInWaitsForADisplayThatCanDraw) {
  ProgramRun run = Intro({"--lose-surface", "2000ms-4000ms", "--until", "f300"});
  const int first = run.Find(IsFlip);
  ASSERT_GE(first, 0);
  EXPECT_EQ(run.events[static_cast<std::size_t>(first)].ms, 4000);
  EXPECT_EQ(run.FlipRuns().at(0), 300);
}

// Pixels of the credit rows outside the band the pause clears, in one dumped frame.
std::vector<dorq::testing::Rgb8> RowsOutsideBand(const ProgramRun& run, int frame) {
  const platform::RgbImage image = dorq::testing::DumpedFrame(run, frame);
  std::vector<dorq::testing::Rgb8> out;
  for (int y : {120, 140, 160, 330, 345, 360, 380, 420, 440, 460})
    for (int x = 10; x < 304; x += 3) out.push_back(dorq::testing::PixelOf(image, x, y));
  return out;
}

bool Same(const std::vector<dorq::testing::Rgb8>& a, const std::vector<dorq::testing::Rgb8>& b) { return a == b; }

TEST(Intro, ThePauseHoldsTheRowsForThreeSecondsOnce) {
  // Scrolling frame k is presented frame 213 + k; the marker comes on scrolling frame 261.
  const int trigger = kSlideIn + 261;
  ProgramRun run = Intro({"--until", "f900"}, true, std::to_string(trigger - 2) + "-" + std::to_string(trigger + 200));
  auto rows = [&](int f) { return RowsOutsideBand(run, f); };
  EXPECT_FALSE(Same(rows(trigger - 1), rows(trigger))) << "the rows still move into the trigger frame";
  int held = 0;
  for (auto last = rows(trigger), next = rows(trigger + 1); held < 200 && Same(last, next); next = rows(trigger + held + 1))
    last = next, ++held;
  // Timer2 runs 3000 ms, 180 periods of 1/60 s, from the drawing of the trigger frame, whose
  // own flip takes the first period: 179 pause frames follow it.
  EXPECT_EQ(held, 179);
  const int t0 = run.Find([&](const TraceEvent& e) { return IsFlip(e) && e.words[0] == std::to_string(trigger); });
  const int t1 = run.Find([&](const TraceEvent& e) {
    return IsFlip(e) && e.words[0] == std::to_string(trigger + held + 1);
  });
  EXPECT_NEAR(run.events[static_cast<std::size_t>(t1)].ms - run.events[static_cast<std::size_t>(t0)].ms, 3000, 17);
  EXPECT_EQ(run.FlipRuns().size(), 1u) << "frames never stop for the pause";
}

TEST(Intro, TheSecondPassDoesNotPauseButAReinitialisedDisplayDoes) {
  const int trigger = kSlideIn + 261;
  const int secondPass = kSlideIn + 180 + 1146 + 261;
  ProgramRun once = Intro({"--until", "f" + std::to_string(secondPass + 10)}, true,
                          std::to_string(secondPass - 1) + "-" + std::to_string(secondPass + 3));
  EXPECT_FALSE(Same(RowsOutsideBand(once, secondPass), RowsOutsideBand(once, secondPass + 1)));
  EXPECT_FALSE(Same(RowsOutsideBand(once, secondPass + 1), RowsOutsideBand(once, secondPass + 2)));

  // A display initialised again restarts the music and the show, and re-arms the pause.
  const int reinitFrame = trigger + 300;
  const int again = reinitFrame + kSlideIn + 261;  // the start delay presents nothing; slide-in, marker
  ProgramRun twice = Intro({"--reinit", "f" + std::to_string(reinitFrame), "--until", "f" + std::to_string(again + 20)},
                           true, std::to_string(again) + "-" + std::to_string(again + 5));
  EXPECT_EQ(twice.Music("MIDASloadModule").size(), 2u);
  EXPECT_EQ(twice.Music("MIDASfreeModule").size(), 1u);
  EXPECT_TRUE(Same(RowsOutsideBand(twice, again + 1), RowsOutsideBand(twice, again + 4)));
}

TEST(Intro, MTwiceRestoresThePolling) {
  ProgramRun run = Intro({"--keys", "f300:m,f360:m", "--until", "f420"});
  const int first = run.FindText("key 77"), second = run.FindText("key 77", first + 1);
  ASSERT_GT(second, first);
  EXPECT_EQ(run.FlipsBetween(first, second), 60);
  EXPECT_EQ(run.FindText("music MIDASpoll", first), run.FindText("music MIDASpoll", second)) << "none while off";
  for (int i = second; (i = run.Find(IsFlip, i + 1)) > 0;)
    EXPECT_EQ(run.events.at(static_cast<std::size_t>(i + 1)).text, "music MIDASpoll") << run.events[static_cast<std::size_t>(i)].text;
  EXPECT_EQ(run.FindText("music MIDASclose"), static_cast<int>(run.events.size()) - 3) << "only the program block closes";
}

TEST(Intro, PauseFramesPollWhileTheMusicIsOn) {
  // The pause's frames follow the trigger frame, presented frame 213 + 261.
  const int trigger = kSlideIn + 261;
  for (bool musicOn : {true, false}) {
    SCOPED_TRACE(musicOn ? "music on" : "music off");
    std::vector<std::string> args{"--until", "f" + std::to_string(trigger + 100)};
    if (!musicOn) args.insert(args.end(), {"--keys", "f300:m"});
    ProgramRun run = Intro(args);
    for (int f = trigger + 1; f <= trigger + 99; ++f) {
      const int flip = run.FindText("flip " + std::to_string(f));
      ASSERT_GT(flip, 0);
      EXPECT_EQ(run.events.at(static_cast<std::size_t>(flip + 1)).text == "music MIDASpoll", musicOn) << f;
    }
  }
}

TEST(Intro, AnEndingKeyWhileTheDisplayCannotDrawStopsTheShowUntilAKeyItCanDraw) {
  ProgramRun run = Intro({"--lose-surface", "8000ms-9000ms", "--keys", "8500ms:space,12000ms:a"});
  const int first = run.FindText("key 32"), second = run.FindText("key 65");
  ASSERT_GT(second, first);
  // Nothing drawn or polled from the first key to the second, though the display came back.
  EXPECT_EQ(run.FlipsBetween(first, second), 0);
  EXPECT_EQ(run.FindText("music MIDASpoll", first), -1);
  EXPECT_EQ(run.FindText("music MIDASclose", first), run.FindText("music MIDASclose", second));
  ExpectEnding(run, second);
}

TEST(Intro, KeyDuringThePauseEndsTheIntroWithNoFrameAfterTheClose) {
  ProgramRun run = Intro({"--keys", "f" + std::to_string(kSlideIn + 300) + ":esc"});
  ExpectEnding(run, run.Find(IsKey));
}

TEST(Intro, AModulePathCutAt255FailsToLoadAndTheIntroWaitsForAnEndingKey) {
  // A temporary folder so deep that the carried module's path passes 255 characters: the
  // path is cut before loading, the load fails, and the intro runs without a show.
  const std::string deep = dorq::testing::MakeTempDir() + "/" + std::string(240, 'd');
  fs::create_directories(deep);
  ProgramRun run = RunHeadless({kIntro, {"--keys", "3000ms:m,4000ms:up,5000ms:a"}, {{"TMPDIR", deep}}, false, {}});
  const int load = run.FindText("music MIDASloadModule");
  ASSERT_GE(load, 0);
  EXPECT_EQ(run.events[static_cast<std::size_t>(load)].words.at(1).size(), 255u);
  EXPECT_GE(run.FindText("box Module loading error | Unable to open file", load), 0);
  const int ending = run.Find([](const TraceEvent& e) { return e.kind == "key" && e.words[0] == "65"; });
  ASSERT_GT(ending, 0);
  EXPECT_EQ(run.FlipsBetween(-1, ending), 0) << "no show without music";
  ExpectEnding(run, ending, 1);
  fs::remove_all(fs::path(deep).parent_path());
}

// Without its module the intro presents nothing: a run waiting for frames still ends at the
// headless cap of 100,000 periods of 1/60 s, the normal way; a time given with --until holds.
TEST(Intro, AHeadlessRunThatNeverPresentsEndsAtItsVirtualTimeCap) {
  const std::string deep = dorq::testing::MakeTempDir() + "/" + std::string(250, 'd');
  fs::create_directories(deep);
  struct Case {
    const char* until;
    std::int64_t endMs;
  } cases[] = {{"f1", 100000 * 1000 / 60}, {"1700000ms", 1700000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.until);
    ProgramRun run = RunHeadless({kIntro, {"--until", c.until}, {{"TMPDIR", deep}}, false, {}});
    EXPECT_EQ(run.FlipsBetween(-1, static_cast<int>(run.events.size())), 0);
    ASSERT_FALSE(run.events.empty());
    EXPECT_EQ(run.events.back().text, "exit 1") << "ended the normal way, a failed run after its box";
    EXPECT_EQ(run.events.back().ms, c.endMs);
    EXPECT_GE(run.FindText("carry delete"), 0) << "the carried file is deleted on the way out";
  }
}

TEST(Intro, DumpMakesItsFolder) {
  const std::string frames = dorq::testing::MakeTempDir() + "/new/frames";
  ProgramRun run = Intro({"--dump", frames, "--dump-frames", "2-2", "--until", "f3"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(fs::exists(frames + "/000002.png"));
  EXPECT_FALSE(fs::exists(frames + "/000001.png"));
}

TEST(Intro, AnUnwritableTemporaryFolderOrNoSoundEndTheIntroWithTheirBoxes) {
  // An unwritable temporary folder: the error box, and the program ends with code 1.
  ProgramRun noTmp = RunHeadless({kIntro, {"--until", "f10"}, {{"TMPDIR", "/nonexistent/dorq"}}, false, {}});
  EXPECT_EQ(noTmp.exitCode, 1);
  EXPECT_GE(noTmp.FindText("box Application Error | Cannot create file"), 0);

  // Without a sound device MIDASinit fails: the MIDAS error box, and the run has failed.
  ProgramRun noSound = Intro({"--no-sound"});
  EXPECT_EQ(noSound.exitCode, 1);
  const int box = noSound.FindText("box MIDAS error | ");
  ASSERT_GE(box, 0);
  EXPECT_EQ(noSound.FindText("music MIDASclose", box), box + 1);
  EXPECT_EQ(noSound.FindText("carry write"), -1) << "the form was never created";
}

}  // namespace

namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Intro, TheSameHeadlessCommandGivesTheSameTraceFramesAndSound) {
  // Two runs in one temporary folder (each leaves it empty), 40 s apart on the wall clock's
  // seconds or not: headless, names and timing come from the virtual clock.
  const std::string dir = dorq::testing::MakeTempDir();
  std::vector<std::string> traces, sounds, frames;
  for (int run = 0; run < 2; ++run) {
    const std::string out = dir + "/run" + std::to_string(run);
    fs::create_directories(out + "/frames");
    ProgramRun r = RunHeadless({kIntro,
                                {"--keys", "f400:m,f420:m,f500:space", "--wav", out + "/music.wav", "--dump",
                                 out + "/frames", "--dump-frames", "300-300"},
                                {{"TMPDIR", dir}},
                                false,
                                {}});
    ASSERT_EQ(r.exitCode, 0);
    std::string trace;
    for (const TraceEvent& e : r.events) trace += std::to_string(e.ms) + " " + e.text + "\n";
    traces.push_back(trace);
    sounds.push_back(ReadBytes(out + "/music.wav"));
    frames.push_back(ReadBytes(out + "/frames/000300.png"));
  }
  EXPECT_EQ(traces[0], traces[1]);
  EXPECT_GT(sounds[0].size(), 44u + 4u * 44100u * 10u) << "ten seconds of sound and more";
  EXPECT_TRUE(sounds[0] == sounds[1]);
  EXPECT_FALSE(frames[0].empty());
  EXPECT_TRUE(frames[0] == frames[1]);
  fs::remove_all(dir);
}

// What a YUV4MPEG2 stream held, read as it was written (through a FIFO: no file of a
// gigabyte on disk).
struct VideoSummary {
  std::string header;
  int pictures = 0;
  int leadingBlack = 0;  // black pictures before the first that is not
  int changes = 0;       // pictures that differ from the one before
};

VideoSummary ReadVideo(const std::string& fifo) {
  VideoSummary v;
  std::FILE* in = std::fopen(fifo.c_str(), "rb");
  if (in == nullptr) return v;
  char line[256] = {};
  if (std::fgets(line, sizeof line, in) != nullptr) v.header = line;
  const std::size_t size = 640 * 480 * 3 / 2;
  const std::string black = std::string(640 * 480, '\x10') + std::string(640 * 480 / 2, '\x80');
  std::string picture(6 + size, '\0'), last;
  bool seenColour = false;
  while (std::fread(picture.data(), 1, picture.size(), in) == picture.size()) {
    const std::string body = picture.substr(6);
    ++v.pictures;
    if (!seenColour && body == black) ++v.leadingBlack;
    else seenColour = true;
    if (v.pictures > 1 && body != last) ++v.changes;
    last = body;
  }
  std::fclose(in);
  return v;
}

TEST(Intro, TheVideoHasAPictureForEveryTickAndLastsAsLongAsItsSound) {
  const std::string dir = dorq::testing::MakeTempDir(), fifo = dir + "/video", wav = dir + "/music.wav";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  VideoSummary video;
  std::thread reader([&] { video = ReadVideo(fifo); });
  ProgramRun run = Intro({"--keys", "3000ms:space", "--y4m", fifo, "--wav", wav});
  // Should the program have failed before opening the video, let the reader go.
  int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  if (fd >= 0) ::close(fd);
  reader.join();
  ASSERT_EQ(run.exitCode, 0);

  EXPECT_EQ(video.header, "YUV4MPEG2 W640 H480 F60:1 Ip A1:1 C420jpeg XYSCSS=420JPEG XCOLORRANGE=LIMITED\n");
  const std::int64_t soundFrames = static_cast<std::int64_t>((fs::file_size(wav) - 44) / 4);
  EXPECT_NEAR(video.pictures * 735.0, static_cast<double>(soundFrames), 735.0) << "one tick of sound per picture";
  EXPECT_NEAR(video.pictures, run.events.back().ms * 60 / 1000, 1) << "a picture for every tick of the run";
  // The start delay shows black until the first frame; after it, a picture per frame at most.
  const int firstFlip = run.Find([](const TraceEvent& e) { return e.kind == "flip"; });
  ASSERT_GE(firstFlip, 0);
  EXPECT_EQ(run.events[static_cast<std::size_t>(firstFlip)].ms, 2500);
  EXPECT_GE(video.leadingBlack, 150);
  EXPECT_LT(video.leadingBlack, video.pictures - 100) << "the slide-in shows";
  EXPECT_LE(video.changes, run.FlipsBetween(-1, static_cast<int>(run.events.size())));
  EXPECT_GT(video.changes, 100);
  if (HasFailure()) return;  // the folders stay for a look
  fs::remove_all(dir);
  fs::remove_all(run.tmpDir);
}

}  // namespace
