// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/web/web_keys.h"

#include <array>
#include <utility>

namespace platform {

namespace {

// Punctuation that a layout puts on a letter's place (AZERTY's comma on M, Dvorak's marks)
// keeps the code the old platform gave that mark.
std::optional<VirtualKey> PunctuationKey(std::string_view key) {
  constexpr std::array<std::pair<std::string_view, VirtualKey>, 11> marks{{
      {";", 186}, {"=", vk::Plus}, {",", 188}, {"-", vk::Minus}, {".", 190}, {"/", 191},
      {"`", 192}, {"[", 219}, {"\\", 220}, {"]", 221}, {"'", 222}}};
  for (const auto& [mark, code] : marks)
    if (key == mark) return code;
  return std::nullopt;
}

// The keypad's digits (0..9) and point (10) without Num Lock are the keys printed under them.
VirtualKey KeypadWithoutNumLock(int digit) {
  constexpr std::array<VirtualKey, 11> under{45 /* Insert */, 35 /* End */, vk::Down, 34 /* Page Down */,
                                             37 /* Left */,   12 /* Clear */, 39 /* Right */, 36 /* Home */,
                                             vk::Up,          33 /* Page Up */, 46 /* Delete */};
  return under[digit];
}

// The number a code ends with after its prefix ("F12" -> 12, "Numpad8" -> 8).
std::optional<int> NumberAfter(std::string_view code, std::string_view prefix) {
  if (code.size() <= prefix.size() || code.size() > prefix.size() + 2 || code.substr(0, prefix.size()) != prefix)
    return std::nullopt;
  int n = 0;
  for (char c : code.substr(prefix.size())) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

constexpr std::array<std::pair<std::string_view, VirtualKey>, 52> kNamedKeys{{
    {"Backspace", 8},       {"Tab", 9},           {"NumpadClear", 12},   {"Enter", vk::Enter},
    {"NumpadEnter", vk::Enter}, {"ShiftLeft", 16}, {"ShiftRight", 16},   {"ControlLeft", 17},
    {"ControlRight", 17},   {"AltLeft", 18},      {"AltRight", 18},      {"Pause", 19},
    {"CapsLock", 20},       {"Escape", vk::Escape}, {"Space", vk::Space}, {"PageUp", 33},
    {"PageDown", 34},       {"End", 35},          {"Home", 36},          {"ArrowLeft", 37},
    {"ArrowUp", vk::Up},    {"ArrowRight", 39},   {"ArrowDown", vk::Down}, {"Select", 41},
    {"Insert", 45},         {"Delete", 46},       {"Help", 47},          {"MetaLeft", 91},
    {"OSLeft", 91},         {"MetaRight", 92},    {"OSRight", 92},       {"ContextMenu", 93},
    {"Sleep", 95},          {"NumpadMultiply", 106}, {"NumpadAdd", vk::KeypadPlus},
    {"NumpadSubtract", vk::KeypadMinus}, {"NumpadDivide", 111}, {"NumLock", 144},
    {"ScrollLock", 145},    {"Semicolon", 186},   {"Equal", vk::Plus},   {"Comma", 188},
    {"Minus", vk::Minus},   {"Period", 190},      {"Slash", 191},        {"Backquote", 192},
    {"BracketLeft", 219},   {"Backslash", 220},   {"IntlHash", 220},     {"BracketRight", 221},
    {"Quote", 222},         {"IntlBackslash", 226}}};

}  // namespace

std::optional<VirtualKey> VirtualKeyForWebKey(std::string_view code, std::string_view key, bool numLock) {
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') return static_cast<VirtualKey>('A' + (key[0] - 'a'));
  if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') return static_cast<VirtualKey>(key[0]);
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    if (auto mark = PunctuationKey(key)) return mark;
    // A letter key of another script keeps its place's letter, as on the old platform.
    return static_cast<VirtualKey>(code[3]);
  }
  if (auto d = NumberAfter(code, "Digit"); d && *d <= 9) return static_cast<VirtualKey>('0' + *d);
  if (auto d = NumberAfter(code, "Numpad"); d && *d <= 9)
    return numLock ? static_cast<VirtualKey>(96 + *d) : KeypadWithoutNumLock(*d);
  if (code == "NumpadDecimal") return numLock ? VirtualKey{110} : KeypadWithoutNumLock(10);
  if (auto f = NumberAfter(code, "F"); f && *f >= 1 && *f <= 24)
    return static_cast<VirtualKey>(111 + *f);  // F1 112 .. F24 135
  for (const auto& [name, vk] : kNamedKeys)
    if (code == name) return vk;
  // Print Screen sent no key-down on the old platform; keys it had no code for send none.
  return std::nullopt;
}

}  // namespace platform
