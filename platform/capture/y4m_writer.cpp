// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/capture/y4m_writer.h"

#include <cstring>
#include <stdexcept>

#include "platform/system.h"

namespace platform {

namespace {

constexpr char kFrameMarker[] = "FRAME\n";
constexpr std::size_t kMarkerLength = sizeof kFrameMarker - 1;

// BT.601 studio range, in integers that stay within 16 bits so that the loops vectorise.
struct Channels {
  unsigned r, g, b;
};

inline Channels Expand(Pixel p) {
  const unsigned r = (p >> 11) & 31u, g = (p >> 5) & 63u, b = p & 31u;
  return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

inline std::uint8_t Luma(Pixel p) {
  const Channels c = Expand(p);
  return static_cast<std::uint8_t>(((66 * c.r + 129 * c.g + 25 * c.b + 128) >> 8) + 16);
}

// The chroma of four pixels, from their average colour; the offsets keep every step positive.
inline void Chroma(Pixel p, Pixel q, Pixel s, Pixel t, std::uint8_t& u, std::uint8_t& v) {
  const Channels a = Expand(p), b = Expand(q), c = Expand(s), d = Expand(t);
  const unsigned r = (a.r + b.r + c.r + d.r + 2) >> 2, g = (a.g + b.g + c.g + d.g + 2) >> 2,
                 bl = (a.b + b.b + c.b + d.b + 2) >> 2;
  u = static_cast<std::uint8_t>((112 * bl + 32896 - 38 * r - 74 * g) >> 8);
  v = static_cast<std::uint8_t>((112 * r + 32896 - 94 * g - 18 * bl) >> 8);
}

}  // namespace

Y4mWriter::Y4mWriter(const std::string& path, int scale) : ownFile_(path != "-"), scale_(scale) {
  if (scale < 1) throw std::invalid_argument("the video's scale must be 1 or more");
  file_ = ownFile_ ? sys::OpenOutput(path) : sys::StandardOutput();
  if (file_ == nullptr) throw std::runtime_error("cannot write the video to " + path);
  const std::size_t lumaSize = static_cast<std::size_t>(Width()) * Height();
  picture_.resize(kMarkerLength + lumaSize + lumaSize / 2);
  std::memcpy(picture_.data(), kFrameMarker, kMarkerLength);
  std::memset(picture_.data() + kMarkerLength, 16, lumaSize);  // black until the first frame
  std::memset(picture_.data() + kMarkerLength + lumaSize, 128, lumaSize / 2);
  // A chroma sample covers two output columns; at odd scales they can come from two pixels.
  chromaColumns_.resize(static_cast<std::size_t>(Width()));
  for (int i = 0; i < Width(); ++i) chromaColumns_[static_cast<std::size_t>(i)] = i / scale;
  std::fprintf(file_, "YUV4MPEG2 W%d H%d F60:1 Ip A1:1 C420jpeg XYSCSS=420JPEG XCOLORRANGE=LIMITED\n", Width(),
               Height());
}

Y4mWriter::~Y4mWriter() {
  if (ownFile_) std::fclose(file_);
  else std::fflush(file_);
}

void Y4mWriter::SetPicture(const Surface& frame) {
  const int width = Width(), height = Height(), chromaWidth = width / 2;
  std::uint8_t* luma = picture_.data() + kMarkerLength;
  std::uint8_t* cb = luma + static_cast<std::size_t>(width) * height;
  std::uint8_t* cr = cb + static_cast<std::size_t>(chromaWidth) * (height / 2);

  if (scale_ == 1) {
    // The usual case, in loops of fixed length.
    for (int y = 0; y < kScreenHeight; y += 2) {
      const Pixel* a = frame.Row(y);
      const Pixel* b = frame.Row(y + 1);
      std::uint8_t* ya = luma + static_cast<std::size_t>(y) * kScreenWidth;
      std::uint8_t* yb = ya + kScreenWidth;
      for (int x = 0; x < kScreenWidth; ++x) ya[x] = Luma(a[x]);
      for (int x = 0; x < kScreenWidth; ++x) yb[x] = Luma(b[x]);
      std::uint8_t* u = cb + static_cast<std::size_t>(y / 2) * chromaWidth;
      std::uint8_t* v = cr + static_cast<std::size_t>(y / 2) * chromaWidth;
      for (int x = 0; x < kScreenWidth / 2; ++x) Chroma(a[2 * x], a[2 * x + 1], b[2 * x], b[2 * x + 1], u[x], v[x]);
    }
    return;
  }

  // Luma: each source row once, then repeated for the scale's other rows.
  for (int sy = 0; sy < kScreenHeight; ++sy) {
    const Pixel* src = frame.Row(sy);
    std::uint8_t* out = luma + static_cast<std::size_t>(sy) * scale_ * width;
    for (int x = 0, at = 0; x < kScreenWidth; ++x) {
      const std::uint8_t y = Luma(src[x]);
      for (int k = 0; k < scale_; ++k) out[at++] = y;
    }
    for (int k = 1; k < scale_; ++k) std::memcpy(out + static_cast<std::size_t>(k) * width, out, static_cast<std::size_t>(width));
  }
  if (scale_ % 2 == 0) {
    // Even scales: each source pixel has scale / 2 chroma samples each way, all its own.
    const int half = scale_ / 2;
    std::uint8_t rowU[kScreenWidth], rowV[kScreenWidth];
    for (int sy = 0; sy < kScreenHeight; ++sy) {
      const Pixel* src = frame.Row(sy);
      for (int x = 0; x < kScreenWidth; ++x) Chroma(src[x], src[x], src[x], src[x], rowU[x], rowV[x]);
      std::uint8_t* u = cb + static_cast<std::size_t>(sy) * half * chromaWidth;
      std::uint8_t* v = cr + static_cast<std::size_t>(sy) * half * chromaWidth;
      for (int x = 0, at = 0; x < kScreenWidth; ++x)
        for (int k = 0; k < half; ++k, ++at) u[at] = rowU[x], v[at] = rowV[x];
      for (int k = 1; k < half; ++k) {
        std::memcpy(u + static_cast<std::size_t>(k) * chromaWidth, u, static_cast<std::size_t>(chromaWidth));
        std::memcpy(v + static_cast<std::size_t>(k) * chromaWidth, v, static_cast<std::size_t>(chromaWidth));
      }
    }
    return;
  }
  // Odd scales: a chroma sample covers two output columns and rows, which can come from two
  // source pixels; rows that cover the same source rows are copies.
  const int* column = chromaColumns_.data();
  for (int cy = 0; cy < height / 2; ++cy) {
    const std::size_t at = static_cast<std::size_t>(cy) * chromaWidth;
    const int r0 = 2 * cy / scale_, r1 = (2 * cy + 1) / scale_;
    if (cy > 0 && r0 == 2 * (cy - 1) / scale_ && r1 == (2 * cy - 1) / scale_) {
      std::memcpy(cb + at, cb + at - chromaWidth, static_cast<std::size_t>(chromaWidth));
      std::memcpy(cr + at, cr + at - chromaWidth, static_cast<std::size_t>(chromaWidth));
      continue;
    }
    const Pixel* a = frame.Row(r0);
    const Pixel* b = frame.Row(r1);
    for (int cx = 0; cx < chromaWidth; ++cx) {
      const int c0 = column[2 * cx], c1 = column[2 * cx + 1];
      Chroma(a[c0], a[c1], b[c0], b[c1], cb[at + cx], cr[at + cx]);
    }
  }
}

bool Y4mWriter::WriteTick() {
  if (failed_) return false;
  failed_ = std::fwrite(picture_.data(), 1, picture_.size(), file_) != picture_.size();
  return !failed_;
}

}  // namespace platform
