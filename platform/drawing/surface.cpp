// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/surface.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>

namespace platform {

namespace {

// Black and white, nearly every fill, are one byte repeated: memset, which WebAssembly's bulk
// memory makes one instruction. Otherwise two pixels make one 32-bit wchar_t (one pixel a
// 16-bit Windows wchar_t), and the C library's wmemset fills at full store width on the
// desktops, as fast as memset; a pixel before and after them is set alone.
void FillPixels(Pixel* at, std::size_t count, Pixel colour) {
  if ((colour >> 8) == (colour & 0xFF)) {
    std::memset(at, colour & 0xFF, count * sizeof(Pixel));
    return;
  }
  static_assert(sizeof(wchar_t) % sizeof(Pixel) == 0);
  constexpr std::size_t kPerChar = sizeof(wchar_t) / sizeof(Pixel);
  if (count > 0 && reinterpret_cast<std::uintptr_t>(at) % sizeof(wchar_t) != 0) {
    *at++ = colour;
    --count;
  }
  const std::uint32_t pair = colour | static_cast<std::uint32_t>(colour) << 16;
  std::wmemset(reinterpret_cast<wchar_t*>(at), static_cast<wchar_t>(pair), count / kPerChar);
  if (count % kPerChar != 0) at[count - 1] = colour;
}

}  // namespace

void Surface::Fill(Pixel colour) { FillPixels(pixels.data(), pixels.size(), colour); }

void Surface::FillAround(Pixel colour, int x, int y, int width, int height) {
  const int x0 = std::clamp(x, 0, kScreenWidth), x1 = std::clamp(x + width, x0, kScreenWidth);
  const int y0 = std::clamp(y, 0, kScreenHeight), y1 = std::clamp(y + height, y0, kScreenHeight);
  if (x0 == x1 || y0 == y1) {
    Fill(colour);
    return;
  }
  FillPixels(Row(0), static_cast<std::size_t>(y0) * kScreenWidth, colour);
  for (int row = y0; row < y1; ++row) {
    FillPixels(Row(row), static_cast<std::size_t>(x0), colour);
    FillPixels(Row(row) + x1, static_cast<std::size_t>(kScreenWidth - x1), colour);
  }
  FillPixels(Row(y1), static_cast<std::size_t>(kScreenHeight - y1) * kScreenWidth, colour);
}

}  // namespace platform
