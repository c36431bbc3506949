// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Pictures carried deflated, inflated once as the program starts (the web edition's).
#include <zlib.h>

#include <cstdio>
#include <cstdlib>

#include "platform/picture_list.h"

namespace platform {

void UnpackPictures(std::span<const std::uint8_t> packed, std::span<std::uint8_t> out) {
  uLongf size = out.size();
  // The data is the program's own: a failure is a broken build, found before main.
  if (uncompress(out.data(), &size, packed.data(), packed.size()) != Z_OK || size != out.size()) {
    std::fputs("the program's pictures are damaged\n", stderr);
    std::abort();
  }
}

}  // namespace platform
