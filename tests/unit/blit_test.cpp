#include <gtest/gtest.h>

#include "platform/picture_list.h"
#include "platform/surface.h"

namespace {

using platform::Picture;
using platform::Pixel;
using platform::Rgb565;
using platform::Surface;
using platform::Transparency;

Picture Solid(int w, int h, Pixel colour, Transparency t) {
  Picture p;
  p.width = w;
  p.height = h;
  p.transparency = t;
  p.pixels.assign(static_cast<std::size_t>(w) * h, colour);
  return p;
}

TEST(Blit, ColourKeyClipsAndKeepsTheTargetWhereTransparent) {
  const Pixel red = Rgb565(255, 0, 0), blue = Rgb565(0, 0, 255), white = 0xFFFF;
  Picture p = Solid(4, 4, red, Transparency::Black);
  p.pixels[5] = 0;  // (1, 1) is transparent
  struct Case {
    int x, y;
    int probeX, probeY;
    Pixel expected;
  } cases[] = {
      {10, 10, 10, 10, red}, {10, 10, 11, 11, blue}, {10, 10, 14, 10, blue},
      {-2, -2, 0, 0, red},   {-2, -2, 1, 1, red},    {638, 478, 638, 478, red}, {638, 478, 639, 479, blue},
      {-4, 0, 0, 0, blue},   {640, 0, 639, 0, blue}, {0, 480, 0, 479, blue},
  };
  for (const Case& c : cases) {
    Surface s;
    s.Fill(blue);
    platform::DrawPicture(s, p, c.x, c.y);
    EXPECT_EQ(s.At(c.probeX, c.probeY), c.expected) << c.x << "," << c.y;
  }
  Picture marker = Solid(2, 1, white, Transparency::White);
  marker.pixels[1] = red;
  Surface s;
  s.Fill(blue);
  platform::DrawPicture(s, marker, 0, 0);
  EXPECT_EQ(s.At(0, 0), blue);
  EXPECT_EQ(s.At(1, 0), red);
  Picture opaque = Solid(2, 2, 0, Transparency::None);
  platform::DrawPicture(s, opaque, 0, 0);
  EXPECT_EQ(s.At(1, 0), 0) << "an opaque picture draws its black too";
}

TEST(Blit, AdditiveDrawWeightsStretchesAndSaturates) {
  const Pixel grey = Rgb565(128, 128, 128);
  Picture p = Solid(2, 2, Rgb565(248, 0, 0), Transparency::Black);
  p.pixels[3] = 0;  // black adds nothing
  Surface s;
  s.Fill(grey);
  platform::DrawAdditive(s, p, {100, 100, 20, 10}, 255);
  EXPECT_EQ(platform::ToRgb(s.At(100, 100)).r, 255) << "saturates";
  EXPECT_EQ(platform::ToRgb(s.At(100, 100)).g, platform::ToRgb(grey).g);
  EXPECT_EQ(s.At(119, 109), grey) << "the stretched black quarter";
  EXPECT_EQ(s.At(120, 100), grey) << "outside the rectangle";

  s.Fill(0);
  platform::DrawAdditive(s, p, {0, 0, 2, 2}, 128);
  EXPECT_NEAR(platform::ToRgb(s.At(0, 0)).r, 255 * 128 / 255, 8);

  for (platform::Rect r : {platform::Rect{0, 0, 0, 5}, platform::Rect{0, 0, 5, 0}, platform::Rect{0, 0, -3, 4}}) {
    s.Fill(grey);
    platform::DrawAdditive(s, p, r, 255);
    EXPECT_EQ(s.At(0, 0), grey);
  }
  s.Fill(grey);
  platform::DrawAdditive(s, p, {0, 0, 10, 10}, 0);
  EXPECT_EQ(s.At(0, 0), grey) << "strength 0 draws nothing";
}

}  // namespace
