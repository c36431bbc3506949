// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Indices of the intro's picture list.
#pragma once

namespace intro {

constexpr int kIllustration = 45;  // 320 x 480, right half
constexpr int kBanner = 46;        // 320 x 100, opaque
constexpr int kBlackBand = 93;     // 320 x 144, opaque: clears the logo during the pause

}  // namespace intro
