// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Pictures carried deflated, inflated when a list is first made of them.
#include "platform/packed_pictures.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

struct Deferred {
  const PictureSource* table;
  void (*unpack)();
};

// Filled as the program starts, by the tables' own files: made on first use, whatever their order.
std::vector<Deferred>& DeferredTables() {
  static std::vector<Deferred> tables;
  return tables;
}

}  // namespace

void UnpackPictures(std::span<const std::uint8_t> packed, std::span<std::uint8_t> out) {
  uLongf size = out.size();
  // The data is the program's own: a failure is a broken build.
  if (uncompress(out.data(), &size, packed.data(), packed.size()) != Z_OK || size != out.size()) {
    std::fputs("the program's pictures are damaged\n", stderr);
    std::abort();
  }
}

bool DeferUnpacking(const PictureSource* table, void (*unpack)()) {
  DeferredTables().push_back({table, unpack});
  return true;
}

void UnpackDeferred(const PictureSource* table) {
  auto& tables = DeferredTables();
  const auto found = std::find_if(tables.begin(), tables.end(), [table](const Deferred& d) { return d.table == table; });
  if (found == tables.end()) return;
  const auto unpack = found->unpack;
  tables.erase(found);
  unpack();
}

}  // namespace platform
