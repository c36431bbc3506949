// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Text stored in code page 437, the character set of the old fixed-width "Terminal" face,
// turned into UTF-8 so a view of today draws the same glyphs and copying gives the same
// characters.
#pragma once

#include <string>
#include <string_view>

namespace launcher {

std::string Cp437ToUtf8(std::string_view text);

}  // namespace launcher
