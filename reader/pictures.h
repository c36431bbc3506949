// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Indices of the reader's picture list.
#pragma once

namespace reader {

constexpr int kPageBackground = 0;  // 627 x 449, black transparent
constexpr int kTitle = 1;           // 389 x 380, opaque
constexpr int kBanner = 2;          // 519 x 58, opaque
constexpr int kMarkerTile = 3;      // 80 x 80, all black: erases the marker
constexpr int kMenuArt = 10;        // 365 x 395, black transparent
constexpr int kFirstMarkerFrame = 11;  // 11..30: the turning marker, white transparent
constexpr int kLastMarkerFrame = 30;

}  // namespace reader
