// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// A small valid four-channel module made in memory, for tests that need one to play.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dorq::testing {

// "M.K." module: one looped square-wave sample, `patterns` patterns played in order, a note
// every 8 rows on channel 1.
std::vector<std::uint8_t> TinyMod(int patterns = 2);

// Writes bytes to path; throws on failure.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace dorq::testing
