// Physical keys of SDL to Windows virtual-key codes.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/keys.h"

namespace platform {

std::optional<VirtualKey> VirtualKeyFor(SDL_Scancode scancode, SDL_Keycode keycode);

}  // namespace platform
