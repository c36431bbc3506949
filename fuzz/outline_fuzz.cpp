// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// A stored window outline gives its rectangles or a clean error, never a read past its end.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "launcher/outline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    launcher::ReadOutline({data, size});
  } catch (const std::runtime_error&) {
  }
  return 0;
}
