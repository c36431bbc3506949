// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// LZRW1/KH block compression, for carried files stored compressed.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace dorq::lzrw1kh {

// Largest block the compressed layout holds before compression.
constexpr std::size_t kMaxBlock = 32783;

std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> block);
// Throws std::runtime_error for a block that does not decode.
std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> block);

}  // namespace dorq::lzrw1kh
