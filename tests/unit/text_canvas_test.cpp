// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "platform/application.h"
#include "platform/text.h"

namespace {

using platform::Canvas;
using platform::Pixel;
using platform::Surface;

TEST(Cp1252, HighBytesMapToTheirCharactersAndLatin1StandsForItself) {
  struct Case {
    unsigned char byte;
    char32_t code;
  } cases[] = {{'A', U'A'},      {0x80, U'\u20AC'}, {0x85, U'\u2026'}, {0x92, U'\u2019'}, {0x9C, U'\u0153'},
               {0x9F, U'\u0178'}, {0x81, 0x81},     {0xA0, 0xA0},      {0xE9, U'\u00E9'}, {0xFF, U'\u00FF'}};
  for (const Case& c : cases) EXPECT_EQ(platform::Cp1252ToUnicode(c.byte), c.code) << int(c.byte);
}

TEST(TextWidth, AdvancesAddUpAndGrowWithTheSize) {
  EXPECT_EQ(platform::TextWidth("", 13), 0);
  const int a = platform::TextWidth("Salut", 13), b = platform::TextWidth(" \xE0 tous", 13);
  EXPECT_EQ(platform::TextWidth("Salut \xE0 tous", 13), a + b);  // no kerning
  EXPECT_GT(platform::TextWidth(" ", 13), 0);
  EXPECT_GT(platform::TextWidth("WWWW", 13), platform::TextWidth("iiii", 13));
  EXPECT_GT(platform::TextWidth("Salut", 24), a);
  EXPECT_EQ(platform::PointsToPixels(9), 12);
  EXPECT_EQ(platform::PointsToPixels(8), 11);  // 10.67
}

std::set<std::pair<int, int>> Lit(const Surface& s, Pixel ink) {
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < platform::kScreenHeight; ++y)
    for (int x = 0; x < platform::kScreenWidth; ++x)
      if (s.At(x, y) == ink) out.insert({x, y});
  return out;
}

TEST(CanvasTextOut, CrispInkInsideTheCellWithTheBaselineOneAscentBelowTheTop) {
  Surface s;
  s.Fill(platform::Rgb565(0, 0, 64));
  Canvas canvas(s);
  canvas.Font.Size = 9;
  canvas.Font.Color = {255, 255, 255};
  canvas.Brush.Style = platform::BrushStyle::Clear;
  canvas.TextOut(50, 100, "HxH");
  const Pixel white = platform::Rgb565(255, 255, 255), back = platform::Rgb565(0, 0, 64);
  auto lit = Lit(s, white);
  ASSERT_FALSE(lit.empty());
  int minY = 1000, maxY = -1, minX = 1000, maxX = -1;
  for (auto [x, y] : lit) {
    minY = std::min(minY, y), maxY = std::max(maxY, y), minX = std::min(minX, x), maxX = std::max(maxX, x);
  }
  // Capitals stand on the baseline, which lies below the cell's top and inside the cell.
  EXPECT_GT(minY, 100);
  EXPECT_LT(maxY, 100 + canvas.TextHeight());
  EXPECT_GE(minX, 50);
  EXPECT_LT(maxX, 50 + canvas.TextWidth("HxH"));
  // One bit per pixel: nothing but ink and the untouched background.
  for (Pixel p : s.pixels) EXPECT_TRUE(p == white || p == back);
  // The bottom rows of H and of x are the same row: the baseline.
  Surface h;
  Canvas hc(h);
  hc.Font = canvas.Font;
  hc.Brush = canvas.Brush;
  hc.TextOut(50, 100, "x");
  int xBottom = -1;
  for (auto [x, y] : Lit(h, white)) xBottom = std::max(xBottom, y);
  EXPECT_EQ(xBottom, maxY);
}

