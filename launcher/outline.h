// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The window's stored outline (Mask2): a 4-byte little-endian length L, then L bytes of a
// rectangle-list region — a 32-byte header (size 32, kind 1, count, list size, bounds) and
// count rectangles of four 32-bit little-endian edges, right and bottom exclusive.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/desktop.h"

namespace launcher {

// The outline's rectangles; none when L is 0 (the window keeps its rectangle). A block whose
// fields disagree with its length, or with each other, throws std::runtime_error: nothing is
// read past the block's end.
std::vector<platform::OutlineRect> ReadOutline(std::span<const std::uint8_t> mask2);

}  // namespace launcher
