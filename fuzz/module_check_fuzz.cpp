// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The truncation check walks whatever layout a file declares: it must end quickly and never
// read outside the bytes.
#include <cstddef>
#include <cstdint>

#include "shared/module_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dorq::IsTruncatedModule({data, size});
  return 0;
}
