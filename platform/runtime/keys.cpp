// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/keys.h"

#include <charconv>
#include <string>

namespace platform {

// Turns a key's name or number into its virtual-key code: the named keys are tried first, then a
// single small letter, then a decimal number. The match is exact, so Esc and A give nullopt.
std::optional<VirtualKey> ParseKeyName(std::string_view name) {
  struct Named {
    std::string_view name;
    VirtualKey key;
  };
  static constexpr Named kNames[] = {
      {"space", vk::Space}, {"esc", vk::Escape},       {"enter", vk::Enter},
      {"up", vk::Up},       {"down", vk::Down},        {"kp_plus", vk::KeypadPlus},
      {"kp_minus", vk::KeypadMinus}, {"plus", vk::Plus}, {"minus", vk::Minus},
  };
  for (const Named& n : kNames)
    if (n.name == name) return n.key;
  // A letter key has the code of its capital: m gives 77.
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return static_cast<VirtualKey>(name[0] - 'a' + 'A');
  // Three digits are enough for 254, so 065 is read as 65 but 0065 is refused.
  if (name.empty() || name.size() > 3) return std::nullopt;
  unsigned value = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
  // Virtual-key codes run from 1 to 254; 0 and 255 name no key.
  if (ec != std::errc{} || end != name.data() + name.size() || value < 1 || value > 254) return std::nullopt;
  return static_cast<VirtualKey>(value);
}

}  // namespace platform
