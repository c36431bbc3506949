// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The band of text at the bottom of the screen: 31 positions of a text in the picture font,
// on a wave, between two draws of the foreground piece.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "scroller/scroller_state.h"

namespace scroller {

// The character at text position i, or 0 (no character) outside the text.
char CharAt(std::string_view text, std::int32_t i);

using DrawItem = std::function<void(int item, std::int32_t x, std::int32_t y)>;

// One frame of the band: the scroll step, then the drawing. A marker met in the text
// restarts the window on the next text for the following frame.
void TextBand(ScrollerState& s, std::string_view text, const DrawItem& draw);

}  // namespace scroller
