// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "launcher/outline.h"

#include <stdexcept>

namespace launcher {

namespace {

// Decodes the stored outline into rectangles. U32 and I32 do not check bounds themselves, so
// ReadOutline compares the length, header, count and list size with the block before its loop
// reads a rectangle. Each failed check goes through Malformed, which throws.
constexpr std::uint32_t kHeaderSize = 32;
constexpr std::uint32_t kRectangles = 1;
constexpr std::uint32_t kRectSize = 16;
// The X server takes 16-bit window coordinates.
constexpr std::int32_t kCoordinateLimit = 32767;

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::int32_t I32(std::span<const std::uint8_t> b, std::size_t at) { return static_cast<std::int32_t>(U32(b, at)); }

[[noreturn]] void Malformed(const char* what) { throw std::runtime_error(std::string("Invalid window outline: ") + what); }

}  // namespace

std::vector<platform::OutlineRect> ReadOutline(std::span<const std::uint8_t> mask2) {
  if (mask2.size() < 4) Malformed("no length");
  const std::uint32_t length = U32(mask2, 0);
  if (length == 0) return {};
  // The size is at least 4 here, so the subtraction cannot wrap, as adding 4 to a huge length
  // could.
  if (length > mask2.size() - 4) Malformed("length past the end of the block");
  const auto region = mask2.subspan(4, length);
  if (length < kHeaderSize) Malformed("header cut short");
  if (U32(region, 0) != kHeaderSize) Malformed("header size");
  if (U32(region, 4) != kRectangles) Malformed("not a list of rectangles");
  // Held in 64 bits so the product below cannot wrap: a count of 0x10000001 times 16 would come
  // out as 16 in 32 bits.
  const std::uint64_t count = U32(region, 8), listSize = U32(region, 12);
  if (count * kRectSize != listSize) Malformed("rectangle count and list size disagree");
  // Two rectangles need 32 + 32 = 64 bytes; bytes beyond the list are allowed and ignored.
  if (kHeaderSize + listSize > length) Malformed("rectangles past the end of the block");

  std::vector<platform::OutlineRect> rects;
  rects.reserve(count);
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::size_t at = kHeaderSize + i * kRectSize;
    platform::OutlineRect r{I32(region, at), I32(region, at + 4), I32(region, at + 8), I32(region, at + 12)};
    // Equal edges pass, so an empty rectangle is accepted.
    if (r.right < r.left || r.bottom < r.top) Malformed("rectangle with negative size");
    for (std::int32_t v : {r.left, r.top, r.right, r.bottom})
      if (v < -kCoordinateLimit || v > kCoordinateLimit) Malformed("rectangle off any screen");
    rects.push_back(r);
  }
  return rects;
}

}  // namespace launcher
