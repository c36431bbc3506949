// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// What the Windows desktop hands to the system and reads back from it, built in plain C++ so
// that the tests of every platform reach it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop.h"
#include "platform/png.h"

namespace platform::win32 {

// A rectangle-list region block as ExtCreateRegion takes it: a 32-byte header (its size,
// kind 1, the count, the list's size in bytes, the bounds) and the rectangles, four
// little-endian 32-bit edges each. Empty for no rectangles (the window keeps its rectangle).
std::vector<std::uint8_t> RegionData(std::span<const OutlineRect> rects);

// Pixels of a 32-bit device-independent bitmap: blue in the low byte, then green, red and an
// opaque alpha (an icon with alpha 0 everywhere would fall back on its mask).
std::vector<std::uint32_t> BitmapPixels(const RgbImage& image);
// The same for an icon, whose black pixels are clear (alpha 0).
std::vector<std::uint32_t> IconPixels(const RgbImage& image);

// An edit control breaks lines only at CR LF: every lone line feed gets its carriage return.
std::string WithCrLf(std::string_view text);

// Why the shell did not start a program, from ShellExecute's result; empty when it did
// (results above 32).
std::string ShellStartFailure(std::intptr_t result);

}  // namespace platform::win32
