// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The scroller's arithmetic, kept apart from the screen: text scroll and wave, logo pulse and
// swing, speed keys, the slide positions.
#pragma once

#include <cstdint>

#include "platform/keys.h"
#include "platform/picture_list.h"
#include "scroller/scroller_state.h"

namespace scroller {

constexpr std::int32_t kCellWidth = 22;

// Rounded as everywhere in the issue (half to even), as the scroller's 32-bit integers.
std::int32_t Rounded(long double value);

// Text band -----------------------------------------------------------------------------

// Once per frame, before the band is drawn: the window moves on by one position once the
// offset has passed a whole cell.
void ScrollStep(ScrollerState& s);
// Left edge of text position i with the fields as they are.
std::int32_t PositionX(const ScrollerState& s, std::int32_t i);
// The next value of the wave counter; wraps at 32 bits.
std::uint32_t NextWaveTime(std::uint32_t waveTime);
// Angle of the slow wave in radians: 3.14 and 1/640 as the show has always used them.
long double SlowWaveAngle(std::uint32_t waveTime, std::int32_t frequency);
// Top of a character drawn at the current WaveTime.
std::int32_t WaveY(const ScrollerState& s);

// Logo ----------------------------------------------------------------------------------

// Entry angle mod 256 of the 256-entry cosine table.
double LogoCosine(std::int32_t angle);
platform::Rect LogoRect(std::int32_t width, std::int32_t angle);
// Once per regular frame: one pixel wider or narrower, one step further in the swing.
void StepLogo(ScrollerState& s);
constexpr std::int32_t LogoStrength(std::int32_t width) { return width + 100; }

// Keys ----------------------------------------------------------------------------------

// The text speed after a key: Up and Down change it, and every key brings it back to 1..20.
std::int32_t SpeedAfterKey(std::int32_t speed, platform::VirtualKey key);

// Slides --------------------------------------------------------------------------------

// One step of the opening slide-in: x is the lettering's position plus 10, y the
// illustration's. Starts at {755, -500}; the slide ends after the step that brings y to 0
// or more.
struct SlidePosition {
  std::int32_t x, y;
};
constexpr SlidePosition kSlideInStart{755, -500};
SlidePosition NextSlideIn(SlidePosition p);

}  // namespace scroller
