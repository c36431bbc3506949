// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/sdl/sdl_keys.h"

namespace platform {

namespace {

// Punctuation that a layout puts on a letter's place (AZERTY's comma on M, Dvorak's marks)
// keeps the code the old platform gave that mark.
std::optional<VirtualKey> PunctuationKey(SDL_Keycode keycode) {
  switch (keycode) {
    case SDLK_SEMICOLON: return 186;
    case SDLK_EQUALS: return vk::Plus;
    case SDLK_COMMA: return 188;
    case SDLK_MINUS: return vk::Minus;
    case SDLK_PERIOD: return 190;
    case SDLK_SLASH: return 191;
    case SDLK_BACKQUOTE: return 192;
    case SDLK_LEFTBRACKET: return 219;
    case SDLK_BACKSLASH: return 220;
    case SDLK_RIGHTBRACKET: return 221;
    case SDLK_QUOTE: return 222;
    default: return std::nullopt;
  }
}

// The keypad's digits and point without Num Lock are the keys printed under them.
VirtualKey KeypadWithoutNumLock(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_1: return 35;  // End
    case SDL_SCANCODE_KP_2: return vk::Down;
    case SDL_SCANCODE_KP_3: return 34;  // Page Down
    case SDL_SCANCODE_KP_4: return 37;  // Left
    case SDL_SCANCODE_KP_5: return 12;  // Clear
    case SDL_SCANCODE_KP_6: return 39;  // Right
    case SDL_SCANCODE_KP_7: return 36;  // Home
    case SDL_SCANCODE_KP_8: return vk::Up;
    case SDL_SCANCODE_KP_9: return 33;  // Page Up
    case SDL_SCANCODE_KP_0: return 45;  // Insert
    default: return 46;                 // the point: Delete
  }
}

}  // namespace

std::optional<VirtualKey> VirtualKeyFor(SDL_Scancode scancode, SDL_Keycode keycode) {
  return VirtualKeyFor(scancode, keycode, (SDL_GetModState() & KMOD_NUM) != 0);
}

std::optional<VirtualKey> VirtualKeyFor(SDL_Scancode scancode, SDL_Keycode keycode, bool numLock) {
  // Letters follow the keyboard layout, as virtual keys do; the rest are physical keys.
  if (keycode >= SDLK_a && keycode <= SDLK_z) return static_cast<VirtualKey>('A' + (keycode - SDLK_a));
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    if (auto mark = PunctuationKey(keycode)) return mark;
    // A letter key of another script keeps its place's letter, as on the old platform.
    return static_cast<VirtualKey>('A' + (scancode - SDL_SCANCODE_A));
  }
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return static_cast<VirtualKey>('1' + (scancode - SDL_SCANCODE_1));
  if ((scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_0) || scancode == SDL_SCANCODE_KP_PERIOD) {
    if (!numLock) return KeypadWithoutNumLock(scancode);
    if (scancode == SDL_SCANCODE_KP_0) return 96;
    if (scancode == SDL_SCANCODE_KP_PERIOD) return 110;
    return static_cast<VirtualKey>(97 + (scancode - SDL_SCANCODE_KP_1));
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
    return static_cast<VirtualKey>(112 + (scancode - SDL_SCANCODE_F1));
  if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24)
    return static_cast<VirtualKey>(124 + (scancode - SDL_SCANCODE_F13));
  switch (scancode) {
    case SDL_SCANCODE_0: return 48;
    case SDL_SCANCODE_BACKSPACE: return 8;
    case SDL_SCANCODE_TAB: return 9;
    case SDL_SCANCODE_CLEAR: return 12;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return vk::Enter;
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return 16;
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return 17;
    case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: return 18;
    case SDL_SCANCODE_PAUSE: return 19;
    case SDL_SCANCODE_CAPSLOCK: return 20;
    case SDL_SCANCODE_ESCAPE: return vk::Escape;
    case SDL_SCANCODE_SPACE: return vk::Space;
    case SDL_SCANCODE_PAGEUP: return 33;
    case SDL_SCANCODE_PAGEDOWN: return 34;
    case SDL_SCANCODE_END: return 35;
    case SDL_SCANCODE_HOME: return 36;
    case SDL_SCANCODE_LEFT: return 37;
    case SDL_SCANCODE_UP: return vk::Up;
    case SDL_SCANCODE_RIGHT: return 39;
    case SDL_SCANCODE_DOWN: return vk::Down;
    case SDL_SCANCODE_SELECT: return 41;
    case SDL_SCANCODE_EXECUTE: return 43;
    case SDL_SCANCODE_INSERT: return 45;
    case SDL_SCANCODE_DELETE: return 46;
    case SDL_SCANCODE_HELP: return 47;
    case SDL_SCANCODE_LGUI: return 91;
    case SDL_SCANCODE_RGUI: return 92;
    case SDL_SCANCODE_APPLICATION: case SDL_SCANCODE_MENU: return 93;
    case SDL_SCANCODE_SLEEP: return 95;
    case SDL_SCANCODE_KP_MULTIPLY: return 106;
    case SDL_SCANCODE_KP_PLUS: return vk::KeypadPlus;
    case SDL_SCANCODE_KP_MINUS: return vk::KeypadMinus;
    case SDL_SCANCODE_KP_DIVIDE: return 111;
    case SDL_SCANCODE_NUMLOCKCLEAR: return 144;
    case SDL_SCANCODE_SCROLLLOCK: return 145;
    case SDL_SCANCODE_SEMICOLON: return 186;
    case SDL_SCANCODE_EQUALS: return vk::Plus;
    case SDL_SCANCODE_COMMA: return 188;
    case SDL_SCANCODE_MINUS: return vk::Minus;
    case SDL_SCANCODE_PERIOD: return 190;
    case SDL_SCANCODE_SLASH: return 191;
    case SDL_SCANCODE_GRAVE: return 192;
    case SDL_SCANCODE_LEFTBRACKET: return 219;
    case SDL_SCANCODE_BACKSLASH: case SDL_SCANCODE_NONUSHASH: return 220;
    case SDL_SCANCODE_RIGHTBRACKET: return 221;
    case SDL_SCANCODE_APOSTROPHE: return 222;
    case SDL_SCANCODE_NONUSBACKSLASH: return 226;  // the <> key of European keyboards
    // Print Screen sent no key-down on the old platform; keys it had no code for send none.
    default: return std::nullopt;
  }
}

}  // namespace platform
