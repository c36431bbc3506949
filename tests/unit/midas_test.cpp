// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>

#include "platform/application.h"
#include "shared/midas.h"
#include "shared/module_check.h"
#include "tests/support/program_run.h"
#include "tests/support/tiny_module.h"

namespace {

namespace fs = std::filesystem;

// Runs body inside a headless platform run, as the programs' calls are made.
void Headless(const std::function<void(platform::Application&)>& body, bool noSound = false) {
  platform::Options options;
  options.headless = true;
  options.noSound = noSound;
  // A failing ASSERT inside body returns from body alone. The run then still ends with 0, and the
  // failure stays recorded by the test framework.
  int code = platform::RunProgram(options, {}, [&](platform::Application& app) {
    body(app);
    return 0;
  });
  ASSERT_EQ(code, 0);
}

// Gives each test its own directory with a small valid module in it. MIDAS keeps its state behind
// free functions, so whatever a test leaves open must be closed before the next one starts.
class MidasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = dorq::testing::MakeTempDir();
    module_ = dir_ + "/tiny.mod";
    dorq::testing::WriteFile(module_, dorq::testing::TinyMod(4));
  }
  void TearDown() override {
    // This runs even when a test stopped at a failed ASSERT. A test that has already closed the
    // library loses nothing, since a second close succeeds and does nothing.
    MIDASclose();
    fs::remove_all(dir_);
  }
  // Turns the place in the song into one number that grows as the song plays, at 64 rows to a
  // position: position 1, row 3 gives 67.
  static unsigned Row(MIDASmodulePlayHandle play) {
    MIDASplayStatus status{};
    EXPECT_TRUE(MIDASgetPlayStatus(play, &status));
    return status.position * 64 + status.row;
  }
  std::string dir_, module_;
};

TEST_F(MidasTest, PollModeMixesOnlyInsidePoll) {
  Headless([&](platform::Application& app) {
    // The buffer length is set before MIDASinit, in the order the reader's start-up uses too.
    ASSERT_TRUE(MIDASsetOption(MIDAS_OPTION_MIXBUFLEN, 200));
    ASSERT_TRUE(MIDASinit());
    MIDASmodule m = MIDASloadModule(module_.c_str());
    ASSERT_NE(m, 0u);
    MIDASmodulePlayHandle play = MIDASplayModule(m, true);
    ASSERT_NE(play, 0u);
    // Time passes here without a call to MIDASpoll. If mixing hung on the clock, as it does in the
    // background test, the row would have moved.
    for (int i = 0; i < 120; ++i) app.WaitForNextTick();
    EXPECT_EQ(Row(play), 0u) << "not polled, the song stands still";
    for (int i = 0; i < 120; ++i) {
      MIDASpoll();
      app.WaitForNextTick();
    }
    // The row is remembered so that the last 60 ticks, again without polling, can show that the
    // song stops as soon as the polling does.
    const unsigned afterPolls = Row(play);
    EXPECT_GT(afterPolls, 8u);
    for (int i = 0; i < 60; ++i) app.WaitForNextTick();
    EXPECT_EQ(Row(play), afterPolls);
  });
}

TEST_F(MidasTest, BackgroundModeMixesWithTheClock) {
  Headless([&](platform::Application& app) {
    ASSERT_TRUE(MIDASinit());
    ASSERT_TRUE(MIDASstartBackgroundPlay(0));
    MIDASmodulePlayHandle play = MIDASplayModule(MIDASloadModule(module_.c_str()), true);
    // The same 120 ticks as in the poll test, with no MIDASpoll, must now take the song past row
    // 8.
    for (int i = 0; i < 120; ++i) app.WaitForNextTick();
    EXPECT_GT(Row(play), 8u);
    EXPECT_TRUE(MIDASstopBackgroundPlay());
  });
}

TEST_F(MidasTest, ModulesThatCannotBeLoadedFailWithTheirReason) {
  std::string empty = dir_ + "/empty.mod", garbage = dir_ + "/garbage.xm", cut = dir_ + "/cut.mod";
  dorq::testing::WriteFile(empty, {});
  dorq::testing::WriteFile(garbage, std::vector<std::uint8_t>(5000, 0xA5));
  auto tiny = dorq::testing::TinyMod(4);
  // A four-channel MOD has 1084 bytes before its patterns, and one pattern takes 64 * 4 * 4 = 1024
  // bytes. Keeping 600 of them ends the file inside the first pattern.
  tiny.resize(1084 + 600);  // header and part of the first pattern
  dorq::testing::WriteFile(cut, tiny);
  Headless([&](platform::Application&) {
    ASSERT_TRUE(MIDASinit());
    // Besides damaged files the list has a missing one, the directory itself and an empty name, so
    // failures to open and failures to parse go through the same three checks.
    const std::string cases[] = {dir_ + "/missing.mod", dir_, empty, garbage, cut, ""};
    for (const std::string& path : cases) {
      EXPECT_EQ(MIDASloadModule(path.c_str()), 0u) << path;
      EXPECT_NE(MIDASgetLastError(), MIDAS_OK) << path;
      EXPECT_STRNE(MIDASgetErrorMessage(MIDASgetLastError()), "") << path;
    }
    // A null name must be reported like a file that cannot be opened, with a message, and must not
    // crash.
    EXPECT_EQ(MIDASloadModule(nullptr), 0u);
    EXPECT_NE(std::string(MIDASgetErrorMessage(MIDASgetLastError())).find("Unable to open"), std::string::npos);
  });
}

