// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <span>

#include "platform/application.h"
#include "platform/picture_list.h"
#include "platform/surface.h"

extern const platform::PictureSource reader_pictures[];
extern const std::size_t reader_pictures_count;

namespace {

using platform::Pixel;
using platform::Surface;

// The display holds a fill until the next draw, and fills only around an unkeyed picture drawn
// then: the surface must end as a fill done at once and the draw would leave it, wherever the
// picture lies, whatever the colour, and whatever the surface held before.
TEST(DisplayFill, AFillHeldForTheNextDrawEndsAsAFillDoneAtOnce) {
  const platform::PictureList pictures(std::span(reader_pictures, reader_pictures_count));
  constexpr int kUnkeyed = 31, kKeyed = 4;  // 480 x 384, and a small one keyed on black
  const Pixel blue = platform::Rgb565(40, 90, 200);
  struct Case {
    int picture, x, y;
    Pixel colour;
  } cases[] = {
      {kUnkeyed, 80, 48, 0},    {kUnkeyed, 81, 3, blue},    {kUnkeyed, -100, -50, 0}, {kUnkeyed, 600, 400, blue},
      {kUnkeyed, 640, 0, blue}, {kUnkeyed, 0, -384, blue}, {kUnkeyed, 39, 11, 0xFFFF}, {kKeyed, 400, 0, blue},
  };
  platform::Options options;
  options.headless = true;
  platform::RunProgram(options, {}, [&](platform::Application& app) {
    platform::Display& d = app.GetDisplay();
    d.Initialize();
    for (const Case& c : cases) {
      d.Fill(platform::Rgb565(255, 0, 0));
      d.Draw(pictures, kKeyed, 100, 100);  // something on the surface that the fill must cover
      d.Fill(c.colour);
      d.Draw(pictures, c.picture, c.x, c.y);
      Surface expected;
      expected.Fill(c.colour);
      platform::DrawPicture(expected, pictures[c.picture], c.x, c.y);
      EXPECT_TRUE(d.Back().pixels == expected.pixels) << c.picture << " at " << c.x << ", " << c.y;
    }
    // Held and then carried out by a presentation, with nothing drawn.
    d.Fill(blue);
    d.Flip();
    Surface expected;
    expected.Fill(blue);
    EXPECT_TRUE(d.Front().pixels == expected.pixels);
    return 0;
  });
}

}  // namespace
