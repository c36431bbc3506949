// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// What the Windows desktop hands to the system: the outline's region block, bitmap pixels,
// the About page's line ends, and the shell's answer.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "launcher/embedded.h"
#include "launcher/outline.h"
#include "platform/desktop/win32/win32_data.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::OutlineRect;

// The carried outline read and built again is the carried block itself: the same header,
// bounds and rectangles, byte for byte.
TEST(Win32Region, CarriedOutlineComesBackAsItsStoredBlock) {
  const auto mask2 = DORQ_BYTES(launcher_mask2);
  const Bytes stored(mask2.begin() + 4, mask2.end());
  EXPECT_EQ(platform::win32::RegionData(launcher::ReadOutline(mask2)), stored);
}

// Bounds from every rectangle, whichever comes first; negative edges in two's complement.
TEST(Win32Region, HeaderAndEdgesLittleEndian) {
  const std::vector<OutlineRect> rects = {{10, 2, 20, 3}, {-3, 3, 300, 260}, {5, 260, 6, 261}};
  const Bytes expected = {
      32, 0, 0, 0,  1, 0, 0, 0,  3, 0, 0, 0,  48, 0, 0, 0,                       // size, kind, count, list bytes
      0xFD, 0xFF, 0xFF, 0xFF,  2, 0, 0, 0,  44, 1, 0, 0,  5, 1, 0, 0,            // bounds -3, 2, 300, 261
      10, 0, 0, 0,  2, 0, 0, 0,  20, 0, 0, 0,  3, 0, 0, 0,
      0xFD, 0xFF, 0xFF, 0xFF,  3, 0, 0, 0,  44, 1, 0, 0,  4, 1, 0, 0,
      5, 0, 0, 0,  4, 1, 0, 0,  6, 0, 0, 0,  5, 1, 0, 0,
  };
  EXPECT_EQ(platform::win32::RegionData(rects), expected);
  EXPECT_TRUE(platform::win32::RegionData({}).empty()) << "no outline: the window keeps its rectangle";
}

TEST(Win32Bitmap, BlueInTheLowByteAndOpaque) {
  const platform::RgbImage image{2, 1, {{0x11, 0x22, 0x33}, {0xFF, 0, 0}}};
  EXPECT_EQ(platform::win32::BitmapPixels(image), (std::vector<std::uint32_t>{0xFF112233u, 0xFFFF0000u}));
}

TEST(Win32Bitmap, AnIconsBlackIsClear) {
  const platform::RgbImage image{3, 1, {{0, 0, 0}, {0, 0, 1}, {0x80, 0x40, 0x20}}};
  EXPECT_EQ(platform::win32::IconPixels(image), (std::vector<std::uint32_t>{0, 0xFF000001u, 0xFF804020u}));
}

TEST(Win32Text, EveryLineEndsWithCarriageReturnAndLineFeed) {
  const std::pair<const char*, const char*> table[] = {
      {"a\nb", "a\r\nb"},         {"\n\n", "\r\n\r\n"}, {"a\r\nb\n", "a\r\nb\r\n"},
      {"\tsig\n", "\tsig\r\n"},   {"", ""},             {"\xDB\xB1\n", "\xDB\xB1\r\n"},
  };
  for (auto [text, expected] : table) EXPECT_EQ(platform::win32::WithCrLf(text), expected) << text;
}

TEST(Win32Shell, ResultsAboveThirtyTwoStarted) {
  EXPECT_EQ(platform::win32::ShellStartFailure(33), "");
  EXPECT_EQ(platform::win32::ShellStartFailure(42), "");
  const std::pair<std::intptr_t, const char*> failures[] = {
      {32, "a library was not found"}, {31, "no program is associated with the file"},
      {2, "file not found"},           {0, "out of memory or resources"},
      {17, "shell error 17"},
  };
  for (auto [result, reason] : failures) EXPECT_EQ(platform::win32::ShellStartFailure(result), reason) << result;
}

}  // namespace
