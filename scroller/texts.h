// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The three scroll texts, chained by their last characters: "#" leads to text 2, "~" to
// text 3, "@" back to text 1.
#pragma once

#include <cstdint>
#include <string_view>

namespace scroller {

// Text 1, 2 or 3.
std::string_view ScrollText(std::int32_t number);

}  // namespace scroller
