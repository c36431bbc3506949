// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/trace.h"
#include "shared/file_store.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Builds an uncompressed stored value: a four-byte length header, low byte first, then the
// content. Only the low two length bytes are written and the vector's zeros fill the other two, so
// content must stay under 65536 bytes. "one" becomes 3, 0, 0, 0, 'o', 'n', 'e'.
Bytes Stored(const std::string& content) {
  Bytes v(4 + content.size());
  v[0] = static_cast<std::uint8_t>(content.size());
  v[1] = static_cast<std::uint8_t>(content.size() >> 8);
  std::copy(content.begin(), content.end(), v.begin() + 4);
  return v;
}

// A file that cannot be opened reads as an empty string, so an empty result alone does not prove
// that the file exists.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test writes into a temporary folder of its own, named by TMPDIR.
class FileStoreTest : public ::testing::Test {
 protected:
  // The old value is copied into a string because setenv may invalidate the pointer from getenv.
  // hadTmp_ keeps an unset variable apart from one set to nothing, since oldTmp_ is empty in both
  // cases.
  void SetUp() override {
    const char* old = std::getenv("TMPDIR");
    oldTmp_ = old != nullptr ? old : "";
    hadTmp_ = old != nullptr;
    dir_ = dorq::testing::MakeTempDir();
    ::setenv("TMPDIR", dir_.c_str(), 1);
  }
  // Stores are locals of the test bodies, so they have already deleted their own files when this
  // removes whatever else was planted.
  void TearDown() override {
    if (hadTmp_) ::setenv("TMPDIR", oldTmp_.c_str(), 1);
    else ::unsetenv("TMPDIR");
    fs::remove_all(dir_);
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    return names;
  }
  // Plants name(s, n) for every second s of the minute, so a test does not depend on the clock.
  template <typename Plant>
  void PlantForEverySecond(int counters, const std::string& ext, Plant plant) {
    // The second is not padded and the counter is the last digit: second 7 with counter 0 gives
    // "~fs70", second 10 with counter 0 gives "~fs100". Names stay distinct as long as counters is
    // at most 10.
    for (int s = 0; s < 60; ++s)
      for (int n = 0; n < counters; ++n) plant(dir_ + "/~fs" + std::to_string(s) + std::to_string(n) + ext);
  }

  std::string dir_, oldTmp_;
  bool hadTmp_ = false;
};

TEST_F(FileStoreTest, WritesTheCarriedBytesUnderTheStemAndDeletesThemAtTheEnd) {
  std::string path;
  {
    // The inner block ends the store's life before the checks below it, which look for what its
    // destructor did.
    dorq::FileSource store("FileSource1", ".mod", Stored("M.K. tune"));
    path = store.FileName();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(ReadAll(path), "M.K. tune");
    const std::string name = fs::path(path).filename().string();
    EXPECT_TRUE(name.starts_with("~fs")) << name;
    EXPECT_TRUE(name.ends_with("0.mod")) << name;  // counter 0, no leftovers
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(dir_));
    struct stat st;
    // lstat reports a symbolic link as itself, so the mode checked is that of the name the store
    // created and not of something it points to.
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(Entries().empty());
}

TEST_F(FileStoreTest, TwoStoresTakeConsecutiveCountersAndProgramsAreExecutable) {
  dorq::FileSource first("FileSource1", ".exe", Stored("one"), false, true);
  dorq::FileSource second("FileSource2", ".exe", Stored("two"), false, true);
  // Cutting five characters removes the counter digit and ".exe", leaving folder, "~fs" and
  // second. If the second changed between the two constructors, the counters are not compared.
  std::string a = first.FileName(), b = second.FileName();
  // Same second in all but the rarest runs; the counter then differs by one.
  if (a.substr(0, a.size() - 5) == b.substr(0, b.size() - 5)) {
    EXPECT_TRUE(a.ends_with("0.exe"));
    EXPECT_TRUE(b.ends_with("1.exe"));
  }
  struct stat st;
  ASSERT_EQ(::stat(a.c_str(), &st), 0);
  // The last constructor argument adds the owner's execute bit, 0700 where an ordinary carried
  // file has 0600; group and others get nothing either way.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(FileStoreTest, LeftoversLinksAndFoldersAreNeverReusedOrFollowed) {
  const std::string target = dir_ + "/victim";
  { std::ofstream(target) << "keep me"; }
  PlantForEverySecond(1, ".mod", [](const std::string& p) { std::ofstream(p) << "leftover"; });
  // The helper passes counter 0 again, so the callback must pick out counter 1 or it would touch
  // the leftovers planted before. The link target is relative and resolves inside dir_, so a store
  // that wrote through the link would change the victim file.
  PlantForEverySecond(2, ".mod", [&](const std::string& p) {
    if (p.ends_with("1.mod")) {
      ASSERT_EQ(::symlink("victim", p.c_str()), 0);
    }
  });
  PlantForEverySecond(3, ".mod", [](const std::string& p) {
    if (p.ends_with("2.mod")) fs::create_directory(p);
  });
  {
    dorq::FileSource store("FileSource1", ".mod", Stored("new"));
    // Counters 0, 1 and 2 are taken by a file, a link and a folder in every second, so 3 is the
    // first free one whenever the test runs.
    EXPECT_TRUE(store.FileName().ends_with("3.mod")) << store.FileName();
    EXPECT_EQ(ReadAll(store.FileName()), "new");
  }
  EXPECT_EQ(ReadAll(target), "keep me");
  // Second 7 stands for all sixty here: its names were planted whatever the clock says.
  EXPECT_EQ(ReadAll(dir_ + "/~fs70.mod"), "leftover");
  EXPECT_TRUE(fs::is_symlink(dir_ + "/~fs71.mod"));
}

