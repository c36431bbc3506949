// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The window's outline as the launcher carries it, made from our skin, and blocks the reader
// must refuse.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "launcher/embedded.h"
#include "launcher/menu_picture.h"
#include "launcher/outline.h"
#include "platform/png.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::OutlineRect;

// The rectangle holding row y; fails the test when there is not exactly one.
OutlineRect RowSpan(const std::vector<OutlineRect>& rects, int y) {
  // Spans are half-open: bottom is the first row below the rectangle, so a rectangle with top 15
  // and bottom 16 holds row 15 alone.
  std::vector<OutlineRect> found;
  for (const OutlineRect& r : rects)
    if (y >= r.top && y < r.bottom) found.push_back(r);
  // An EXPECT lets the caller go on after a failure. With no match an empty rectangle comes back,
  // and with several the first one does, so the later comparisons still run.
  EXPECT_EQ(found.size(), 1u) << "row " << y;
  return found.empty() ? OutlineRect{} : found.front();
}

TEST(LauncherOutline, CarriedBlockHasTheWindowsFigures) {
  auto block = DORQ_BYTES(launcher_mask2);
  ASSERT_GE(block.size(), 4u);
  // The length is stored low byte first. The last byte is widened to unsigned before its shift,
  // since as a plain int a value of 128 or more would be shifted into the sign bit.
  const std::uint32_t length = block[0] | block[1] << 8 | block[2] << 16 | static_cast<std::uint32_t>(block[3]) << 24;
  // The figure follows from the layout: a header of 32 bytes and 140 rectangles of 16 bytes give
  // 32 + 2240 = 2272.
  EXPECT_EQ(length, 2272u);
  EXPECT_EQ(block.size(), 4u + length);

  const auto rects = launcher::ReadOutline(block);
  ASSERT_EQ(rects.size(), 140u);
  // The extremes start past any real coordinate on the opposite side, so the first rectangle
  // replaces all of them.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, previousTop = -1;
  for (const OutlineRect& r : rects) {
    // Right is exclusive, so the last column is right - 1 and the two end columns add up to 300,
    // twice the middle column. The widest rows show it: 4 + 297 = 301.
    EXPECT_EQ(r.left + r.right, 301) << "symmetric about column 150";
    EXPECT_GE(r.top, previousTop) << "sorted by top";
    previousTop = r.top;
    // The union of the rectangles is gathered here to be compared with the bounds stored in the
    // header.
    left = std::min(left, r.left), top = std::min(top, r.top);
    right = std::max(right, r.right), bottom = std::max(bottom, r.bottom);
  }
  EXPECT_EQ((OutlineRect{left, top, right, bottom}), (OutlineRect{4, 15, 297, 219}));
  // The header's own bounds say the same.
  const std::int32_t* header = reinterpret_cast<const std::int32_t*>(block.data() + 4);
  // The body begins after the four length bytes. Its first four 32-bit fields are size, kind,
  // count and list size, so the bounds are fields 4 to 7.
  EXPECT_EQ((OutlineRect{header[4], header[5], header[6], header[7]}), (OutlineRect{4, 15, 297, 219}));

  // Telling rows: inclusive spans 137..163, 126..174, 4..296 (rows 109 to 125), 136..164.
  EXPECT_EQ(RowSpan(rects, 15).left, 137);
  // The exclusive right edge is one more than the last column in the shape, so the span 137..163
  // reads as 164.
  EXPECT_EQ(RowSpan(rects, 15).right, 164);
  EXPECT_EQ(RowSpan(rects, 16).left, 126);
  EXPECT_EQ(RowSpan(rects, 16).right, 175);
  for (int y = 109; y <= 125; ++y) {
    EXPECT_EQ(RowSpan(rects, y).left, 4) << "row " << y;
    EXPECT_EQ(RowSpan(rects, y).right, 297) << "row " << y;
  }
  EXPECT_NE(RowSpan(rects, 108).left, 4) << "the widest rows start at 109";
  EXPECT_NE(RowSpan(rects, 126).left, 4) << "the widest rows end at 125";
  EXPECT_EQ(RowSpan(rects, 218).left, 136);
  EXPECT_EQ(RowSpan(rects, 218).right, 165);
}

