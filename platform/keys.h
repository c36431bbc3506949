// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Keys as the programs know them: Windows virtual-key codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

using VirtualKey = std::uint16_t;

namespace vk {
constexpr VirtualKey Enter = 13;
constexpr VirtualKey Escape = 27;
constexpr VirtualKey Space = 32;
constexpr VirtualKey Up = 38;
constexpr VirtualKey Down = 40;
constexpr VirtualKey M = 77;
constexpr VirtualKey KeypadPlus = 107;
constexpr VirtualKey KeypadMinus = 109;
constexpr VirtualKey Plus = 187;   // main keyboard
constexpr VirtualKey Minus = 189;  // main keyboard
}  // namespace vk

// A key name of the --keys option (space esc enter up down m kp_plus kp_minus plus minus,
// a..z, 0..9) or a decimal code.
std::optional<VirtualKey> ParseKeyName(std::string_view name);

}  // namespace platform
