// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The hidden volume slider: an integer holder that clamps what it is given.
#pragma once

#include <algorithm>

namespace platform {

class TrackBar {
 public:
  TrackBar(int min, int max, int position) : min_(min), max_(max), position_(std::clamp(position, min, max)) {}
  int Position() const { return position_; }
  void SetPosition(int value) { position_ = std::clamp(value, min_, max_); }

 private:
  int min_, max_, position_;
};

}  // namespace platform
