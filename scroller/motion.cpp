// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "scroller/motion.h"

#include "shared/rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace scroller {

std::int32_t Rounded(long double value) { return static_cast<std::int32_t>(dorq::RoundHalfEven(value)); }

void ScrollStep(ScrollerState& s) {
  if (s.ScrollOffset < -kCellWidth) {
    s.ScrollOffset = -s.ScrollSpeed;
    s.WindowFirst += 1;
    s.WindowLast += 1;
    s.WindowBase -= kCellWidth;
  }
  s.ScrollOffset -= s.ScrollSpeed;
}

std::int32_t PositionX(const ScrollerState& s, std::int32_t i) {
  return s.WindowBase + s.ScrollOffset + kCellWidth * i + kCellWidth;
}

std::uint32_t NextWaveTime(std::uint32_t waveTime) { return waveTime + 1u; }

long double SlowWaveAngle(std::uint32_t waveTime, std::int32_t frequency) {
  // The counter is a signed 32-bit number that has wrapped: past 2^31 it reads negative.
  const long double t = static_cast<std::int32_t>(waveTime);
  return t * 0.2L * frequency * 3.14L * 2 * 0.0015625L;
}

namespace {

// The top as the show defines it: the sum in extended precision, then rounded.
std::int32_t ExtendedWaveY(const ScrollerState& s) {
  const long double t = static_cast<std::int32_t>(s.WaveTime);
  const long double y = s.WaveAmplitude * std::sin(SlowWaveAngle(s.WaveTime, s.WaveFrequency)) + 240 +
                        4 * std::sin(t) * std::cos(t);
  return Rounded(y) + s.WaveBaseY;
}

// How far from a half the sum in double must lie to round as the extended sum does. The two
// differ by the constants' and products' roundings, at most a few units of 2^-53 of the slow
// angle (under 2^23 radians a unit of frequency), so under 1e-8 pixel a unit of frequency.
constexpr double kWaveMargin = 1e-3;

}  // namespace

std::int32_t WaveY(const ScrollerState& s) {
  // Extended precision is done in software on some targets (128 bits under WebAssembly) and
  // costs a hundred times a double there: the sum is formed in double, and only a sum that
  // lies near a half, where the two could round apart, is formed again in extended precision.
  const double t = static_cast<std::int32_t>(s.WaveTime);
  const double slow = t * 0.2 * s.WaveFrequency * 3.14 * 2 * 0.0015625;
  const double y = s.WaveAmplitude * std::sin(slow) + 240 + 4 * std::sin(t) * std::cos(t);
  const double nearest = std::nearbyint(y);
  if (0.5 - std::fabs(y - nearest) < kWaveMargin * std::max(1, std::abs(s.WaveFrequency))) return ExtendedWaveY(s);
  return static_cast<std::int32_t>(nearest) + s.WaveBaseY;
}

namespace {

const std::array<double, 256>& CosineTable() {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> t{};
    for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = std::cos(2 * std::numbers::pi * i / 256);
    return t;
  }();
  return table;
}

}  // namespace

double LogoCosine(std::int32_t angle) { return CosineTable()[static_cast<std::size_t>(angle & 255)]; }

platform::Rect LogoRect(std::int32_t width, std::int32_t angle) {
  const std::int32_t left = 30 + Rounded(std::fabs(200 * LogoCosine(angle)));
  return {left, 20, width, Rounded(width * 0.5L)};
}

void StepLogo(ScrollerState& s) {
  s.LogoWidth += s.LogoStep;
  s.LogoAngle += 1;
  if (s.LogoAngle == 360) s.LogoAngle = 0;
  if (s.LogoWidth == 150) s.LogoStep = -1;
  if (s.LogoWidth == 40) s.LogoStep = 1;
}

std::int32_t SpeedAfterKey(std::int32_t speed, platform::VirtualKey key) {
  if (key == platform::vk::Up) speed += 1;
  if (key == platform::vk::Down) speed -= 1;
  if (speed == 0) speed = 1;
  if (speed == 21) speed = 20;
  return speed;
}

SlidePosition NextSlideIn(SlidePosition p) {
  p.x = Rounded(p.x - 2.5L);
  p.y += 3;
  if (p.x <= 400) p.x = 400;
  return p;
}

}  // namespace scroller
