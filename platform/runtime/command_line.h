// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// One way into every program: its command line read the same way, with one help, one set of
// messages and one set of exit codes, whether it is a full-screen show or a desktop window.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/options.h"

namespace platform {

enum class ProgramKind {
  FullScreen,  // every platform option, from DORQ_OPTIONS and then the command line
  Desktop,     // a window of the desktop: the display options and --trace, command line only
};

inline constexpr int kExitFailed = 1;
inline constexpr int kExitBadOption = 2;

struct CommandLine {
  Options options;
  std::vector<std::string> args;  // the program's own arguments
  // A desktop program's display options as given, for the programs it starts.
  std::vector<std::string> handedOn;
};

// Reads the options of a run. Returns the exit code when the program ends at once: 0 once
// --help (-h) or --version is answered, 2 for a bad option (said on standard error, with a
// line that points to --help).
std::optional<int> ReadCommandLine(int argc, char** argv, ProgramKind kind, CommandLine& line);

// "PROGRAM: TEXT" on standard error.
void SayError(std::string_view text);

}  // namespace platform
