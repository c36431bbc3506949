#include "platform/picture_list.h"

#include <stdexcept>
#include <string>

#include "platform/png.h"

namespace platform {

PictureList::PictureList(std::span<const PictureSource> sources) {
  items_.reserve(sources.size());
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const PictureSource& s = sources[i];
    Picture p;
    p.transparency = s.transparency;
    if (s.png != nullptr) {
      RgbImage image = DecodePng({s.png, static_cast<std::size_t>(s.pngEnd - s.png)});
      if (image.width != s.width || image.height != s.height)
        throw std::runtime_error("picture " + std::to_string(i) + " is " + std::to_string(image.width) + " x " +
                                 std::to_string(image.height) + ", listed as " + std::to_string(s.width) +
                                 " x " + std::to_string(s.height));
      p.width = s.width;
      p.height = s.height;
      p.bitDepth = s.bitDepth;
      p.pixels.reserve(image.pixels.size());
      for (Rgb c : image.pixels) p.pixels.push_back(Rgb565(c.r, c.g, c.b));
    }
    items_.push_back(std::move(p));
  }
}

}  // namespace platform
