// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// "Rounded" in this program family always means to the nearest integer, a half going to the
// even neighbour (62.5 gives 62, 63.5 gives 64). One helper so no caller rounds differently.
#pragma once

#include <cfenv>
#include <cmath>
#include <cstdint>

namespace dorq {

// Under the default rounding mode, which nothing in the programs changes.
inline std::int64_t RoundHalfEven(long double value) { return static_cast<std::int64_t>(std::nearbyint(value)); }

}  // namespace dorq
