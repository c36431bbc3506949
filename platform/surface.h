// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The 640 x 480, 16-bit back surface every full-screen program draws on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace platform {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

using Pixel = std::uint16_t;  // RGB565, as the old 16-bit display mode

constexpr Pixel Rgb565(unsigned r, unsigned g, unsigned b) {
  return static_cast<Pixel>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

struct Rgb {
  std::uint8_t r, g, b;
};

// Expands a 565 pixel to 8 bits per channel the way displays do (top bits repeated).
constexpr Rgb ToRgb(Pixel p) {
  unsigned r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
  return {static_cast<std::uint8_t>((r << 3) | (r >> 2)), static_cast<std::uint8_t>((g << 2) | (g >> 4)),
          static_cast<std::uint8_t>((b << 3) | (b >> 2))};
}

// Rows of pictures and surfaces start on a cache line, so that row copies store whole lines.
constexpr std::size_t kLineAlignment = 64;

template <typename T>
struct LineAligned {
  using value_type = T;
  LineAligned() = default;
  template <typename U>
  LineAligned(const LineAligned<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t{kLineAlignment})); }
  void deallocate(T* p, std::size_t) { ::operator delete(p, std::align_val_t{kLineAlignment}); }
  friend bool operator==(LineAligned, LineAligned) { return true; }
};

using PixelBuffer = std::vector<Pixel, LineAligned<Pixel>>;

struct Surface {
  PixelBuffer pixels = PixelBuffer(kScreenWidth * kScreenHeight);

  Pixel* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * kScreenWidth; }
  const Pixel* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * kScreenWidth; }
  Pixel At(int x, int y) const { return Row(y)[x]; }
  void Fill(Pixel colour);
  // Fills all but the rectangle (clipped to the surface), for a picture that will cover it.
  void FillAround(Pixel colour, int x, int y, int width, int height);
};

}  // namespace platform
