// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The system's own side of files: the temporary folder's one separator, exclusive creation
// that passes over whatever holds a name, and carried program files named as the system
// starts them. Runs on every system the programs are built for.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/system.h"
#include "shared/file_store.h"

namespace {

namespace fs = std::filesystem;
using platform::sys::kSeparator;

using platform::sys::kTempVariable;

fs::path Path(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string ReadAll(const std::string& path) {
  std::ifstream in(Path(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of its own, made the temporary folder for the test's time.
class SystemFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = (fs::temp_directory_path() / (std::string("dorq-system-") + info->name())).string();
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    old_ = platform::sys::Environment(kTempVariable);
    platform::sys::SetEnvironment(kTempVariable, dir_);
  }
  void TearDown() override {
    platform::sys::SetEnvironment(kTempVariable, old_);
    fs::remove_all(dir_);
  }
  std::string In(const std::string& name) const { return dir_ + kSeparator + name; }

  std::string dir_;
  std::optional<std::string> old_;
};

TEST_F(SystemFilesTest, TheTemporaryFolderLosesExactlyOneTrailingSeparator) {
  struct Case {
    std::string variable, folder;
  } cases[] = {{dir_, dir_}, {dir_ + kSeparator, dir_}};
  for (const Case& c : cases) {
    platform::sys::SetEnvironment(kTempVariable, c.variable);
    EXPECT_EQ(platform::sys::TempFolder(), c.folder) << c.variable;
    EXPECT_EQ(dorq::CarriedFileStem(platform::sys::TempFolder(), 7), dir_ + kSeparator + "~fs7") << c.variable;
  }
}

TEST_F(SystemFilesTest, ExclusiveCreationPassesOverFilesAndFoldersAndNeverTouchesThem) {
  { std::ofstream(Path(In("file"))) << "keep me"; }
  fs::create_directory(Path(In("folder")));
  EXPECT_EQ(platform::sys::CreateExclusive(In("file"), false), nullptr);
  EXPECT_EQ(platform::sys::CreateExclusive(In("folder"), false), nullptr);
  EXPECT_EQ(ReadAll(In("file")), "keep me");
  EXPECT_TRUE(fs::is_directory(Path(In("folder"))));

  // A name outside ASCII goes through whole.
  const std::string name = In("caf\xc3\xa9 \xe2\x99\xaa");
  std::FILE* file = platform::sys::CreateExclusive(name, false);
  ASSERT_NE(file, nullptr);
  EXPECT_GE(std::fputs("new\n", file), 0);
  std::fclose(file);
  EXPECT_EQ(ReadAll(name), "new\n");  // no "\r" put in
  EXPECT_EQ(platform::sys::KindOf(name), platform::sys::Kind::File);
  EXPECT_EQ(platform::sys::KindOf(In("folder")), platform::sys::Kind::Folder);
  EXPECT_EQ(platform::sys::KindOf(In("missing")), platform::sys::Kind::None);
  EXPECT_TRUE(platform::sys::RemoveFile(name));
  EXPECT_FALSE(platform::sys::Exists(name));
}

TEST_F(SystemFilesTest, ACarriedProgramIsNamedAsTheSystemStartsOneAndLeftoversArePassedOver) {
  // Counter 0 taken by a file and counter 1 by a folder, for every second of the minute.
  for (int s = 0; s < 60; ++s) {
    const std::string stem = dorq::CarriedFileStem(dir_, s);
    { std::ofstream(Path(stem + "0" + platform::sys::kProgramExtension)) << "leftover"; }
    fs::create_directory(Path(stem + "1" + platform::sys::kProgramExtension));
  }
  std::string path;
  {
    const std::vector<std::uint8_t> stored = {3, 0, 0, 0, 'M', 'Z', '!'};
    dorq::FileSource store("FileSource1", platform::sys::kProgramExtension, stored, false, true);
    path = store.FileName();
    EXPECT_TRUE(path.starts_with(dir_ + kSeparator + "~fs")) << path;
    EXPECT_TRUE(path.ends_with(std::string("2") + platform::sys::kProgramExtension)) << path;
    EXPECT_EQ(ReadAll(path), "MZ!");
  }
  EXPECT_FALSE(platform::sys::Exists(path));
  EXPECT_EQ(ReadAll(dorq::CarriedFileStem(dir_, 0) + "0" + platform::sys::kProgramExtension), "leftover");
}

}  // namespace
