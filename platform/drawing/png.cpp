// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "platform/system.h"

namespace platform {

// Decodes PNG bytes from memory into an RGB image, and writes a surface to a PNG file one
// converted row at a time. Decoding uses libpng's simplified interface and reports failure by
// throwing; writing uses the classic one and returns false instead.
static_assert(sizeof(Rgb) == 3, "libpng reads straight into Rgb rows");

RgbImage DecodePng(std::span<const std::uint8_t> bytes) {
  RgbImage out;
  DecodePng(bytes, out);
  return out;
}

void DecodePng(std::span<const std::uint8_t> bytes, RgbImage& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    throw std::runtime_error(std::string("PNG: ") + image.message);
  // Set between the two reading calls: the first fills in the file's own format, and the second
  // converts to the one asked for here. The row stride of 0 given there means rows packed without
  // padding.
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    std::string message = image.message;
    png_image_free(&image);
    throw std::runtime_error("PNG: " + message);
  }
}

bool WritePng(const std::string& path, const Surface& surface) {
  std::FILE* file = sys::OpenOutput(path);
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  std::vector<Rgb> row(kScreenWidth);
  bool ok = info != nullptr;
  // A libpng error jumps back to this setjmp with a non-zero value and so lands in the else
  // branch, which lets the clean-up below run either way. The row buffer is made before it, so no
  // jump skips its destructor.
  if (ok && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    // Frames are dumped by the thousand: fast compression, one cheap filter.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < kScreenHeight; ++y) {
      const Pixel* src = surface.Row(y);
      for (int x = 0; x < kScreenWidth; ++x) row[static_cast<std::size_t>(x)] = ToRgb(src[x]);
      png_write_row(png, reinterpret_cast<png_const_bytep>(row.data()));
    }
    png_write_end(png, nullptr);
  } else {
    ok = false;
  }
  png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
  // Closing comes first in the test, so the file is closed even after an error. It also flushes
  // the last buffered bytes, so a full disk may show only here.
  return std::fclose(file) == 0 && ok;
}

}  // namespace platform
