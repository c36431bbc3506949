/*
 * Turns PNG sources into pictures ready to draw. The list constructor decodes each source and
 * converts it to surface pixels; the Picture constructor then splits keyed rows into runs and
 * gathers their visible pixels in one array.
 */
#include "platform/picture_list.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/png.h"

namespace platform {

Picture::Picture(int w, int h, int depth, Transparency t, std::vector<Pixel> data)
    : width(w), height(h), bitDepth(depth), transparency(t), pixels(std::move(data)) {
  // Runs keep start and length in 16 bits, which limits the width to 65535.
  if (w > 0xFFFF || pixels.size() != static_cast<std::size_t>(w) * h)
    throw std::invalid_argument("picture of " + std::to_string(pixels.size()) + " pixels for " +
                                std::to_string(w) + " x " + std::to_string(h));
  if (t == Transparency::None || Empty()) return;
  const Pixel key = Key();
  opaque.reserve(pixels.size() - static_cast<std::size_t>(std::count(pixels.begin(), pixels.end(), key)));
  rowRuns.reserve(static_cast<std::size_t>(h) + 1);
  rowOpaque.reserve(static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    rowRuns.push_back(static_cast<std::uint32_t>(runs.size()));
    rowOpaque.push_back(static_cast<std::uint32_t>(opaque.size()));
    const Pixel* row = pixels.data() + static_cast<std::size_t>(y) * w;
    // A row of key, A, B, key, C adds runs {1, 2} and {4, 1} and appends A, B, C to opaque; a row
    // of key colour alone adds nothing.
    for (int x = 0; x < w;) {
      if (row[x] == key) {
        ++x;
        continue;
      }
      int end = x;
      while (end < w && row[end] != key) ++end;
      runs.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(end - x)});
      opaque.insert(opaque.end(), row + x, row + end);
      // Equal bounds mean no run was found yet, so the top is set once.
      if (opaqueTop == opaqueBottom) opaqueTop = y;
      opaqueBottom = y + 1;
      x = end;
    }
  }
  // Closes the last row, whose runs end at rowRuns[h].
  rowRuns.push_back(static_cast<std::uint32_t>(runs.size()));
}

PictureList::PictureList(std::span<const PictureSource> sources, std::string name) : name_(std::move(name)) {
  items_.reserve(sources.size());
  RgbImage image;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const PictureSource& s = sources[i];
    if (s.png == nullptr) {
      // The empty entry keeps later pictures at their source's index.
      Picture none;
      none.transparency = s.transparency;
      items_.push_back(std::move(none));
      continue;
    }
    DecodePng({s.png, static_cast<std::size_t>(s.pngEnd - s.png)}, image);
    // The pixel count alone would let a 2 x 3 image pass as 3 x 2.
    if (image.width != s.width || image.height != s.height)
      throw std::runtime_error("picture " + std::to_string(i) + " is " + std::to_string(image.width) + " x " +
                               std::to_string(image.height) + ", listed as " + std::to_string(s.width) + " x " +
                               std::to_string(s.height));
    std::vector<Pixel> pixels(image.pixels.size());
    for (std::size_t p = 0; p < pixels.size(); ++p) pixels[p] = Rgb565(image.pixels[p].r, image.pixels[p].g, image.pixels[p].b);
    items_.emplace_back(s.width, s.height, s.bitDepth, s.transparency, std::move(pixels));
  }
}

}  // namespace platform
