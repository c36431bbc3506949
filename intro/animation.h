// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The logo animation: a position in half steps whose rounding (half to even) gives each odd
// item one frame and each even item three, 60 frames a turn.
#pragma once

#include "shared/rounding.h"

namespace intro {

constexpr int kFirstLogoItem = 63;
constexpr int kLogoEnd = 93;  // never drawn: the position wraps to 63 first

// Steps the position and gives the item to draw for it.
inline int AdvanceAnimation(double& animPos) {
  animPos += 0.5;
  if (dorq::RoundHalfEven(animPos) == kLogoEnd) animPos = kFirstLogoItem;
  return static_cast<int>(dorq::RoundHalfEven(animPos));
}

}  // namespace intro
