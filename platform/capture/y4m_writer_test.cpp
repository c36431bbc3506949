// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/capture/y4m_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/program_run.h"

namespace {

using platform::Pixel;
using platform::Surface;
using platform::Y4mWriter;

// A written stream: its header line and its pictures' bytes (after each "FRAME\n").
struct Stream {
  // Kept without its closing newline.
  std::string header;
  std::vector<std::string> pictures;
  int width = 0;
  // The cast matters where char is signed: a luma of 235 would otherwise come out negative.
  std::size_t Y(int picture, int x, int y) const { return static_cast<unsigned char>(pictures.at(picture)[y * width + x]); }
  // Cb (plane 1) or Cr (plane 2) at a chroma position.
  std::size_t C(int picture, int plane, int cx, int cy, int height) const {
    // Chroma is halved both ways, so each plane has a quarter of the luma's samples: 76800 for 640
    // x 480. Cb follows the luma directly, and Cr comes one such plane later.
    const std::size_t luma = static_cast<std::size_t>(width) * height, chroma = luma / 4;
    return static_cast<unsigned char>(pictures.at(picture)[luma + (plane - 1) * chroma + cy * (width / 2) + cx]);
  }
};

// Splits the file by size, not by searching for markers, as picture bytes may happen to spell one.
// The caller's width and height must therefore match the writer's.
Stream Read(const std::string& path, int width, int height) {
  std::ifstream in(path, std::ios::binary);
  std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Stream s;
  s.width = width;
  std::size_t at = all.find('\n') + 1;
  s.header = all.substr(0, at - 1);
  // A full luma plane and two quarter planes: 460800 bytes for 640 x 480.
  const std::size_t size = static_cast<std::size_t>(width) * height * 3 / 2;
  while (at < all.size()) {
    EXPECT_EQ(all.substr(at, 6), "FRAME\n");
    s.pictures.push_back(all.substr(at + 6, size));
    at += 6 + size;
  }
  return s;
}

TEST(Y4mWriter, BlackUntilTheFirstFrameThenItsPictureOnEveryTickInStudioRangeColours) {
  const std::string dir = dorq::testing::MakeTempDir(), path = dir + "/v.y4m";
  Surface frame;
  frame.Fill(0);
  // Four 2 x 2 blocks, one colour each, so that every chroma sample sees one colour.
  const struct {
    // Pure red, for example, expands to r = 255: luma is ((66 * 255 + 128) >> 8) + 16 = 82, and Cr
    // is (112 * 255 + 32896) >> 8 = 240.
    Pixel colour;
    int y, cb, cr;
  } colours[] = {{0xFFFF, 235, 128, 128}, {0xF800, 82, 90, 240}, {0x07E0, 145, 54, 34}, {0x001F, 41, 240, 110}};
  for (int i = 0; i < 4; ++i)
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) frame.Row(dy)[2 * i + dx] = colours[i].colour;
  {
    // The inner scope ends the writer, whose destructor closes the file, before Read opens it.
    Y4mWriter video(path, 1);
    EXPECT_TRUE(video.WriteTick());
    video.SetPicture(frame);
    EXPECT_TRUE(video.WriteTick());
    EXPECT_TRUE(video.WriteTick());
  }
  Stream s = Read(path, 640, 480);
  EXPECT_EQ(s.header, "YUV4MPEG2 W640 H480 F60:1 Ip A1:1 C420jpeg XYSCSS=420JPEG XCOLORRANGE=LIMITED");
  ASSERT_EQ(s.pictures.size(), 3u);
  // The second string covers both chroma planes, whose neutral value is 128.
  EXPECT_EQ(s.pictures[0], std::string(640 * 480, '\x10') + std::string(640 * 480 / 2, '\x80')) << "black";
  EXPECT_EQ(s.pictures[1], s.pictures[2]) << "a tick without a new frame repeats the last";
  for (int i = 0; i < 4; ++i) {
    // Column 2 * i + 1 in row 1 is the block's far corner, so a block drawn or read one pixel off
    // would show.
    EXPECT_NEAR(s.Y(1, 2 * i + 1, 1), colours[i].y, 1) << i;
    EXPECT_NEAR(s.C(1, 1, i, 0, 480), colours[i].cb, 1) << i;
    EXPECT_NEAR(s.C(1, 2, i, 0, 480), colours[i].cr, 1) << i;
  }
  // The four blocks fill columns 0 to 7, which makes column 8 the first one outside.
  EXPECT_EQ(s.Y(1, 8, 0), 16u) << "black beside them";
  std::filesystem::remove_all(dir);
}

TEST(Y4mWriter, AScaleEnlargesEachPixelToASharpSquareWithItsOwnColour) {
  Surface frame;
  frame.Fill(0);
  // At scale 2 the pixel covers output columns 2 and 3, exactly chroma sample 1. At scale 3 it
  // covers 3 to 5: sample 2 (columns 4 and 5) is wholly red, while sample 1 (columns 2 and 3) is
  // half red each way, hence a quarter.
  frame.Row(1)[1] = 0xF800;  // one red pixel
  // Per scale: a chroma sample that sees only the red pixel, one that sees a quarter of it
  // (odd scales), none for even ones.
  const struct {
    int scale, allRed, quarterRed;
  } cases[] = {{2, 1, -1}, {3, 2, 1}};
  for (const auto& c : cases) {
    const std::string dir = dorq::testing::MakeTempDir(), path = dir + "/v.y4m";
    {
      Y4mWriter video(path, c.scale);
      video.SetPicture(frame);
      video.WriteTick();
    }
    const int w = 640 * c.scale, h = 480 * c.scale;
    Stream s = Read(path, w, h);
    EXPECT_TRUE(s.header.starts_with("YUV4MPEG2 W" + std::to_string(w) + " H" + std::to_string(h) + " ")) << s.header;
    ASSERT_EQ(s.pictures.size(), 1u);
    // Covers source pixels 0 to 2 whole and the first output row and column of pixel 3, so each
    // edge of the red square is checked from both sides.
    for (int y = 0; y <= 3 * c.scale; ++y)
      for (int x = 0; x <= 3 * c.scale; ++x) {
        const bool red = x >= c.scale && x < 2 * c.scale && y >= c.scale && y < 2 * c.scale;
        EXPECT_EQ(s.Y(0, x, y), red ? 82u : 16u) << c.scale << ": " << x << "," << y;
      }
    EXPECT_NEAR(s.C(0, 2, c.allRed, c.allRed, h), 240, 1) << c.scale;
    if (c.quarterRed >= 0) {
      const std::size_t mixed = s.C(0, 2, c.quarterRed, c.quarterRed, h);
      // One red pixel in four averages to r = 64, which gives a Cr of 156. The test asks just for
      // a value between neutral and full red.
      EXPECT_GT(mixed, 128u);
      EXPECT_LT(mixed, 240u);
    }
    EXPECT_EQ(s.C(0, 2, 0, 0, h), 128u) << c.scale << ": black before";
    // Sample scale + 1 starts at output column 6 for scale 2 and 8 for scale 3, past the red
    // square's last column, 3 or 5.
    EXPECT_EQ(s.C(0, 2, c.scale + 1, c.scale + 1, h), 128u) << c.scale << ": black beyond";
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
