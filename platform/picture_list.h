// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Numbered pictures drawn onto the back surface: the picture list of a form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace platform {

enum class Transparency { None, Black, White };

// A stretch of a row without the key colour: drawn as one copy.
struct OpaqueRun {
  std::uint16_t start, length;
};

// One entry of a picture list, converted at build time into the form drawn from: offsets
// of little-endian arrays in `data`, each on a 64-byte boundary. An unkeyed picture is its
// rows (`pixels`); a keyed one its opaque pixels (`pixels`), runs, and per row the index of
// its first run and of its first opaque pixel (height + 1 each, the last ones the counts).
struct PictureSource {
  int width, height, bitDepth;
  Transparency transparency;
  const std::uint8_t* data;  // null: an item without a picture
  std::uint32_t pixels, runs, rowRuns, rowOpaque;
  int opaqueTop, opaqueBottom;  // the rows with runs lie in [top, bottom)
};

// A picture as drawn: views of converted data, used in place.
struct Picture {
  Picture() = default;
  // Over a picture converted at build time.
  explicit Picture(const PictureSource& source);
  // From pixels in the surface's format, finding a keyed picture's runs here.
  Picture(int width, int height, int bitDepth, Transparency transparency, std::vector<Pixel> pixels);

  int width = 0;
  int height = 0;
  int bitDepth = 0;
  Transparency transparency = Transparency::Black;
  std::span<const Pixel> pixels;  // unkeyed pictures: the rows
  // Keyed pictures: the runs of row y are runs[rowRuns[y]] up to runs[rowRuns[y + 1]]; their
  // pixels follow each other in `opaque`, row y's from opaque[rowOpaque[y]] up to
  // opaque[rowOpaque[y + 1]], so that a draw reads its source straight through.
  std::span<const OpaqueRun> runs;
  std::span<const std::uint32_t> rowRuns;
  std::span<const std::uint32_t> rowOpaque;
  std::span<const Pixel> opaque;
  int opaqueTop = 0, opaqueBottom = 0;  // the rows with runs lie in [top, bottom)

  bool Empty() const { return width == 0 || height == 0; }
  Pixel Key() const { return transparency == Transparency::White ? Pixel{0xFFFF} : Pixel{0}; }
  // Row y's pixels into out[0, width), the key colour where transparent.
  void Row(int y, Pixel* out) const;

 private:
  struct Owned;
  std::shared_ptr<const Owned> owned_;  // what the views show, for a picture made at run time
};

struct Rect {
  int x, y, width, height;
};

// Draws with the picture's colour key (none for opaque pictures), clipped to the surface.
void DrawPicture(Surface& target, const Picture& picture, int x, int y);

// Stretches the picture into the rectangle and adds every non-black pixel, weighted by
// strength/255, channel by channel with saturation. Strength <= 0 or an empty rectangle
// draws nothing.
void DrawAdditive(Surface& target, const Picture& picture, Rect rect, int strength);

class PictureList {
 public:
  PictureList() = default;
  // Views of the converted pictures; nothing is decoded or copied.
  explicit PictureList(std::span<const PictureSource> sources, std::string name = "ImageList");

  // The list's name as the form calls it, for the draw trace.
  const std::string& Name() const { return name_; }

  std::size_t Count() const { return items_.size(); }
  const Picture& operator[](int index) const { return items_.at(static_cast<std::size_t>(index)); }

  void Draw(Surface& target, int index, int x, int y) const { DrawPicture(target, (*this)[index], x, y); }
  void DrawAdd(Surface& target, int index, Rect rect, int strength) const {
    DrawAdditive(target, (*this)[index], rect, strength);
  }

 private:
  std::vector<Picture> items_;
  std::string name_ = "ImageList";
};

}  // namespace platform
