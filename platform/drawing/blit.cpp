// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Drawing of pictures onto the back surface: colour-keyed copy and additive stretch.
#include <algorithm>
#include <cstring>

#include "platform/picture_list.h"

namespace platform {

namespace {

// The part of a w x h picture at (x, y) that lies on the surface.
struct Clip {
  int srcX, srcY, dstX, dstY, width, height;
};

bool ClipToSurface(int x, int y, int w, int h, Clip& c) {
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + w, kScreenWidth), y1 = std::min(y + h, kScreenHeight);
  if (x0 >= x1 || y0 >= y1) return false;
  c = {x0 - x, y0 - y, x0, y0, x1 - x0, y1 - y0};
  return true;
}

// A run's pixels, in fixed-size moves that the compiler keeps inline: short runs are
// common in keyed art, and a library call per run costs more than the copy.
inline void CopyPixels(Pixel* __restrict dst, const Pixel* __restrict src, unsigned n) {
  if (n > 32) {
    std::memcpy(dst, src, n * sizeof(Pixel));
  } else if (n >= 8) {
    for (unsigned i = 0; i + 8 <= n; i += 8) std::memcpy(dst + i, src + i, 16);
    std::memcpy(dst + n - 8, src + n - 8, 16);  // the tail, overlapping what is done
  } else if (n >= 4) {
    std::memcpy(dst, src, 8);
    std::memcpy(dst + n - 4, src + n - 4, 8);
  } else if (n >= 2) {
    std::memcpy(dst, src, 4);
    std::memcpy(dst + n - 2, src + n - 2, 4);
  } else if (n == 1) {
    *dst = *src;
  }
}

}  // namespace

void DrawPicture(Surface& target, const Picture& picture, int x, int y) {
  Clip c;
  if (picture.Empty() || !ClipToSurface(x, y, picture.width, picture.height, c)) return;
  if (picture.transparency == Transparency::None) {
    const Pixel* src = picture.pixels.data() + static_cast<std::size_t>(c.srcY) * picture.width + c.srcX;
    Pixel* dst = target.Row(c.dstY) + c.dstX;
    for (int row = 0; row < c.height; ++row, src += picture.width, dst += kScreenWidth)
      std::memcpy(dst, src, static_cast<std::size_t>(c.width) * sizeof(Pixel));
    return;
  }
  // Keyed: only the opaque runs are copied, cut to the visible columns; rows above and below
  // them are passed over at once. The picture's arrays are taken into locals: the copies
  // could otherwise alias them for the compiler.
  const int top = std::max(c.srcY, picture.opaqueTop), bottom = std::min(c.srcY + c.height, picture.opaqueBottom);
  if (top >= bottom) return;
  c.dstY += top - c.srcY;
  c.srcY = top;
  c.height = bottom - top;
  const OpaqueRun* run = picture.runs.data() + picture.rowRuns[static_cast<std::size_t>(c.srcY)];
  const std::uint32_t* rowEnd = picture.rowRuns.data() + c.srcY + 1;
  const Pixel* src = picture.opaque.data() + picture.rowOpaque[static_cast<std::size_t>(c.srcY)];
  Pixel* dst = target.Row(c.dstY) + c.dstX;  // where source column c.srcX lands
  const OpaqueRun* const runs = picture.runs.data();
  if (c.width == picture.width) {
    for (int row = 0; row < c.height; ++row, dst += kScreenWidth)
      for (const OpaqueRun* end = runs + rowEnd[row]; run != end; src += run->length, ++run)
        CopyPixels(dst + run->start, src, run->length);
    return;
  }
  const unsigned left = static_cast<unsigned>(c.srcX), right = left + static_cast<unsigned>(c.width);
  for (int row = 0; row < c.height; ++row, dst += kScreenWidth) {
    for (const OpaqueRun* end = runs + rowEnd[row]; run != end; src += run->length, ++run) {
      const unsigned from = std::max<unsigned>(run->start, left);
      const unsigned to = std::min<unsigned>(run->start + run->length, right);
      if (from < to) CopyPixels(dst + (from - left), src + (from - run->start), to - from);
    }
  }
}

void DrawAdditive(Surface& target, const Picture& picture, Rect rect, int strength) {
  if (strength <= 0 || rect.width <= 0 || rect.height <= 0 || picture.Empty()) return;
  strength = std::min(strength, 255);
  Clip c;
  if (!ClipToSurface(rect.x, rect.y, rect.width, rect.height, c)) return;
  // Source columns for each target column of the rectangle, nearest sample.
  std::vector<int> column(static_cast<std::size_t>(c.width));
  for (int i = 0; i < c.width; ++i)
    column[static_cast<std::size_t>(i)] =
        static_cast<int>(static_cast<long long>(c.srcX + i) * picture.width / rect.width);
  const bool keyed = picture.transparency != Transparency::None;
  for (int row = 0; row < c.height; ++row) {
    const int sy = static_cast<int>(static_cast<long long>(c.srcY + row) * picture.height / rect.height);
    const auto y = static_cast<std::size_t>(sy);
    const Pixel* src = keyed ? nullptr : picture.pixels.data() + y * static_cast<std::size_t>(picture.width);
    // A keyed picture keeps only its runs: they are walked beside the columns, which never
    // go back; a column before the next run is the key.
    const OpaqueRun* run = keyed ? picture.runs.data() + picture.rowRuns[y] : nullptr;
    const OpaqueRun* const runsEnd = keyed ? picture.runs.data() + picture.rowRuns[y + 1] : nullptr;
    const Pixel* opaque = keyed ? picture.opaque.data() + picture.rowOpaque[y] : nullptr;
    Pixel* dst = target.Row(c.dstY + row) + c.dstX;
    for (int i = 0; i < c.width; ++i) {
      const int sx = column[static_cast<std::size_t>(i)];
      Pixel s;
      if (!keyed) {
        s = src[sx];
      } else {
        while (run != runsEnd && run->start + run->length <= sx) opaque += run++->length;
        if (run == runsEnd && picture.transparency == Transparency::Black) break;
        s = run == runsEnd || sx < run->start ? picture.Key() : opaque[sx - run->start];
      }
      if (s == 0) continue;
      Rgb a = ToRgb(s), b = ToRgb(dst[i]);
      unsigned r = std::min(255u, b.r + a.r * static_cast<unsigned>(strength) / 255u);
      unsigned g = std::min(255u, b.g + a.g * static_cast<unsigned>(strength) / 255u);
      unsigned bl = std::min(255u, b.b + a.b * static_cast<unsigned>(strength) / 255u);
      dst[i] = Rgb565(r, g, bl);
    }
  }
}

}  // namespace platform
