/*
 * Turns an SDL key into a Windows virtual-key code, or into nothing when it has no code here. The
 * layout's letter is tried first, then the runs of scancodes whose codes also run in step, then a
 * table of single keys. No state is kept or read, Num Lock included, so the keypad's digits give
 * digit codes whatever its setting.
 */
#include "platform/sdl_keys.h"

namespace platform {

std::optional<VirtualKey> VirtualKeyFor(SDL_Scancode scancode, SDL_Keycode keycode) {
  // Letters follow the keyboard layout, as virtual keys do; the rest are physical keys.
  if (keycode >= SDLK_a && keycode <= SDLK_z) return static_cast<VirtualKey>('A' + (keycode - SDLK_a));
  // SDL's scancodes put 0 after 9, while the character '0' comes before '1', so 0 has its own case
  // below.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return static_cast<VirtualKey>('1' + (scancode - SDL_SCANCODE_1));
  // Keypad 5 gives 97 + 4 = 101. Keypad 0 follows 9 in SDL but has the code below 1's, 96, hence
  // its own case.
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
    return static_cast<VirtualKey>(97 + (scancode - SDL_SCANCODE_KP_1));
  // F12 gives 112 + 11 = 123.
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
    return static_cast<VirtualKey>(112 + (scancode - SDL_SCANCODE_F1));
  switch (scancode) {
    case SDL_SCANCODE_0: return 48;
    case SDL_SCANCODE_KP_0: return 96;
    case SDL_SCANCODE_BACKSPACE: return 8;
    case SDL_SCANCODE_TAB: return 9;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return vk::Enter;
    // Left and right modifiers share one code, so a caller cannot tell the sides apart.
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
    case SDL_SCANCODE_INSERT: return 45;
    case SDL_SCANCODE_DELETE: return 46;
    case SDL_SCANCODE_KP_MULTIPLY: return 106;
    case SDL_SCANCODE_KP_PLUS: return vk::KeypadPlus;
    case SDL_SCANCODE_KP_MINUS: return vk::KeypadMinus;
    case SDL_SCANCODE_KP_PERIOD: return 110;
    case SDL_SCANCODE_KP_DIVIDE: return 111;
    // Marks go by place, not by what is printed there, but a layout's letter on such a place has
    // already returned above.
    case SDL_SCANCODE_SEMICOLON: return 186;
    case SDL_SCANCODE_EQUALS: return vk::Plus;
    case SDL_SCANCODE_COMMA: return 188;
    case SDL_SCANCODE_MINUS: return vk::Minus;
    case SDL_SCANCODE_PERIOD: return 190;
    case SDL_SCANCODE_SLASH: return 191;
    case SDL_SCANCODE_GRAVE: return 192;
    case SDL_SCANCODE_LEFTBRACKET: return 219;
    case SDL_SCANCODE_BACKSLASH: return 220;
    case SDL_SCANCODE_RIGHTBRACKET: return 221;
    case SDL_SCANCODE_APOSTROPHE: return 222;
    default: return std::nullopt;
  }
}

}  // namespace platform
