// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// A page's keys to the old platform's key codes: the same codes the desktop gives.
#include <gtest/gtest.h>

#include "platform/web/web_keys.h"

namespace {

struct KeyCase {
  const char* code;
  const char* key;
  bool numLock;
  std::optional<platform::VirtualKey> expected;
};

TEST(WebKeys, EveryKeyTheOldPlatformCodedGivesItsCode) {
  const KeyCase cases[] = {
      {"NumLock", "NumLock", true, 144},
      {"ScrollLock", "ScrollLock", false, 145},
      {"MetaLeft", "Meta", false, 91},
      {"MetaRight", "Meta", false, 92},
      {"ContextMenu", "ContextMenu", false, 93},
      {"IntlBackslash", "<", false, 226},
      {"F1", "F1", false, 112},
      {"F12", "F12", false, 123},
      {"F13", "F13", false, 124},
      {"F24", "F24", false, 135},
      {"F25", "F25", false, std::nullopt},
      {"PrintScreen", "PrintScreen", false, std::nullopt},
      {"NumpadAdd", "+", false, 107},
      {"NumpadSubtract", "-", true, 109},
      {"Equal", "=", false, 187},
      {"Minus", "-", false, 189},
      {"Digit0", "à", false, 48},
      {"Digit1", "&", false, 49},
      {"Digit9", "ç", false, 57},
      {"Space", " ", false, 32},
      {"Escape", "Escape", false, 27},
      {"NumpadEnter", "Enter", false, 13},
      {"AltRight", "AltGraph", false, 18},
      // AZERTY: the comma on the M key's place, M on the semicolon's, A on Q's.
      {"KeyM", ",", false, 188},
      {"Semicolon", "m", false, 77},
      {"KeyQ", "a", false, 65},
      {"KeyQ", "A", false, 65},  // with Shift
      {"KeyM", "ь", false, 77},  // a Cyrillic letter keeps its place's letter
      {"Key", "", false, std::nullopt},
      {"Numpad", "", false, std::nullopt},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(platform::VirtualKeyForWebKey(c.code, c.key, c.numLock), c.expected) << c.code << " " << c.key;
}

TEST(WebKeys, KeypadDigitsFollowNumLock) {
  struct Pair {
    const char* code;
    platform::VirtualKey on, off;
  } pairs[] = {
      {"Numpad8", 104, 38}, {"Numpad2", 98, 40},  {"Numpad4", 100, 37}, {"Numpad6", 102, 39},
      {"Numpad5", 101, 12}, {"Numpad7", 103, 36}, {"Numpad1", 97, 35},  {"Numpad9", 105, 33},
      {"Numpad3", 99, 34},  {"Numpad0", 96, 45},  {"NumpadDecimal", 110, 46},
  };
  for (const Pair& p : pairs) {
    EXPECT_EQ(platform::VirtualKeyForWebKey(p.code, "", true), p.on) << p.code;
    EXPECT_EQ(platform::VirtualKeyForWebKey(p.code, "", false), p.off) << p.code;
  }
}

}  // namespace
