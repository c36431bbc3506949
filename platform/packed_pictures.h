// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Pictures carried deflated, as the web edition carries them (a seventh of their size): the
// table made at build time names its data before it is there, and the first picture list made
// from the table inflates it, so that a module of several programs inflates only the pictures
// of the one that runs.
#pragma once

#include <cstdint>
#include <span>

#include "platform/picture_list.h"

namespace platform {

// Inflates packed into out, which is exactly the pictures' size.
void UnpackPictures(std::span<const std::uint8_t> packed, std::span<std::uint8_t> out);

// Notes that table's data is still deflated: unpack fills it, when a list is first made of it.
// Returns true, so that a table's file can call it as it starts.
bool DeferUnpacking(const PictureSource* table, void (*unpack)());

// Runs the unpacking noted for table, once; nothing for a table that was never packed.
void UnpackDeferred(const PictureSource* table);

}  // namespace platform
