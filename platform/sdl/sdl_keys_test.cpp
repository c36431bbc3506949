// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Physical keys to the old platform's key codes: every key it had a code for gives that code.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_keys.h"

namespace {

// Scancode and keycode are separate fields because a layout can make them disagree, as the AZERTY
// rows do. An expected std::nullopt means that the key must give no code at all.
struct KeyCase {
  const char* name;
  SDL_Scancode scancode;
  SDL_Keycode keycode;
  bool numLock;
  std::optional<platform::VirtualKey> expected;
};

// F13 and F24 are the two ends of one range: 124 + 0 and 124 + 11 = 135. The Cyrillic row has a
// keycode that is neither a to z nor a known mark, so M's place decides: 'A' + 12 = 77.
TEST(SdlKeys, EveryKeyTheOldPlatformCodedGivesItsCode) {
  const KeyCase cases[] = {
      {"Num Lock", SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, true, 144},
      {"Scroll Lock", SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, false, 145},
      {"left Windows", SDL_SCANCODE_LGUI, SDLK_LGUI, false, 91},
      {"right Windows", SDL_SCANCODE_RGUI, SDLK_RGUI, false, 92},
      {"Menu", SDL_SCANCODE_APPLICATION, SDLK_APPLICATION, false, 93},
      {"<> of European keyboards", SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS, false, 226},
      {"F13", SDL_SCANCODE_F13, SDLK_F13, false, 124},
      {"F24", SDL_SCANCODE_F24, SDLK_F24, false, 135},
      {"F12", SDL_SCANCODE_F12, SDLK_F12, false, 123},
      {"Print Screen sends no key-down", SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, false, std::nullopt},
      {"keypad plus", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, false, 107},
      {"main plus", SDL_SCANCODE_EQUALS, SDLK_EQUALS, false, 187},
      // AZERTY: the comma on the M key's place, M on the semicolon's, A on Q's.
      {"AZERTY comma", SDL_SCANCODE_M, SDLK_COMMA, false, 188},
      {"AZERTY M", SDL_SCANCODE_SEMICOLON, SDLK_m, false, 77},
      {"AZERTY A", SDL_SCANCODE_Q, SDLK_a, false, 65},
      {"a Cyrillic letter on M's place", SDL_SCANCODE_M, 0x44C, false, 77},
  };
  // The state is passed in, so the result does not hang on the real keyboard's Num Lock. The name
  // tells which row failed, and the loop goes on to the rest.
  for (const KeyCase& c : cases) EXPECT_EQ(platform::VirtualKeyFor(c.scancode, c.keycode, c.numLock), c.expected) << c.name;
}

// Each key is looked up twice. Keypad 8 gives 97 + 7 = 104 with Num Lock on and 38, the up arrow,
// with it off.
TEST(SdlKeys, KeypadDigitsFollowNumLock) {
  struct Pair {
    SDL_Scancode scancode;
    SDL_Keycode keycode;
    platform::VirtualKey on, off;
  } pairs[] = {
      {SDL_SCANCODE_KP_8, SDLK_KP_8, 104, 38},     {SDL_SCANCODE_KP_2, SDLK_KP_2, 98, 40},
      {SDL_SCANCODE_KP_4, SDLK_KP_4, 100, 37},     {SDL_SCANCODE_KP_6, SDLK_KP_6, 102, 39},
      {SDL_SCANCODE_KP_5, SDLK_KP_5, 101, 12},     {SDL_SCANCODE_KP_7, SDLK_KP_7, 103, 36},
      {SDL_SCANCODE_KP_1, SDLK_KP_1, 97, 35},      {SDL_SCANCODE_KP_9, SDLK_KP_9, 105, 33},
      {SDL_SCANCODE_KP_3, SDLK_KP_3, 99, 34},      {SDL_SCANCODE_KP_0, SDLK_KP_0, 96, 45},
      {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 110, 46},
  };
  for (const Pair& p : pairs) {
    // An empty optional equals no plain code, so a key without a result fails here too.
    EXPECT_EQ(platform::VirtualKeyFor(p.scancode, p.keycode, true), p.on) << SDL_GetScancodeName(p.scancode);
    EXPECT_EQ(platform::VirtualKeyFor(p.scancode, p.keycode, false), p.off) << SDL_GetScancodeName(p.scancode);
  }
}

}  // namespace
