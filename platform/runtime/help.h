// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// --help and --version, answered before anything starts.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/command_line.h"

namespace platform {

// When args ask for --help (-h) or --version, prints the answer for the named program of that
// kind to out and returns true; the program then ends with exit code 0.
bool AnswerHelpOrVersion(const std::vector<std::string>& args, std::string_view program, ProgramKind kind,
                         std::FILE* out);
// "PROGRAM (ZiRKoLa DoRQ Issue #1) VERSION".
void PrintVersion(std::string_view program, std::FILE* out);

}  // namespace platform
