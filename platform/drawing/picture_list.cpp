// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/picture_list.h"

#include "platform/packed_pictures.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

// Gives drawing code its pictures as spans, laid either over a ready data block or over storage
// built here from a plain pixel array. Without transparency the pixels are kept whole. With it
// only the opaque ones are kept, packed end to end, and runs tell where in a row they belong; two
// tables tell where each row's runs and pixels begin. Row puts a full row together from these.
// PictureList has its table unpacked first, then makes a Picture of each source.
static_assert(std::endian::native == std::endian::little, "the converted pictures are little-endian");
static_assert(sizeof(OpaqueRun) == 4 && alignof(OpaqueRun) == 2, "runs are stored as two 16-bit words");

struct Picture::Owned {
  std::vector<Pixel> pixels, opaque;
  std::vector<OpaqueRun> runs;
  std::vector<std::uint32_t> rowRuns, rowOpaque;
};

namespace {

// The offset counts bytes, the count elements of T. Nothing is copied, so the data must be aligned
// for T and outlive the span.
template <typename T>
std::span<const T> At(const std::uint8_t* data, std::uint32_t offset, std::size_t count) {
  return {reinterpret_cast<const T*>(data + offset), count};
}

}  // namespace

Picture::Picture(const PictureSource& s)
    : width(s.width), height(s.height), bitDepth(s.bitDepth), transparency(s.transparency),
      opaqueTop(s.opaqueTop), opaqueBottom(s.opaqueBottom) {
  // A source without data becomes an empty picture: its size is cleared and its spans stay empty.
  if (s.data == nullptr) {
    width = height = bitDepth = 0;
    return;
  }
  const auto h = static_cast<std::size_t>(height);
  if (transparency == Transparency::None) {
    pixels = At<Pixel>(s.data, s.pixels, static_cast<std::size_t>(width) * h);
    return;
  }
  // Both tables hold one entry more than there are rows. Entry h is the total, which gives the
  // lengths of the two spans below.
  rowRuns = At<std::uint32_t>(s.data, s.rowRuns, h + 1);
  rowOpaque = At<std::uint32_t>(s.data, s.rowOpaque, h + 1);
  runs = At<OpaqueRun>(s.data, s.runs, rowRuns[h]);
  opaque = At<Pixel>(s.data, s.pixels, rowOpaque[h]);
}

Picture::Picture(int w, int h, int depth, Transparency t, std::vector<Pixel> data)
    : width(w), height(h), bitDepth(depth), transparency(t) {
  // A run keeps its start and length in 16 bits, hence the limit on the width.
  if (w > 0xFFFF || data.size() != static_cast<std::size_t>(w) * h)
    throw std::invalid_argument("picture of " + std::to_string(data.size()) + " pixels for " + std::to_string(w) +
                                " x " + std::to_string(h));
  auto o = std::make_shared<Owned>();
  if (t == Transparency::None || Empty()) {
    o->pixels = std::move(data);
    // The span points into the vector held by Owned. Moving the shared pointer leaves that vector
    // where it is.
    pixels = o->pixels;
    owned_ = std::move(o);
    return;
  }
  const Pixel key = Key();
  o->opaque.reserve(data.size() - static_cast<std::size_t>(std::count(data.begin(), data.end(), key)));
  o->rowRuns.reserve(static_cast<std::size_t>(h) + 1);
  o->rowOpaque.reserve(static_cast<std::size_t>(h) + 1);
  for (int y = 0; y < h; ++y) {
    // For a first row of key, A, A, key, B the runs are {1, 2} and {4, 1} and the packed pixels A
    // A B, so the next row's entries are 2 and 3.
    o->rowRuns.push_back(static_cast<std::uint32_t>(o->runs.size()));
    o->rowOpaque.push_back(static_cast<std::uint32_t>(o->opaque.size()));
    const Pixel* row = data.data() + static_cast<std::size_t>(y) * w;
    for (int x = 0; x < w;) {
      if (row[x] == key) {
        ++x;
        continue;
      }
      int end = x;
      while (end < w && row[end] != key) ++end;
      o->runs.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(end - x)});
      o->opaque.insert(o->opaque.end(), row + x, row + end);
      // Equal bounds mean no run so far. The first run sets the top, and the bottom is one past
      // the last row with a run.
      if (opaqueTop == opaqueBottom) opaqueTop = y;
      opaqueBottom = y + 1;
      x = end;
    }
  }
  o->rowRuns.push_back(static_cast<std::uint32_t>(o->runs.size()));
  o->rowOpaque.push_back(static_cast<std::uint32_t>(o->opaque.size()));
  runs = o->runs;
  rowRuns = o->rowRuns;
  rowOpaque = o->rowOpaque;
  opaque = o->opaque;
  owned_ = std::move(o);
}

void Picture::Row(int y, Pixel* out) const {
  const auto w = static_cast<std::size_t>(width);
  if (transparency == Transparency::None) {
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * w), w, out);
    return;
  }
  // Both keys, black and white, are one byte repeated.
  std::memset(out, Key() & 0xFF, w * sizeof(Pixel));
  // Packed pixels have no gaps, so src moves on by run lengths alone; the key colour laid down
  // before shows between the runs.
  const Pixel* src = opaque.data() + rowOpaque[static_cast<std::size_t>(y)];
  for (std::uint32_t r = rowRuns[static_cast<std::size_t>(y)]; r < rowRuns[static_cast<std::size_t>(y) + 1]; ++r) {
    std::copy_n(src, runs[r].length, out + runs[r].start);
    src += runs[r].length;
  }
}

PictureList::PictureList(std::span<const PictureSource> sources, std::string name) : name_(std::move(name)) {
  // Must come before the loop: the Picture constructor reads its table totals out of the unpacked
  // data.
  UnpackDeferred(sources.data());
  items_.reserve(sources.size());
  for (const PictureSource& s : sources) items_.emplace_back(s);
}

}  // namespace platform
