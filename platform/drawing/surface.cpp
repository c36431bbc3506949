// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/surface.h"

#include <cstring>
#include <cwchar>

namespace platform {

// Every frame starts with a fill. Black and white, nearly every fill, are one byte repeated:
// memset, which WebAssembly's bulk memory makes one instruction. Otherwise two pixels make one
// 32-bit wchar_t (one pixel a 16-bit Windows wchar_t), and the C library's wmemset fills at
// full store width on the desktops, as fast as memset.
void Surface::Fill(Pixel colour) {
  if ((colour >> 8) == (colour & 0xFF)) {
    std::memset(pixels.data(), colour & 0xFF, pixels.size() * sizeof(Pixel));
    return;
  }
  static_assert(sizeof(wchar_t) % sizeof(Pixel) == 0 && kScreenWidth * kScreenHeight % 2 == 0);
  constexpr std::size_t kPerChar = sizeof(wchar_t) / sizeof(Pixel);
  const std::uint32_t pair = colour | static_cast<std::uint32_t>(colour) << 16;
  std::wmemset(reinterpret_cast<wchar_t*>(pixels.data()), static_cast<wchar_t>(pair), pixels.size() / kPerChar);
}

}  // namespace platform
