// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Drawing of pictures onto the back surface: colour-keyed copy and additive stretch.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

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

// The samples of a row at the given columns that can add anything: [*first, end) of `out`,
// returned as end. A keyed picture's row is first laid out whole in `row` (the key colour
// where transparent), since gathering from it costs less than walking the runs beside the
// columns; and the black key adds nothing, so for a picture keyed on black the columns before
// the row's first run and past its last are left out.
int SampleRow(const Picture& picture, int y, const int* column, int width, Pixel* row, Pixel* out, int* first) {
  *first = 0;
  const Pixel* src = picture.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width);
  if (picture.transparency != Transparency::None) {
    picture.Row(y, row);
    src = row;
    if (picture.transparency == Transparency::Black) {
      const std::uint32_t from = picture.rowRuns[static_cast<std::size_t>(y)];
      const std::uint32_t to = picture.rowRuns[static_cast<std::size_t>(y) + 1];
      if (from == to) return 0;
      const OpaqueRun &head = picture.runs[from], &tail = picture.runs[to - 1];
      *first = static_cast<int>(std::lower_bound(column, column + width, int{head.start}) - column);
      width = static_cast<int>(std::lower_bound(column, column + width, tail.start + tail.length) - column);
    }
  }
  for (int i = *first; i < width; ++i) out[i] = src[column[i]];
  return width;
}

// One channel of an additive draw, in 16-bit lanes: the source's and the target's channel
// widened to 8 bits as displays widen them, the source weighted by weight/255 (the division
// done exactly as (n + 1 + n/256) / 256, which holds for every product of two bytes), the sum
// saturated at 255 and cut back to `bits`.
template <int bits>
inline std::uint16_t AddChannel(std::uint16_t from, std::uint16_t to, std::uint16_t weight) {
  constexpr int shift = 8 - bits;
  const auto a = static_cast<std::uint16_t>((from << shift) | (from >> (bits - shift)));
  const auto b = static_cast<std::uint16_t>((to << shift) | (to >> (bits - shift)));
  const auto product = static_cast<std::uint16_t>(a * weight);
  const auto added = static_cast<std::uint16_t>((product + 1 + (product >> 8)) >> 8);
  return static_cast<std::uint16_t>(std::min<std::uint16_t>(static_cast<std::uint16_t>(b + added), 255) >> shift);
}

// Adds n samples onto the target. Branch-free, so that compilers vectorise it (SSE2 on
// x86-64, WebAssembly's SIMD on the web): a black sample adds nothing, and a channel widened
// and cut back is the channel again.
void AddPixels(Pixel* __restrict to, const Pixel* __restrict from, int n, std::uint16_t weight) {
  for (int i = 0; i < n; ++i) {
    const std::uint16_t s = from[i], d = to[i];
    const std::uint16_t r = AddChannel<5>(s >> 11, d >> 11, weight);
    const std::uint16_t g = AddChannel<6>((s >> 5) & 63, (d >> 5) & 63, weight);
    const std::uint16_t b = AddChannel<5>(s & 31, d & 31, weight);
    to[i] = static_cast<Pixel>((r << 11) | (g << 5) | b);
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
  const auto weight = static_cast<std::uint16_t>(std::min(strength, 255));
  Clip c;
  if (!ClipToSurface(rect.x, rect.y, rect.width, rect.height, c)) return;
  // Source columns for each target column of the rectangle, nearest sample.
  std::array<int, kScreenWidth> column;
  for (int i = 0; i < c.width; ++i)
    column[static_cast<std::size_t>(i)] =
        static_cast<int>(static_cast<long long>(c.srcX + i) * picture.width / rect.width);
  std::vector<Pixel> whole(picture.transparency == Transparency::None ? 0 : static_cast<std::size_t>(picture.width));
  std::array<Pixel, kScreenWidth> line;  // the row's samples, then added in one pass
  int lineOf = -1, first = 0, end = 0;   // the source row in `line`, and its samples
  for (int row = 0; row < c.height; ++row) {
    const int sy = static_cast<int>(static_cast<long long>(c.srcY + row) * picture.height / rect.height);
    if (sy != lineOf) {
      lineOf = sy;
      end = SampleRow(picture, sy, column.data(), c.width, whole.data(), line.data(), &first);
    }
    if (first < end) AddPixels(target.Row(c.dstY + row) + c.dstX + first, line.data() + first, end - first, weight);
  }
}

}  // namespace platform
