// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Starting another program without waiting for it.
#pragma once

#include <optional>
#include <string>

namespace platform {

// Starts the program file at path with no arguments, this program's environment and working
// folder, in a session of its own so that it outlives this program and its terminal. It is
// never waited for, and leaves no zombie when it ends. Traced as "spawn PATH", or "spawn PATH
// failed: REASON" with the same said on standard error. Returns why it did not start, or
// nothing when it started.
std::optional<std::string> StartProgram(const std::string& path);

namespace detail {
// The system's own start of a program file, detached; why it failed, or the empty string.
std::string StartDetached(const std::string& path);
}  // namespace detail

}  // namespace platform
