// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// What a touch on the picture means on the screen a program shows now, in the program's own
// keys. A page driven by fingers turns its gestures into these keys and hands them in as the
// keyboard's (the trace shows them as keys); where there is no touch it is not used.
#pragma once

#include <optional>
#include <vector>

#include "platform/keys.h"

namespace platform {

// A place on the 640 x 480 picture that a tap chooses: the keys it stands for, in order.
struct TouchEntry {
  int x = 0, y = 0, w = 0, h = 0;
  std::vector<VirtualKey> keys;
};

struct TouchMap {
  // A tap on the upper or the lower half of the picture, where no entry is.
  std::optional<VirtualKey> tapUpper, tapLower;
  // A finger drawn up or down the picture.
  std::optional<VirtualKey> swipeUp, swipeDown;
  // The browser's own way back (its back gesture or button), where the page hears it.
  std::optional<VirtualKey> back;
  std::vector<TouchEntry> entries;
};

// The same key for a tap anywhere.
inline TouchMap TapOnly(VirtualKey key) {
  TouchMap map;
  map.tapUpper = map.tapLower = key;
  return map;
}

}  // namespace platform