// At 12 pixels the accents of French must stay what they are: a grave falls to the right, an
// acute to the left, on the vowels that carry them.
TEST(CanvasTextOut, GraveAndAcuteAccentsLeanTheirOwnWay) {
  struct Case {
    const char* base;
    const char* accented;
    int lean;  // +1: the accent's lower end lies to the right (grave)
  } cases[] = {{"e", "\xE8", +1}, {"e", "\xE9", -1}, {"a", "\xE0", +1}, {"E", "\xC9", -1}};
  const Pixel white = platform::Rgb565(255, 255, 255);
  auto draw = [&](const char* text) {
    Surface s;
    Canvas c(s);
    c.Font.Size = 9;
    c.Font.Color = {255, 255, 255};
    c.Brush.Style = platform::BrushStyle::Clear;
    c.TextOut(10, 10, text);
    return Lit(s, white);
  };
  for (const Case& c : cases) {
    int bodyTop = 1000;
    for (auto [x, y] : draw(c.base)) bodyTop = std::min(bodyTop, y);
    std::pair<int, int> top{0, 1000}, bottom{0, -1};
    for (auto [x, y] : draw(c.accented)) {
      if (y >= bodyTop) continue;  // the letter itself
      if (y < top.second) top = {x, y};
      if (y > bottom.second) bottom = {x, y};
    }
    ASSERT_GE(bottom.second, 0) << c.accented;
    ASSERT_GT(bottom.second, top.second) << c.accented;
    EXPECT_EQ(bottom.first > top.first ? +1 : bottom.first < top.first ? -1 : 0, c.lean) << c.accented;
  }
}

TEST(CanvasTextOut, SolidBrushFillsTheCellAndClearLeavesTheBackground) {
  Surface s;
  Canvas canvas(s);
  canvas.Font.Size = 9;
  canvas.Font.Color = {255, 255, 255};
  canvas.Brush.Color = {255, 0, 0};
  canvas.TextOut(10, 20, "ab");  // solid is the default brush
  const Pixel red = platform::Rgb565(255, 0, 0);
  EXPECT_EQ(s.At(10, 20), red);
  EXPECT_EQ(s.At(10 + canvas.TextWidth("ab") - 1, 20 + canvas.TextHeight() - 1), red);
  EXPECT_EQ(s.At(10 + canvas.TextWidth("ab"), 20), 0);
  EXPECT_EQ(s.At(10, 20 + canvas.TextHeight()), 0);
  EXPECT_EQ(s.At(9, 20), 0);
}

TEST(CanvasTextOut, TextOffTheEdgesIsClipped) {
  Surface s;
  Canvas canvas(s);
  canvas.Font.Size = 9;
  canvas.Font.Color = {255, 255, 255};
  canvas.Brush.Style = platform::BrushStyle::Clear;
  const Pixel white = platform::Rgb565(255, 255, 255);
  for (auto [x, y] : {std::pair{-5, -5}, {630, 475}, {-1000, 10}, {10, 1000}, {600, -8}})
    canvas.TextOut(x, y, "WWWW");
  EXPECT_FALSE(Lit(s, white).empty());  // the parts on the surface are drawn
  Surface empty;
  Canvas ec(empty);
  ec.Font.Size = 0;
  ec.TextOut(10, 10, "x");
  EXPECT_TRUE(Lit(empty, 0xFFFF).empty());
}

TEST(DisplayCanvas, DrawsOnTheBackSurfaceAlsoAfterAFlipSwappedIt) {
  platform::Options options;
  options.headless = true;
  platform::RunProgram(options, {}, [](platform::Application& app) {
    platform::Display& d = app.GetDisplay();
    d.SetPresentation(platform::Display::Presentation::Flip);
    d.Initialize();
    Canvas& c = d.GetCanvas();
    c.Font.Size = 9;
    c.Font.Color = {255, 255, 255};
    c.Brush.Style = platform::BrushStyle::Clear;
    d.Fill(0);
    d.Flip();  // the other surface is now the back one
    d.Fill(0);
    c.TextOut(0, 0, "HHHH");
    EXPECT_FALSE(Lit(d.Back(), 0xFFFF).empty());
    EXPECT_TRUE(Lit(d.Front(), 0xFFFF).empty());
    return 0;
  });
}

}  // namespace
