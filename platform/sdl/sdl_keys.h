// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Physical keys of SDL to Windows virtual-key codes.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/keys.h"

namespace platform {

// With the keyboard's own Num Lock state.
std::optional<VirtualKey> VirtualKeyFor(SDL_Scancode scancode, SDL_Keycode keycode);
// The keypad's digits and point give digits with Num Lock on, the keys printed under them
// (arrows, Home, End ...) with it off.
std::optional<VirtualKey> VirtualKeyFor(SDL_Scancode scancode, SDL_Keycode keycode, bool numLock);

}  // namespace platform
