// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// libopenmpt plays whatever it can of a cut-off module; the players refuse one instead, the
// way a player that reads the whole declared file does. This walks the declared layout of
// MOD and XM files and tells when the file ends before it.
#pragma once

#include <cstdint>
#include <span>

namespace dorq {

// True when bytes hold a MOD or XM whose headers declare more than the file holds. Other
// formats, and files these checks do not recognise, are left to the module library.
bool IsTruncatedModule(std::span<const std::uint8_t> bytes);

}  // namespace dorq
