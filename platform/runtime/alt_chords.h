// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Alt and the keys pressed with it belong to the desktop: Alt+Enter switches between window
// and full screen, Alt+Tab and the other chords switch away. Alt pressed and released alone
// still reaches the program, on its release.
#pragma once

namespace platform {

class AltChords {
 public:
  enum class Verdict { Program, Desktop, SwitchMode };

  // A key pressed. altHeld: an Alt key is down with it; repeat: the keyboard's auto-repeat.
  Verdict Pressed(bool isAlt, bool isEnter, bool altHeld, bool repeat);
  // An Alt key released: true when nothing was pressed with it.
  bool AltReleasedAlone();
  // The keyboard went to another window: what Alt was doing went with it.
  void FocusLost();

 private:
  bool altDown_ = false;
  bool alone_ = false;
};

}  // namespace platform