// Every row's span is the skin's run of non-key pixels (skin at (0, 0)) less its left-most
// pixel; rows without such a run are outside the shape.
TEST(LauncherOutline, FollowsTheSkin) {
  const platform::RgbImage skin = platform::DecodePng(DORQ_BYTES(launcher_skin));
  const platform::Rgb key = launcher::KeyColour(skin);
  EXPECT_EQ((std::array<int, 3>{key.r, key.g, key.b}), (std::array<int, 3>{49, 239, 255}));
  const auto rects = launcher::ReadOutline(DORQ_BYTES(launcher_mask2));
  for (int y = 0; y < skin.height; ++y) {
    // The value -1 marks a row in which no pixel differs from the key colour. It is tested again
    // when the rectangles are counted.
    int first = -1, last = -1;
    for (int x = 0; x < skin.width; ++x) {
      const platform::Rgb p = skin.pixels[static_cast<std::size_t>(y) * skin.width + x];
      if (p.r == key.r && p.g == key.g && p.b == key.b) continue;
      // First is set once and last is overwritten at each non-key pixel, so together they hold the
      // outermost two. Key-coloured pixels between them do not split the span.
      if (first < 0) first = x;
      last = x;
    }
    int holding = 0;
    for (const OutlineRect& r : rects) {
      if (y < r.top || y >= r.bottom) continue;
      ++holding;
      // The left edge gives up one pixel and the right edge is exclusive, so both expectations add
      // one. A row with skin from column 3 to 296 must give 4 and 297.
      EXPECT_EQ(r.left, first + 1) << "row " << y;
      EXPECT_EQ(r.right, last + 1) << "row " << y;
    }
    // A row with a single non-key pixel has nothing left once its left-most pixel is dropped, so
    // it must have no rectangle, just like a row wholly in the key colour.
    EXPECT_EQ(holding, first >= 0 && last > first ? 1 : 0) << "row " << y;
  }
}

// Appends v low byte first, the order in which the length is read back above. 0x01020304 becomes
// 04 03 02 01.
void Put32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A stored outline: the length (the body's own, or more by extraLength), then the header's and
// the rectangles' fields, less the last `cut` bytes.
Bytes Block(std::vector<std::int32_t> header, std::vector<std::int32_t> rects, int cut = 0, int extraLength = 0) {
  Bytes block;
  // The length is worked out before the cut below, so a cut block still claims its full size.
  // Eight header and eight rectangle fields with a cut of 8 claim 64 bytes while 56 follow.
  Put32(block, static_cast<std::uint32_t>(4 * (header.size() + rects.size()) + extraLength));
  for (std::int32_t v : header) Put32(block, static_cast<std::uint32_t>(v));
  for (std::int32_t v : rects) Put32(block, static_cast<std::uint32_t>(v));
  block.resize(block.size() - cut);
  return block;
}

TEST(LauncherOutline, ReadsAWellFormedBlockAndAnEmptyOne) {
  // The header reads: 32 bytes of header, kind 1, two rectangles, 2 * 16 = 32 bytes of list, then
  // the bounds.
  EXPECT_EQ(launcher::ReadOutline(Block({32, 1, 2, 32, 1, 1, 9, 5}, {1, 1, 9, 3, 2, 3, 8, 5})),
            (std::vector<OutlineRect>{{1, 1, 9, 3}, {2, 3, 8, 5}}));
  // A zero length is a valid block with no rectangles and must not throw, unlike the two-byte
  // block in the next test, which is too short to hold a length.
  EXPECT_TRUE(launcher::ReadOutline(Bytes{0, 0, 0, 0}).empty()) << "length 0 keeps the rectangle";
}

TEST(LauncherOutline, RefusesMalformedBlocks) {
  // The rows after the first start from a block with a consistent header and break one thing. In
  // the wrapping row, 0x10000001 rectangles of 16 bytes need 0x100000010 bytes. Cut to 32 bits
  // that is 16, exactly the stated list size, so a 32-bit product would accept it.
  const struct {
    const char* what;
    Bytes block;
  } cases[] = {
      {"no length", Bytes{1, 0}},
      {"length past the block's end", Block({32, 1, 1, 16, 0, 0, 1, 1}, {0, 0, 1, 1}, 0, 4)},
      {"block cut inside the rectangles", Block({32, 1, 2, 32, 0, 0, 1, 1}, {0, 0, 1, 1, 0, 1, 1, 2}, 8)},
      {"header shorter than 32 bytes", Block({32, 1, 0}, {})},
      {"header size not 32", Block({28, 1, 1, 16, 0, 0, 1, 1}, {0, 0, 1, 1})},
      {"not a rectangle list", Block({32, 2, 1, 16, 0, 0, 1, 1}, {0, 0, 1, 1})},
      {"count and list size disagree", Block({32, 1, 2, 16, 0, 0, 1, 1}, {0, 0, 1, 1})},
      {"count past the block's end", Block({32, 1, 4, 64, 0, 0, 1, 1}, {0, 0, 1, 1})},
      {"list size wrapping 32 bits", Block({32, 1, 0x10000001, 16, 0, 0, 1, 1}, {0, 0, 1, 1})},
      {"rectangle with negative width", Block({32, 1, 1, 16, 0, 0, 1, 1}, {5, 0, 1, 1})},
      {"rectangle off any screen", Block({32, 1, 1, 16, 0, 0, 1, 1}, {0, 0, 70000, 1})},
  };
  // Another exception type fails the test as well, so an out-of-range error from a container does
  // not count as a refusal.
  for (const auto& c : cases) EXPECT_THROW(launcher::ReadOutline(c.block), std::runtime_error) << c.what;
}

}  // namespace