TEST_F(MidasTest, FilesOverTheBoundAndFilesThatAreNotFilesAreRefusedUnread) {
  // A sparse file of 3 GiB, and one a byte over the bound: refused from their size alone.
  const std::string huge = dir_ + "/huge.xm", over = dir_ + "/over.mod", fifo = dir_ + "/fifo.mod";
  // MIDAS_MAX_MODULE_BYTES + 1 is the smallest size to be refused. The 3 GiB file takes almost no
  // disk space where the file system supports sparse files.
  for (auto [path, size] : {std::pair{huge, 3ull << 30}, std::pair{over, MIDAS_MAX_MODULE_BYTES + 1}}) {
    // The stream is opened and closed at once just to create the file, because resize_file needs
    // one that exists.
    std::ofstream(path).close();
    fs::resize_file(path, size);
  }
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // would block a reader that opened it to read
  Headless([&](platform::Application&) {
    ASSERT_TRUE(MIDASinit());
    for (const std::string& path : {huge, over}) {
      EXPECT_EQ(MIDASloadModule(path.c_str()), 0u) << path;
      EXPECT_EQ(MIDASgetLastError(), MIDAS_ERR_FILE_TOO_LARGE) << path;
      // The message quotes the path although only the code is passed in, so it speaks of the
      // latest failed load and has to be checked before the next one.
      EXPECT_EQ(std::string(MIDASgetErrorMessage(MIDAS_ERR_FILE_TOO_LARGE)), "Module file over 64 MiB: \"" + path + "\"");
    }
    EXPECT_EQ(MIDASloadModule(fifo.c_str()), 0u);
    EXPECT_EQ(MIDASgetLastError(), MIDAS_ERR_FILE_OPEN);
    EXPECT_NE(MIDASloadModule(module_.c_str()), 0u) << "a module under the bound still loads";
  });
}

TEST_F(MidasTest, BadHandlesAndCallsAfterCloseFailCleanly) {
  // The order of the calls is the test: first before MIDASinit, then with handles that were not
  // given out, then with a play handle that has been stopped, and last after MIDASclose.
  Headless([&](platform::Application&) {
    EXPECT_EQ(MIDASloadModule(module_.c_str()), 0u) << "not initialised yet";
    EXPECT_EQ(MIDASgetLastError(), MIDAS_ERR_NOT_INITIALIZED);
    ASSERT_TRUE(MIDASinit());
    // A second init without a close in between is refused, and the first one stays in force, as
    // the load below shows.
    EXPECT_FALSE(MIDASinit());
    MIDASmodule m = MIDASloadModule(module_.c_str());
    MIDASmodulePlayHandle play = MIDASplayModule(m, true);
    MIDASmoduleInfo info{};
    ASSERT_TRUE(MIDASgetModuleInfo(m, &info));
    EXPECT_EQ(info.numChannels, 4u);
    EXPECT_STREQ(info.songName, "tiny");
    EXPECT_FALSE(MIDASstopModule(play + 100));
    EXPECT_EQ(MIDASgetLastError(), MIDAS_ERR_BAD_HANDLE);
    EXPECT_FALSE(MIDASfreeModule(m + 100));
    EXPECT_FALSE(MIDASgetModuleInfo(0, &info));
    EXPECT_FALSE(MIDASgetPlayStatus(play, nullptr));
    EXPECT_TRUE(MIDASsetMusicVolume(0, 59)) << "play handle 0 is accepted and ignored";
    EXPECT_TRUE(MIDASsetMusicVolume(play, 200));
    EXPECT_TRUE(MIDASstopModule(play));
    // Stopping ends the handle's life, so a second stop and a volume change through it both fail.
    EXPECT_FALSE(MIDASstopModule(play)) << "a stale play handle";
    EXPECT_FALSE(MIDASsetMusicVolume(play, 10));
    EXPECT_TRUE(MIDASclose());
    EXPECT_TRUE(MIDASclose()) << "a second close succeeds and does nothing";
    EXPECT_EQ(MIDASplayModule(m, true), 0u);
    EXPECT_FALSE(MIDASpoll());
    EXPECT_FALSE(MIDASgetPlayStatus(play, nullptr));
    EXPECT_FALSE(MIDASstopBackgroundPlay());
    EXPECT_TRUE(MIDASsetMusicVolume(0, 2));
    // The successful volume call just before does not clear the error, so this still reads the one
    // left by an earlier failed call.
    EXPECT_EQ(MIDASgetLastError(), MIDAS_ERR_NOT_INITIALIZED);
  });
}

