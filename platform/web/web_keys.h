// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Keys of a web page (a KeyboardEvent's code and key) to Windows virtual-key codes.
#pragma once

#include <optional>
#include <string_view>

#include "platform/keys.h"

namespace platform {

// code: the physical key ("KeyA", "Numpad8", "ArrowUp" ...); key: what the layout makes of it
// ("a", "é", ";" ...). Letters follow the layout, as virtual keys do; the rest are physical
// keys. The keypad's digits and point give digits with Num Lock on, the keys printed under them
// (arrows, Home, End ...) with it off.
std::optional<VirtualKey> VirtualKeyForWebKey(std::string_view code, std::string_view key, bool numLock);

}  // namespace platform
