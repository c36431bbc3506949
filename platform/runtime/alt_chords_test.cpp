// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/alt_chords.h"

namespace {

using platform::AltChords;

// A sequence of keyboard happenings, as the window sees them, and what reaches the program
// and the desktop: "alt" / "Alt" Alt down / up, "enter", "tab", "x" other keys down (with Alt
// held when one is down), "enter*" an auto-repeat, "focus" the keyboard gone elsewhere.
std::string Play(const std::vector<std::string>& steps) {
  AltChords chords;
  bool altDown = false;
  std::string out;
  for (const std::string& s : steps) {
    if (s == "Alt") {
      altDown = false;
      if (chords.AltReleasedAlone()) out += "[18]";
    } else if (s == "focus") {
      chords.FocusLost();
    } else {
      const bool alt = s == "alt";
      if (alt) altDown = true;
      switch (chords.Pressed(alt, s.starts_with("enter"), altDown, s.ends_with("*"))) {
        case AltChords::Verdict::Program: out += "[" + s + "]"; break;
        case AltChords::Verdict::SwitchMode: out += "<switch>"; break;
        case AltChords::Verdict::Desktop: break;
      }
    }
  }
  return out;
}

TEST(AltChords, TheDesktopTakesItsChordsAndAltAloneArrivesOnItsRelease) {
  struct Case {
    const char* what;
    std::vector<std::string> steps;
    std::string expected;
  } cases[] = {
      {"plain keys pass", {"x", "enter", "tab"}, "[x][enter][tab]"},
      {"Alt alone, on its release", {"alt", "Alt"}, "[18]"},
      {"Alt's own auto-repeat is still Alt alone", {"alt", "alt", "alt", "Alt"}, "[18]"},
      {"Alt+Enter switches, no key", {"alt", "enter", "Alt"}, "<switch>"},
      {"twice in one hold", {"alt", "enter", "enter", "Alt"}, "<switch><switch>"},
      {"a held Enter switches once", {"alt", "enter", "enter*", "enter*", "Alt"}, "<switch>"},
      {"Alt repeating after a chord stays a chord", {"alt", "enter", "alt", "Alt"}, "<switch>"},
      {"Alt+Tab: the desktop takes the keyboard", {"alt", "focus", "Alt"}, ""},
      {"other chords reach nobody", {"alt", "x", "Alt"}, ""},
      {"keys after the chord are the program's again", {"alt", "x", "Alt", "x"}, "[x]"},
      {"Alt alone after a switch away", {"alt", "focus", "Alt", "alt", "Alt"}, "[18]"},
  };
  for (const Case& c : cases) EXPECT_EQ(Play(c.steps), c.expected) << c.what;
}

TEST(AltChords, AltHeldSinceBeforeTheWindowHadTheKeyboardStillMakesAChord) {
  // The window got the keyboard with Alt already down: only the held modifier tells.
  AltChords chords;
  EXPECT_EQ(chords.Pressed(false, true, true, false), AltChords::Verdict::SwitchMode);
  EXPECT_FALSE(chords.AltReleasedAlone());
}

}  // namespace