TEST_F(MidasTest, InitFailsWithoutASoundDeviceOrFallback) {
  Headless([&](platform::Application&) {
    // The true passed after the body sets noSound. Init must then report failure itself and not
    // succeed with silent output.
    EXPECT_FALSE(MIDASinit());
    EXPECT_EQ(MIDASgetLastError(), MIDAS_ERR_NO_SOUND_DEVICE);
  }, true);
}

TEST(MidasOptions, OnlyTheMixingBufferLengthIsKnown) {
  EXPECT_TRUE(MIDASsetOption(MIDAS_OPTION_MIXBUFLEN, 200));
  EXPECT_FALSE(MIDASsetOption(7, 1));
  EXPECT_FALSE(MIDASsetOption(MIDAS_OPTION_MIXBUFLEN, 0));
  // A refused value must not stop a good one from being set afterwards.
  EXPECT_TRUE(MIDASsetOption(MIDAS_OPTION_MIXBUFLEN, 200));
}

}  // namespace

namespace {

// A file that cannot be opened gives an empty vector and no error of its own. The size check in
// the test below turns that into a failure.
std::vector<std::uint8_t> ReadAsset(const std::string& name) {
  std::ifstream in(std::string(DORQ_SOURCE_DIR) + "/assets/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ModuleCheck, CarriedModulesAreWholeAndEveryCutIsSeen) {
  for (const char* name : {"intro/music.mod", "scroller/music.xm", "reader/music.xm"}) {
    const auto bytes = ReadAsset(name);
    ASSERT_GT(bytes.size(), 2000u) << name;
    EXPECT_FALSE(dorq::IsTruncatedModule(bytes)) << name;
    // The cuts take one byte off the end, half the file, and everything after byte 1500. The size
    // check above guarantees that 1500 is shorter than the whole file.
    for (std::size_t keep : {bytes.size() - 1, bytes.size() / 2, std::size_t{1500}}) {
      std::span<const std::uint8_t> cut(bytes.data(), keep);
      EXPECT_TRUE(dorq::IsTruncatedModule(cut)) << name << " cut to " << keep;
    }
  }
  auto tiny = dorq::testing::TinyMod(3);
  EXPECT_FALSE(dorq::IsTruncatedModule(tiny));
  // One missing byte at the very end must be enough to be noticed.
  tiny.pop_back();
  EXPECT_TRUE(dorq::IsTruncatedModule(tiny));
  EXPECT_FALSE(dorq::IsTruncatedModule(std::vector<std::uint8_t>(3000, 0x20))) << "not a MOD or XM: left to the library";
}

// 140 bytes of XM declaring 65535 instruments of 65535 samples: each instrument's header is
// instrumentSize bytes long, and its sample headers declare no size of their own.
std::vector<std::uint8_t> CountsAtTheirLimits(std::uint32_t instrumentSize, std::uint32_t firstSampleLength) {
  std::vector<std::uint8_t> xm(140, 0);
  const std::string magic = "Extended Module: ";
  std::copy(magic.begin(), magic.end(), xm.begin());
  auto put = [&](std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) xm[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  // The header size is counted from its own field at offset 60, so 60 + 20 = 80 is where the first
  // instrument starts.
  put(60, 20, 4);      // header size: the instruments start at 80
  put(72, 65535, 2);   // instruments
  put(80, instrumentSize, 4);
  put(80 + 27, 65535, 2);  // samples
  put(80 + 29, 0, 4);      // sample header size
  // The first sample header follows the instrument header. With an instrumentSize of 0 it would
  // fall on offset 80 and overwrite the size just stored there, so it is left out.
  if (instrumentSize >= 8) put(80 + instrumentSize, firstSampleLength, 4);
  return xm;
}

TEST(ModuleCheck, CountsAtTheirLimitsInATinyFileGetTheRightAnswer) {
  // The walk that once took seconds here: headers that never advance are whole, samples that
  // add up past the end are cut.
  EXPECT_FALSE(dorq::IsTruncatedModule(CountsAtTheirLimits(0, 0)));
  // The sample header at 80 + 40 = 120 gives length 1, and with a header size of 0 the same bytes
  // serve for all 65535 samples. The first instrument alone then needs 65535 bytes of data from a
  // file of 140.
  EXPECT_TRUE(dorq::IsTruncatedModule(CountsAtTheirLimits(40, 1)));
}

}  // namespace
