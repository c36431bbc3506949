// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// PNG reading and writing (pictures in, dumped frames out).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace platform {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
};

// Throws std::runtime_error when the bytes are not a PNG libpng can read.
RgbImage DecodePng(std::span<const std::uint8_t> bytes);
// The same into an image whose memory is reused (a list decodes many pictures in a row).
void DecodePng(std::span<const std::uint8_t> bytes, RgbImage& out);

// Writes the surface as a 24-bit PNG; returns false when the file cannot be written.
bool WritePng(const std::string& path, const Surface& surface);

}  // namespace platform
