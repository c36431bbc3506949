// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/spawn.h"

#include <cstdio>

#include "platform/system.h"
#include "platform/trace.h"

namespace platform {

std::optional<std::string> StartProgram(const std::string& path) {
  // An empty name would have Windows' shell open whatever it takes the current folder to be.
  const std::string failure = path.empty() ? "the carried file is gone" : detail::StartDetached(path);
  if (failure.empty()) {
    Trace("spawn " + TraceEscaped(path));
    return std::nullopt;
  }
  Trace("spawn " + TraceEscaped(path) + " failed: " + TraceEscaped(failure));
  std::fprintf(stderr, "%s: cannot start %s: %s\n", sys::ProgramName().c_str(),
               path.empty() ? "the carried program" : path.c_str(), failure.c_str());
  return failure;
}

}  // namespace platform
