// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/packed_pictures.h"
#include "platform/picture_list.h"
#include "platform/png.h"
#include "platform/surface.h"

extern const platform::PictureSource intro_pictures[], scroller_pictures[], reader_pictures[];
extern const std::size_t intro_pictures_count, scroller_pictures_count, reader_pictures_count;

namespace {

using platform::Picture;
using platform::Pixel;
using platform::Rgb565;
using platform::Surface;
using platform::Transparency;

// A w x h picture of one colour, with the pixels listed in `others` (index, colour) changed.
Picture Solid(int w, int h, Pixel colour, Transparency t, std::initializer_list<std::pair<int, Pixel>> others = {}) {
  std::vector<Pixel> pixels(static_cast<std::size_t>(w) * h, colour);
  for (auto [index, other] : others) pixels[static_cast<std::size_t>(index)] = other;
  return Picture(w, h, 16, t, std::move(pixels));
}

TEST(Blit, ColourKeyClipsAndKeepsTheTargetWhereTransparent) {
  const Pixel red = Rgb565(255, 0, 0), blue = Rgb565(0, 0, 255), white = 0xFFFF;
  Picture p = Solid(4, 4, red, Transparency::Black, {{5, 0}});  // (1, 1) is transparent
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
  Picture marker = Solid(2, 1, white, Transparency::White, {{1, red}});
  Surface s;
  s.Fill(blue);
  platform::DrawPicture(s, marker, 0, 0);
  EXPECT_EQ(s.At(0, 0), blue);
  EXPECT_EQ(s.At(1, 0), red);
  Picture opaque = Solid(2, 2, 0, Transparency::None);
  platform::DrawPicture(s, opaque, 0, 0);
  EXPECT_EQ(s.At(1, 0), 0) << "an opaque picture draws its black too";
}

// A pixel from its channels as the surface holds them: red and blue 0..31, green 0..63.
struct Channels {
  unsigned r, g, b;
};
Pixel FromChannels(Channels c) { return static_cast<Pixel>(c.r << 11 | c.g << 5 | c.b); }
Channels ChannelsOf(Pixel p) {
  const unsigned v = p;
  return {v >> 11, (v >> 5) & 63, v & 31};
}

TEST(Blit, AdditiveDrawAddsThePictureWeightedByStrengthAndStopsAtFull) {
  // Worked by hand: a channel shows widened to 8 bits with its top bits repeated (red 8 shows
  // as 66, red 31 as 255); the picture's is weighted by strength / 255 and added to the
  // background's, and the sum stops at 255 and is kept at the surface's precision.
  struct Case {
    Channels background, picture;
    int strength;
    Channels sum;
    const char* work;
  } cases[] = {
      {{8, 8, 2}, {10, 24, 16}, 255, {18, 32, 18}, "full: 66+82=148, 32+97=129, 16+132=148"},
      {{4, 16, 12}, {25, 40, 31}, 128, {17, 36, 28}, "half: 33+103.4=136.4, 65+81.3=146.3, 99+128=227"},
      {{6, 12, 6}, {31, 63, 31}, 32, {10, 20, 10}, "low: 49+32=81, 48+32=80, 49+32=81"},
      {{25, 4, 0}, {12, 16, 31}, 255, {31, 20, 31}, "red past full: 206+99=305, 16+65=81, 0+255=255"},
      {{30, 2, 25}, {31, 63, 16}, 128, {31, 34, 31}, "red and blue past full: 247+128=375, 8+128=136, 206+66.3=272.3"},
      {{2, 50, 3}, {15, 30, 15}, 151, {11, 63, 12}, "green past full: 16+72.8=88.8, 203+71.6=274.6, 24+72.8=96.8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.work);
    Surface s;
    s.Fill(FromChannels(c.background));
    platform::DrawAdditive(s, Solid(1, 1, FromChannels(c.picture), Transparency::Black), {5, 7, 1, 1}, c.strength);
    const Channels got = ChannelsOf(s.At(5, 7));
    EXPECT_EQ(got.r, c.sum.r);
    EXPECT_EQ(got.g, c.sum.g);
    EXPECT_EQ(got.b, c.sum.b);
    EXPECT_EQ(s.At(6, 7), FromChannels(c.background)) << "beside the rectangle";
  }
}

// Every channel value of the picture against every one of the background, at every strength,
// held to the sum worked in plain integers: a row of 67 pixels, so that the draw's wide steps
// and its tail both meet every pair.
TEST(Blit, AdditiveDrawEqualsThePlainSumForEveryPairAndStrength) {
  constexpr unsigned kWidth = 67, kHeight = 64;
  const auto pictureAt = [](unsigned x) { return Channels{x % 32, x % 64, (x + 7) % 32}; };
  const auto backgroundAt = [](unsigned y) { return Channels{(y + 3) % 32, y, y % 32}; };
  std::vector<Pixel> pixels(kWidth * kHeight);
  for (unsigned i = 0; i < pixels.size(); ++i) pixels[i] = FromChannels(pictureAt(i % kWidth));
  const Picture picture(kWidth, kHeight, 16, Transparency::None, std::move(pixels));
  const auto sum = [](unsigned from, unsigned to, unsigned bits, unsigned strength) {
    const auto widen = [bits](unsigned v) { return bits == 5 ? (v << 3 | v >> 2) : (v << 2 | v >> 4); };
    return std::min(255u, widen(to) + widen(from) * strength / 255) >> (8 - bits);
  };
  for (unsigned strength = 1; strength <= 255; ++strength) {
    Surface s;
    for (unsigned y = 0; y < kHeight; ++y)
      std::fill_n(s.Row(static_cast<int>(y)), kWidth, FromChannels(backgroundAt(y)));
    platform::DrawAdditive(s, picture, {0, 0, kWidth, kHeight}, static_cast<int>(strength));
    for (unsigned y = 0; y < kHeight; ++y)
      for (unsigned x = 0; x < kWidth; ++x) {
        const Channels got = ChannelsOf(s.At(static_cast<int>(x), static_cast<int>(y)));
        const Channels a = pictureAt(x), b = backgroundAt(y);
        const Channels want{sum(a.r, b.r, 5, strength), sum(a.g, b.g, 6, strength), sum(a.b, b.b, 5, strength)};
        if (got.r != want.r || got.g != want.g || got.b != want.b)
          FAIL() << "strength " << strength << " at " << x << "," << y << ": " << got.r << "," << got.g << ","
                 << got.b << " for " << want.r << "," << want.g << "," << want.b;
      }
  }
}

// A table whose data is still packed is filled by its unpacking when the first list is made
// of it, and only then; a second list finds it filled, and other tables are left alone.
TEST(Blit, APackedTableIsUnpackedOnceByTheFirstListMadeOfIt) {
  alignas(64) static std::uint16_t data[2];
  static int unpacks = 0;
  static const platform::PictureSource table[] = {
      {2, 1, 16, Transparency::None, reinterpret_cast<const std::uint8_t*>(data), 0, 0, 0, 0, 0, 0}};
  static const platform::PictureSource other[] = {
      {2, 1, 16, Transparency::None, reinterpret_cast<const std::uint8_t*>(data), 0, 0, 0, 0, 0, 0}};
  platform::DeferUnpacking(table, [] {
    ++unpacks;
    data[0] = 0x1234;
    data[1] = 0xF00F;
  });
  const platform::PictureList unrelated(other);
  EXPECT_EQ(unpacks, 0);
  const platform::PictureList first(table);
  EXPECT_EQ(unpacks, 1);
  EXPECT_EQ(first[0].pixels[0], 0x1234);
  EXPECT_EQ(first[0].pixels[1], 0xF00F);
  const platform::PictureList second(table);
  EXPECT_EQ(unpacks, 1);
  EXPECT_EQ(second[0].pixels[1], 0xF00F);
}

// On black at full strength a pixel shows the picture's own colour: each screen pixel tells
// which picture pixel was sampled.
TEST(Blit, AdditiveStretchSamplesThePixelsItsRectangleCovers) {
  const std::map<char, Pixel> colours = {{'A', FromChannels({31, 0, 0})},  {'B', FromChannels({0, 63, 0})},
                                         {'C', FromChannels({0, 0, 31})},  {'D', FromChannels({16, 32, 0})},
                                         {'E', FromChannels({0, 32, 16})}, {'F', FromChannels({16, 0, 16})},
                                         {'.', 0}};
  auto picture = [&](int w, int h, std::string_view letters) {
    std::vector<Pixel> pixels;
    for (char c : letters) pixels.push_back(colours.at(c));
    return Picture(w, h, 16, Transparency::Black, std::move(pixels));
  };
  const Picture abc = picture(3, 2, "ABCDEF"), pairs = picture(6, 1, "AABBCC");
  struct Case {
    const Picture* picture;
    platform::Rect rect;
    std::vector<std::string> screen;  // rows from the top left corner of the screen, one letter a pixel
  } cases[] = {
      {&abc, {0, 0, 6, 4}, {"AABBCC.", "AABBCC.", "DDEEFF.", "DDEEFF.", "......."}},
      // Three times as wide, with its first four columns off the left edge.
      {&abc, {-4, 0, 9, 2}, {"BBCCC.", "EEFFF.", "......"}},
      // Half as wide: every second column.
      {&pairs, {0, 0, 3, 1}, {"ABC.", "...."}},
  };
  for (const Case& c : cases) {
    Surface s;
    s.Fill(0);
    platform::DrawAdditive(s, *c.picture, c.rect, 255);
    for (std::size_t y = 0; y < c.screen.size(); ++y)
      for (std::size_t x = 0; x < c.screen[y].size(); ++x)
        EXPECT_EQ(s.At(static_cast<int>(x), static_cast<int>(y)), colours.at(c.screen[y][x]))
            << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x" << c.rect.height << ": " << x << "," << y;
  }
}

TEST(Blit, AdditiveDrawSkipsBlackAndDrawsNothingWithoutSizeOrStrength) {
  const Pixel grey = Rgb565(128, 128, 128);
  Picture p = Solid(2, 2, Rgb565(248, 0, 0), Transparency::Black, {{3, 0}});  // black adds nothing
  Surface s;
  s.Fill(grey);
  platform::DrawAdditive(s, p, {100, 100, 20, 10}, 255);
  EXPECT_NE(s.At(100, 100), grey);
  EXPECT_EQ(s.At(119, 109), grey) << "the stretched black quarter";
  EXPECT_EQ(s.At(120, 100), grey) << "outside the rectangle";

  for (platform::Rect r : {platform::Rect{0, 0, 0, 5}, platform::Rect{0, 0, 5, 0}, platform::Rect{0, 0, -3, 4}}) {
    s.Fill(grey);
    platform::DrawAdditive(s, p, r, 255);
    EXPECT_EQ(s.At(0, 0), grey);
  }
  for (int strength : {0, -5}) {
    s.Fill(grey);
    platform::DrawAdditive(s, p, {0, 0, 10, 10}, strength);
    EXPECT_EQ(s.At(0, 0), grey) << "strength " << strength << " draws nothing";
  }
}

// A target where every pixel differs from its neighbours and from both keys.
const Surface& Patterned() {
  static const Surface pattern = [] {
    Surface s;
    for (std::size_t i = 0; i < s.pixels.size(); ++i) s.pixels[i] = static_cast<Pixel>(0x1234 + i * 2654435761u % 0xFFF0);
    return s;
  }();
  return pattern;
}

TEST(Blit, AdditiveDrawOfAKeyedPictureSamplesItsRunsAsThePixels) {
  // Runs and gaps of several lengths on every row, some rows without a run; the same pixels
  // unkeyed are sampled straight from the rows.
  const int w = 37, h = 11;
  for (Transparency t : {Transparency::Black, Transparency::White}) {
    const Pixel key = t == Transparency::White ? 0xFFFF : 0;
    std::vector<Pixel> pixels(static_cast<std::size_t>(w) * h, key);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (y % 4 != 3 && (x * 7 + y * 3) % 11 < 6) pixels[static_cast<std::size_t>(y * w + x)] = Rgb565(x * 6, 200 - y * 9, 90);
    const Picture keyed(w, h, 16, t, pixels), plain(w, h, 16, Transparency::None, pixels);
    for (platform::Rect r : {platform::Rect{5, 6, w, h}, platform::Rect{0, 0, 150, 40}, platform::Rect{3, 2, 12, 5},
                             platform::Rect{-20, -3, 90, 30}, platform::Rect{600, 470, 80, 33}}) {
      Surface expected = Patterned(), actual = Patterned();
      platform::DrawAdditive(expected, plain, r, 170);
      platform::DrawAdditive(actual, keyed, r, 170);
      EXPECT_TRUE(actual.pixels == expected.pixels) << (key ? "white" : "black") << " key, " << r.x << "," << r.y
                                                    << " " << r.width << "x" << r.height;
    }
  }
}

// A picture of a program's manifest as libpng decodes it, in the surface's format.
struct Decoded {
  std::string name;
  int index, width, height, bitDepth;
  Transparency transparency;
  std::vector<Pixel> pixels;
};

std::vector<Decoded> ManifestPictures(const std::string& program) {
  const std::string dir = std::string(DORQ_SOURCE_DIR) + "/assets/" + program;
  std::ifstream manifest(dir + "/pictures.txt");
  std::vector<Decoded> pictures;
  for (std::string line; std::getline(manifest, line);) {
    std::istringstream words(line);
    std::string index, file, key;
    int w = 0, h = 0, bpp = 0;
    if (!(words >> index >> file >> w >> h >> bpp >> key) || index.starts_with("#") || file == "-") continue;
    std::ifstream in(dir + "/" + file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    platform::RgbImage image = platform::DecodePng(bytes);
    std::vector<Pixel> pixels;
    for (platform::Rgb c : image.pixels) pixels.push_back(Rgb565(c.r, c.g, c.b));
    const Transparency t = key == "white" ? Transparency::White : key == "none" ? Transparency::None : Transparency::Black;
    pictures.push_back({program + " " + index + " " + file, std::stoi(index), w, h, bpp, t, std::move(pixels)});
  }
  return pictures;
}

// The picture lists the programs draw from, converted as the build ran.
const platform::PictureList& Embedded(const std::string& program) {
  static const platform::PictureList intro(std::span(intro_pictures, intro_pictures_count));
  static const platform::PictureList scroller(std::span(scroller_pictures, scroller_pictures_count));
  static const platform::PictureList reader(std::span(reader_pictures, reader_pictures_count));
  return program == "intro" ? intro : program == "scroller" ? scroller : reader;
}

TEST(Blit, ConvertedPicturesEqualTheirPngDecode) {
  for (const char* program : {"intro", "scroller", "reader"}) {
    const auto pictures = ManifestPictures(program);
    ASSERT_FALSE(pictures.empty()) << program;
    const platform::PictureList& list = Embedded(program);
    for (const Decoded& d : pictures) {
      SCOPED_TRACE(d.name);
      const Picture& p = list[d.index];
      ASSERT_EQ(p.width, d.width);
      ASSERT_EQ(p.height, d.height);
      EXPECT_EQ(p.bitDepth, d.bitDepth);
      EXPECT_EQ(p.transparency, d.transparency);
      std::vector<Pixel> row(static_cast<std::size_t>(p.width));
      for (int y = 0; y < p.height; ++y) {
        p.Row(y, row.data());
        ASSERT_TRUE(std::equal(row.begin(), row.end(), d.pixels.begin() + static_cast<std::ptrdiff_t>(y) * p.width))
            << "row " << y;
      }
      // The runs, as the picture list finds them from pixels.
      const Picture found(d.width, d.height, d.bitDepth, d.transparency, d.pixels);
      EXPECT_TRUE(std::equal(p.pixels.begin(), p.pixels.end(), found.pixels.begin(), found.pixels.end()));
      EXPECT_TRUE(std::equal(p.opaque.begin(), p.opaque.end(), found.opaque.begin(), found.opaque.end()));
      EXPECT_TRUE(std::equal(p.rowRuns.begin(), p.rowRuns.end(), found.rowRuns.begin(), found.rowRuns.end()));
      EXPECT_TRUE(std::equal(p.rowOpaque.begin(), p.rowOpaque.end(), found.rowOpaque.begin(), found.rowOpaque.end()));
      EXPECT_TRUE(std::equal(p.runs.begin(), p.runs.end(), found.runs.begin(), found.runs.end(),
                             [](platform::OpaqueRun a, platform::OpaqueRun b) {
                               return a.start == b.start && a.length == b.length;
                             }));
      EXPECT_EQ(p.opaqueTop, found.opaqueTop);
      EXPECT_EQ(p.opaqueBottom, found.opaqueBottom);
    }
  }
}

// The keyed draw in its plainest form: pixel by pixel, on the surface or not.
void PlainKeyedDraw(Surface& s, const Decoded& p, int x, int y) {
  const Pixel key = p.transparency == Transparency::White ? 0xFFFF : 0;
  for (int py = 0; py < p.height; ++py)
    for (int px = 0; px < p.width; ++px) {
      const int sx = x + px, sy = y + py;
      const Pixel c = p.pixels[static_cast<std::size_t>(py) * p.width + px];
      if (sx < 0 || sy < 0 || sx >= platform::kScreenWidth || sy >= platform::kScreenHeight) continue;
      if (p.transparency == Transparency::None || c != key) s.Row(sy)[sx] = c;
    }
}

TEST(Blit, RunDrawOfEveryProgramPictureEqualsThePlainKeyedDrawOfItsPng) {
  Surface expected, actual;
  for (const char* program : {"intro", "scroller", "reader"}) {
    const auto pictures = ManifestPictures(program);
    ASSERT_FALSE(pictures.empty()) << program;
    for (const Decoded& d : pictures) {
      const Picture& p = Embedded(program)[d.index];
      const int w = d.width, h = d.height;
      // Inside, and cut at each edge and corner, by a little and by all but a column or row.
      const std::pair<int, int> places[] = {{0, 0},          {13, 7},          {-5, -3},        {-w + 1, 20},
                                            {20, -h + 1},    {640 - w / 2, 9}, {9, 480 - h / 2}, {639, 479},
                                            {640 - w + 3, 480 - h + 2},        {-w / 3, 480 - h / 3}};
      for (auto [x, y] : places) {
        expected = Patterned();
        actual = Patterned();
        PlainKeyedDraw(expected, d, x, y);
        platform::DrawPicture(actual, p, x, y);
        ASSERT_TRUE(actual.pixels == expected.pixels) << d.name << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
