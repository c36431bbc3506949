// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The credits that climb the left half of the show: eight rows that move up together, each
// showing a 14-character window of its own row text and taking its next line when it
// re-enters below the screen.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "intro/show_state.h"

namespace intro {

using RowTexts = std::array<std::string, kRows>;

// The row texts as carried: one line per row.
RowTexts ParseRowTexts(std::span<const std::uint8_t> bytes);

// Moves the rows by ScrollStep, re-enters rows that left the top and restarts the text
// after row 0's sixth re-entry.
void AdvanceRows(ShowState& state);

// The picture-list item that draws character c in row `row`, or -1 for nothing.
int CreditGlyph(char c, int row);

// Code 64 in rows 3 to 6 starts the show's single pause.
bool IsPauseMarker(char c, int row);

constexpr int ColumnX(int column) { return 10 + 21 * column; }

}  // namespace intro
