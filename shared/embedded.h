// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Data embedded into a program at build time (see cmake/Embed.cmake).
#pragma once

#include <cstdint>
#include <span>

// Declares the bytes symbol[] .. symbol_end[] made by dorq_carry or dorq_embed.
#define DORQ_EMBEDDED(symbol) extern "C" const std::uint8_t symbol[], symbol##_end[]

namespace dorq {

inline std::span<const std::uint8_t> EmbeddedBytes(const std::uint8_t* begin, const std::uint8_t* end) {
  return {begin, static_cast<std::size_t>(end - begin)};
}

}  // namespace dorq

#define DORQ_BYTES(symbol) ::dorq::EmbeddedBytes(symbol, symbol##_end)
