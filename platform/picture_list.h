// Numbered pictures drawn onto the back surface: the picture list of a form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace platform {

enum class Transparency { None, Black, White };

// One entry of a picture list as embedded at build time: a PNG or no picture.
struct PictureSource {
  int width, height, bitDepth;
  Transparency transparency;
  const std::uint8_t* png;  // null: an item without a picture
  const std::uint8_t* pngEnd;
};

// A stretch of a row without the key colour: drawn as one copy.
struct OpaqueRun {
  std::uint16_t start, length;
};

struct Picture {
  Picture() = default;
  // Finds the opaque runs of a keyed picture once, here, so that drawing only copies.
  Picture(int width, int height, int bitDepth, Transparency transparency, std::vector<Pixel> pixels);

  int width = 0;
  int height = 0;
  int bitDepth = 0;
  Transparency transparency = Transparency::Black;
  std::vector<Pixel> pixels;  // converted to the surface's format once, at load
  // Keyed pictures: the runs of row y are runs[rowRuns[y]] up to runs[rowRuns[y + 1]]; their
  // pixels follow each other in `opaque`, row y's from opaque[rowOpaque[y]], so that a draw
  // reads its source straight through.
  std::vector<OpaqueRun> runs;
  std::vector<std::uint32_t> rowRuns;
  std::vector<std::uint32_t> rowOpaque;
  std::vector<Pixel> opaque;
  int opaqueTop = 0, opaqueBottom = 0;  // the rows with runs lie in [top, bottom)

  bool Empty() const { return width == 0 || height == 0; }
  Pixel Key() const { return transparency == Transparency::White ? Pixel{0xFFFF} : Pixel{0}; }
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
  // Decodes the embedded pictures; throws std::runtime_error for a PNG that does not decode
  // or does not have its listed size.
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
