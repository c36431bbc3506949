// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "scroller/texts.h"

#include "shared/embedded.h"

// Stands outside the namespace, so that DORQ_BYTES finds the symbols by their plain names.
DORQ_EMBEDDED(scroller_text1);
DORQ_EMBEDDED(scroller_text2);
DORQ_EMBEDDED(scroller_text3);

namespace scroller {

namespace {

// A view of the embedded bytes, not a copy; its length comes from the end symbol, not from a
// terminator.
std::string_view AsText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

// Numbers other than 2 and 3 give text 1.
std::string_view ScrollText(std::int32_t number) {
  switch (number) {
    case 2: return AsText(DORQ_BYTES(scroller_text2));
    case 3: return AsText(DORQ_BYTES(scroller_text3));
    default: return AsText(DORQ_BYTES(scroller_text1));
  }
}

}  // namespace scroller
