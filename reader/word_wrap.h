// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The word wrap of a multi-line text box: each stored line becomes one or more display lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace reader {

using MeasureText = std::function<int(std::string_view)>;

// Greedy wrap of one stored line at width pixels. A line breaks after a run of spaces, which
// stays at the end of the line and is not counted against the width; a word wider than the
// box is cut where it no longer fits (at least one character a line). An empty line stays
// one empty display line. Leading spaces are kept.
std::vector<std::string> WrapLine(std::string_view line, int width, const MeasureText& measure);

// Every stored line of text (split at line feeds, carriage returns dropped; a final line
// feed ends the last line rather than opening a new one), wrapped in order.
std::vector<std::string> WrapText(std::string_view text, int width, const MeasureText& measure);

}  // namespace reader
