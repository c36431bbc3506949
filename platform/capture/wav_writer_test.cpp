// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/capture/wav_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/support/program_run.h"

namespace {

// The top byte is widened before its shift, because a value of 128 or more would reach the sign
// bit of an int.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::vector<std::uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WavWriter, AFullFileKeepsWholeFramesAndTrueSizesAndSaysSo) {
  // A bound of 50 bytes stands for the format's 4 GiB: 12 whole frames fit.
  const std::string dir = dorq::testing::MakeTempDir(), path = dir + "/out.wav";
  std::vector<std::int16_t> sound(2 * 10, 7);
  {
    platform::WavWriter wav(path, 44100, 50);
    EXPECT_TRUE(wav.Write(sound.data(), 10));
    // Ten of the twelve frames are used, so two of these are written and eight dropped.
    EXPECT_FALSE(wav.Write(sound.data(), 10)) << "the frames past the bound are dropped";
    EXPECT_FALSE(wav.Write(sound.data(), 1));
    // Close still completes the header and the file; false reports the lost frames.
    EXPECT_FALSE(wav.Close());
    EXPECT_NE(wav.Problem().find("4 GiB"), std::string::npos);
  }
  auto bytes = ReadAll(path);
  // 44 header bytes and 12 frames of 4 bytes. This has to be an ASSERT, since Le32 indexes the
  // bytes unchecked.
  ASSERT_EQ(bytes.size(), 44u + 48u);
  EXPECT_EQ(Le32(bytes, 40), 48u);
  EXPECT_EQ(Le32(bytes, 4), 36u + 48u);
  std::filesystem::remove_all(dir);
}

TEST(WavWriter, TheLargestFileStillHasSizesThatFitTheirFields) {
  EXPECT_EQ(platform::WavWriter::kMaxDataBytes % 4, 0u);
  EXPECT_LE(platform::WavWriter::kMaxDataBytes + 36, 0xFFFFFFFFull);
  // One more frame would not fit: the maximum is 4294967256, and adding 36 and 4 gives 4294967296,
  // one past the 32-bit range. So the rounding wastes no frame.
  EXPECT_GT(platform::WavWriter::kMaxDataBytes + 36 + 4, 0xFFFFFFFFull);
}

}  // namespace
