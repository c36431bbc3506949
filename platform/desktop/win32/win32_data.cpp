// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/desktop/win32/win32_data.h"

#include <algorithm>

namespace platform::win32 {

namespace {

// Low byte first whatever the host's own byte order: 300 (0x12C) goes out as 44, 1, 0, 0.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutRect(std::vector<std::uint8_t>& out, const OutlineRect& r) {
  // The cast wraps modulo 2^32, so an edge of -3 is written as FD FF FF FF.
  for (int v : {r.left, r.top, r.right, r.bottom}) PutU32(out, static_cast<std::uint32_t>(v));
}

}  // namespace

std::vector<std::uint8_t> RegionData(std::span<const OutlineRect> rects) {
  if (rects.empty()) return {};
  constexpr std::uint32_t kHeaderSize = 32, kRectangles = 1, kRectSize = 16;
  // Starts from a real rectangle, since zeros would stretch the bounds to the origin; front()
  // needs the empty case already returned.
  OutlineRect bounds = rects.front();
  for (const OutlineRect& r : rects) {
    bounds.left = std::min(bounds.left, r.left), bounds.top = std::min(bounds.top, r.top);
    bounds.right = std::max(bounds.right, r.right), bounds.bottom = std::max(bounds.bottom, r.bottom);
  }
  const auto count = static_cast<std::uint32_t>(rects.size());
  std::vector<std::uint8_t> out;
  // Three rectangles take 32 + 3 * 16 = 80 bytes.
  out.reserve(kHeaderSize + count * kRectSize);
  PutU32(out, kHeaderSize);
  PutU32(out, kRectangles);
  PutU32(out, count);
  PutU32(out, count * kRectSize);
  PutRect(out, bounds);
  for (const OutlineRect& r : rects) PutRect(out, r);
  return out;
}

std::vector<std::uint32_t> BitmapPixels(const RgbImage& image) {
  std::vector<std::uint32_t> out;
  out.reserve(image.pixels.size());
  for (const Rgb& p : image.pixels)
    out.push_back(0xFF000000u | std::uint32_t{p.r} << 16 | std::uint32_t{p.g} << 8 | std::uint32_t{p.b});
  return out;
}

std::vector<std::uint32_t> IconPixels(const RgbImage& image) {
  std::vector<std::uint32_t> out = BitmapPixels(image);
  // Matches the opaque black that BitmapPixels makes, so a change of its alpha must be made here
  // too; a near black such as (0, 0, 1) stays opaque.
  for (std::uint32_t& p : out)
    if (p == 0xFF000000u) p = 0;
  return out;
}

std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Looks back in the input, not in out, so a CR LF pair passes unchanged, while in "\n\n" each
    // feed gets its own return; i == 0 guards the look back.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out.push_back('\r');
    out.push_back(text[i]);
  }
  return out;
}

std::string ShellStartFailure(std::intptr_t result) {
  if (result > 32) return {};
  switch (result) {
    case 0: return "out of memory or resources";
    case 2: return "file not found";
    case 3: return "path not found";
    case 5: return "access denied";
    case 8: return "not enough memory";
    case 11: return "not a valid program";
    case 26: return "sharing violation";
    case 27: return "incomplete file association";
    case 28: case 29: case 30: return "the DDE transaction failed";
    case 31: return "no program is associated with the file";
    case 32: return "a library was not found";
    // Codes without a text of their own keep their number, negative ones included: 17 gives "shell
    // error 17".
    default: return "shell error " + std::to_string(result);
  }
}

}  // namespace platform::win32
