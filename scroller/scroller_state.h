// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The scroller's state record, reset every time the display initialises.
#pragma once

#include <cstdint>

namespace scroller {

struct ScrollerState {
  std::int32_t ScrollOffset = 650;
  std::int32_t WindowFirst = -2;
  std::int32_t WindowLast = 28;  // always WindowFirst + 30
  std::int32_t WindowBase = 0;
  std::int32_t ScrollSpeed = 2;  // 1..20
  // Grows for ever and wraps at 32 bits; the wave reads it as a signed number.
  std::uint32_t WaveTime = 0;
  std::int32_t WaveBaseY = 152;
  std::int32_t WaveAmplitude = 30;
  bool FirstFrame = true;
  std::int32_t TextNumber = 1;  // 1..3
  std::int32_t WaveFrequency = 1;
  std::int32_t LogoWidth = 50;  // 40..150
  std::int32_t LogoAngle = 0;   // 0..359
  std::int32_t LogoStep = 1;
  bool MusicOn = true;
};

}  // namespace scroller
