// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Indices of the scroller's picture list (0..44 and 48 are the font).
#pragma once

namespace scroller {

constexpr int kIllustration = 45;  // 600 x 469
constexpr int kLettering = 46;     // 218 x 362, the vertical title
constexpr int kLogo = 47;          // 400 x 200, drawn stretched and added
constexpr int kForeground = 49;    // 393 x 120, covers the text band where it is not black

}  // namespace scroller
