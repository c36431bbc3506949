// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// What the menu window shows: black, the skin centred on the form (at (0, 6) for a 300 x 225
// skin) without its key-colour pixels, and
// each shown highlight picture opaque at its own rectangle.
#pragma once

#include <array>

#include "launcher/hot_areas.h"
#include "platform/png.h"

namespace launcher {

// The four highlight pictures, Image1 to Image4.
using HighlightPictures = std::array<platform::RgbImage, 4>;

// The skin's key colour: its bottom-left pixel.
platform::Rgb KeyColour(const platform::RgbImage& skin);

platform::RgbImage ComposeMenu(const platform::RgbImage& skin, const HighlightPictures& pictures, const Lights& lights);

}  // namespace launcher
