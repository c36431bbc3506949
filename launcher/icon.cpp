// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "launcher/icon.h"

#include "launcher/embedded.h"

namespace launcher {

std::array<platform::RgbImage, 2> Icons() {
  return {platform::DecodePng(DORQ_BYTES(launcher_icon)), platform::DecodePng(DORQ_BYTES(launcher_icon48))};
}

}  // namespace launcher
