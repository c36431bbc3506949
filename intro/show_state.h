// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The state of the intro's show, reset every time the display initialises.
#pragma once

#include <array>
#include <cstdint>

namespace intro {

constexpr int kRows = 8;

struct ShowState {
  std::array<std::int32_t, kRows> RowY{500, 570, 640, 710, 780, 850, 920, 990};
  std::array<std::int32_t, kRows> RowFirst{0, 0, 0, 0, 0, 0, 0, 0};
  std::array<std::int32_t, kRows> RowLast{13, 13, 13, 13, 13, 13, 13, 13};
  std::int32_t RowsFree = 0;
  std::int32_t ScrollStep = 0;
  bool FirstFrame = true;
  bool MusicOn = true;
  std::int32_t PauseDone = 0;
  double AnimPos = 62.0;
};

}  // namespace intro
