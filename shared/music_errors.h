// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// How the players report a failed music call: one box with the library's own message.
#pragma once

#include <string>

#include "platform/application.h"

namespace dorq {

// MIDASgetErrorMessage(MIDASgetLastError()).
std::string LastMusicErrorText();

// "MIDAS error" box with the library's message, then the library is closed.
void ReportMidasError(platform::Application& app);
// The same, then the program ends at once with exit code 0.
[[noreturn]] void MidasErrorExit(platform::Application& app);
// "Module loading error" box with the library's message.
void ReportModuleLoadingError(platform::Application& app);

// A module path as the players pass it: at most 255 characters, longer ones cut.
std::string ModulePath(const std::string& path);

// The rule for a module named on the command line: an existing file whose last three
// characters, lower-cased, are "xms", "mod" or "s3m".
bool IsCommandLineModule(const std::string& argument);

}  // namespace dorq
