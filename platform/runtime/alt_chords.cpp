// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/runtime/alt_chords.h"

namespace platform {

AltChords::Verdict AltChords::Pressed(bool isAlt, bool isEnter, bool altHeld, bool repeat) {
  if (isAlt) {
    if (!altDown_) altDown_ = alone_ = true;
    return Verdict::Desktop;
  }
  if (!altHeld && !altDown_) return Verdict::Program;
  alone_ = false;
  // A held Enter repeats; the mode switches once per press.
  return isEnter && !repeat ? Verdict::SwitchMode : Verdict::Desktop;
}

bool AltChords::AltReleasedAlone() {
  bool alone = altDown_ && alone_;
  altDown_ = alone_ = false;
  return alone;
}

void AltChords::FocusLost() { altDown_ = alone_ = false; }

}  // namespace platform
