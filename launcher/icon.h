// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The launcher's icon, the console with its gold D, in the two sizes the desktop asks for:
// 32 x 32 and 48 x 48 (made from the first as the program is built).
#pragma once

#include <array>

#include "platform/png.h"

namespace launcher {

std::array<platform::RgbImage, 2> Icons();

}  // namespace launcher
