// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// A stored value, plain or compressed, gives its file or a clean error; nothing else.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "shared/file_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (bool compress : {false, true}) {
    try {
      dorq::UnpackStoredValue({data, size}, compress);
    } catch (const std::runtime_error&) {
    }
  }
  return 0;
}
