/*
 * Converts between PNG data and pixels through libpng's simplified API, with rows packed without
 * padding in both directions; reading reports failure by throwing, writing by its return value.
 */
#include "platform/png.h"

#include <png.h>

#include <stdexcept>
#include <vector>

namespace platform {

static_assert(sizeof(Rgb) == 3, "libpng reads straight into Rgb rows");

RgbImage DecodePng(std::span<const std::uint8_t> bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    throw std::runtime_error(std::string("PNG: ") + image.message);
  // Set between the two read calls: the first fills in the file's own format, the second converts
  // to the one found here.
  image.format = PNG_FORMAT_RGB;
  RgbImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    std::string message = image.message;
    png_image_free(&image);
    throw std::runtime_error("PNG: " + message);
  }
  return out;
}

bool WritePng(const std::string& path, const Surface& surface) {
  std::vector<Rgb> rgb;
  rgb.reserve(surface.pixels.size());
  for (Pixel p : surface.pixels) rgb.push_back(ToRgb(p));
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // The size comes from the screen constants, so the surface must hold kScreenWidth *
  // kScreenHeight pixels.
  image.width = kScreenWidth;
  image.height = kScreenHeight;
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

}  // namespace platform