TEST_F(FileStoreTest, EmptyFileAndExtensionWithoutDot) {
  // The extension is appended as given, with no dot supplied, so counter 0 is followed directly by
  // "mod".
  dorq::FileSource store("FileSource1", "mod", Stored(""));
  const std::string path = store.FileName();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(fs::file_size(path), 0u);
  EXPECT_TRUE(path.ends_with("0mod")) << path;
  EXPECT_EQ(fs::path(path).filename().string().find('.'), std::string::npos);
}

TEST_F(FileStoreTest, FileNameFollowsTheFileDisappearingAndReappearing) {
  dorq::FileSource store("FileSource1", ".xm", Stored("xm"));
  const std::string path = store.FileName();
  ASSERT_FALSE(path.empty());
  // FileName looks at the disk on each call: it answers with an empty string while no regular file
  // is there, and with the same path once one is back.
  fs::remove(path);
  EXPECT_EQ(store.FileName(), "");
  fs::create_directory(path);  // a folder is not a file
  EXPECT_EQ(store.FileName(), "");
  fs::remove(path);
  { std::ofstream(path) << "back"; }
  EXPECT_EQ(store.FileName(), path);
}

TEST_F(FileStoreTest, DamagedStoredValuesFailAndLeaveNoFile) {
  Bytes shortValue = Stored("abcdef");
  // The header still promises 6 bytes while only 4 follow. The next value, of two bytes, is too
  // short even for the header.
  shortValue.resize(shortValue.size() - 2);
  EXPECT_THROW(dorq::FileSource("FileSource1", ".mod", shortValue), std::runtime_error);
  EXPECT_THROW(dorq::FileSource("FileSource1", ".mod", Bytes{1, 0}), std::runtime_error);
  try {
    // With the fourth argument true the value must begin with the compression signature, but this
    // one begins with its length, 14.
    dorq::FileSource("FileSource1", ".mod", Stored("not compressed"), true);
    FAIL() << "a compressed value without its signature was taken";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Wrong file type");
  }
  // A constructor that throws leaves no object whose destructor could delete a file, so each
  // failure must leave the folder empty by itself.
  EXPECT_TRUE(Entries().empty());
}

TEST_F(FileStoreTest, AnUnwritableFolderIsAnError) {
  ::setenv("TMPDIR", (dir_ + "/missing").c_str(), 1);
  EXPECT_THROW(dorq::FileSource("FileSource1", ".mod", Stored("x")), std::runtime_error);
}

TEST_F(FileStoreTest, CompressedLayoutRoundTrips) {
  std::string content;
  // The text repeats after 97 pieces, which gives the compressor something to save. It is also
  // longer than Stored can describe, so it goes through an outside file instead.
  for (int i = 0; content.size() < 100000; ++i) content += "DoRQ #" + std::to_string(i % 97) + " ";
  const std::string path = dir_ + "/outside.bin";
  { std::ofstream(path, std::ios::binary) << content; }
  // Given only a name and a path, the store refers to an existing file and does not write one of
  // its own.
  dorq::FileSource outside("FileSource9", path);
  Bytes packed = outside.StoredValue(true);
  EXPECT_EQ(std::string(packed.begin(), packed.begin() + 6), "PMCS10");
  EXPECT_LT(packed.size(), content.size());
  // Unpacking yields the bare content, without signature or length header.
  Bytes unpacked = dorq::UnpackStoredValue(packed, true);
  EXPECT_EQ(std::string(unpacked.begin(), unpacked.end()), content);
  {
    dorq::FileSource carried("FileSource1", ".bin", packed, true);
    EXPECT_EQ(ReadAll(carried.FileName()), content);
  }
  EXPECT_TRUE(fs::exists(path)) << "a store that refers to an outside file never deletes it";
  Bytes plain = outside.StoredValue(false);
  // The uncompressed layout costs exactly the four header bytes.
  EXPECT_EQ(plain.size(), content.size() + 4);
}

