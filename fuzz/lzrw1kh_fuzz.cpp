// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Any block decodes or is refused cleanly; any block up to the layout's size comes back
// unchanged from compression.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>

#include "shared/lzrw1kh.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  try {
    dorq::lzrw1kh::Decompress(bytes);
  } catch (const std::runtime_error&) {
  }
  auto block = bytes.first(std::min(size, dorq::lzrw1kh::kMaxBlock));
  auto back = dorq::lzrw1kh::Decompress(dorq::lzrw1kh::Compress(block));
  if (!std::equal(back.begin(), back.end(), block.begin(), block.end())) std::abort();
  return 0;
}