TEST_F(FileStoreTest, SettingFileNameDropsTheOwnedFileAndTakesTheExtension) {
  dorq::FileSource store("FileSource1", ".mod", Stored("x"));
  const std::string written = store.FileName();
  store.SetFileName(dir_ + "/song.tar.xm");
  EXPECT_FALSE(fs::exists(written));
  // Only the part from the last dot counts, so ".tar" is not included. FileName is empty because
  // nothing exists at the new path.
  EXPECT_EQ(store.Extension(), ".xm");
  EXPECT_EQ(store.FileName(), "");
  try {
    (void)store.StoredValue(false);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "FileSource1 cannot store file: " + dir_ + "/song.tar.xm (file is missing)");
  }
}

TEST(FileStoreNames, StemAndExtension) {
  EXPECT_EQ(dorq::CarriedFileStem("/tmp", 7), "/tmp/~fs7");
  // A dot in a folder name does not count, and a colon ends the folder part just as a slash does.
  const std::pair<const char*, const char*> exts[] = {
      {"/a/b.mod", ".mod"}, {"/a.b/c", ""}, {"x.tar.gz", ".gz"}, {"c:name", ""}, {"c:n.xm", ".xm"}, {"", ""}};
  for (auto [path, ext] : exts) EXPECT_EQ(dorq::ExtensionOf(path), ext) << path;
  ::setenv("TMPDIR", "/var/tmp/", 1);
  EXPECT_EQ(dorq::TempFolder(), "/var/tmp");
  ::setenv("TMPDIR", "/var/tmp", 1);
  EXPECT_EQ(dorq::TempFolder(), "/var/tmp");
  ::setenv("TMPDIR", "rel/./dir/", 1);
  // A relative folder is resolved against the current directory, and its "." part and closing
  // slash are dropped.
  EXPECT_EQ(dorq::TempFolder(), fs::current_path().string() + "/rel/dir") << "a full path, as FileName promises";
  ::unsetenv("TMPDIR");
  EXPECT_EQ(dorq::TempFolder(), "/tmp");
}

// The trace tells of the carried file on one line whatever its folder is called, and of a
// deletion only when one happened.
TEST_F(FileStoreTest, TheTraceTellsOfTheFileOnOneLineAndOnlyOfADeletionThatHappened) {
  const std::string odd = dir_ + "/line\nbreak \"quoted\"";
  fs::create_directories(odd);
  ::setenv("TMPDIR", odd.c_str(), 1);
  platform::Options options;
  options.headless = true;
  // The trace goes to dir_ itself, so only the events' text carries the odd folder name.
  options.trace = dir_ + "/trace.txt";
  std::string written;
  platform::RunProgram(options, {}, [&](platform::Application&) {
    // Locals are destroyed in reverse order: gone goes first and finds no file, so it traces
    // nothing, then kept traces its deletion. Both precede the exit event.
    dorq::FileSource kept("FileSource1", ".mod", Stored("kept"));
    dorq::FileSource gone("FileSource2", ".mod", Stored("gone"));
    written = gone.FileName();
    fs::remove(written);  // someone else took it away
    return 0;
  });
  std::vector<std::string> lines;
  std::ifstream in(options.trace);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const std::string escaped = dir_ + "/line\\nbreak \\\"quoted\\\"/~fs0";
  // An assertion, because the lines are indexed next. The 4 closing each write event is the
  // content's length; the stored value has 8 bytes.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "0 carry write " + escaped + "0.mod 4");
  EXPECT_EQ(lines[1], "0 carry write " + escaped + "1.mod 4");
  EXPECT_EQ(lines[2], "0 carry delete " + escaped + "0.mod") << "only the file that was there";
  EXPECT_EQ(lines[3], "0 exit 0");
}

TEST(TraceFields, EscapesKeepAnEventOnOneLine) {
  // The string with an embedded NUL needs its explicit length of 10, or it would end after "nul".
  // The backslash is escaped too, so a literal "\n" in a name cannot be mistaken for a line break.
  const std::pair<std::string, std::string> cases[] = {
      {"/tmp/plain path", "/tmp/plain path"},
      {"a\\b", "a\\\\b"},
      {"say \"hi\"", "say \\\"hi\\\""},
      {"one\ntwo\rthree\tfour", "one\\ntwo\\rthree\\tfour"},
      {std::string("nul\0bell\a\x7f", 10), "nul\\x00bell\\x07\\x7f"},
      {"caf\xe9", "caf\xe9"},  // other bytes as they are
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(platform::TraceEscaped(text), escaped) << escaped;
}

}  // namespace
