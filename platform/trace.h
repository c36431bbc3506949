// The trace: one line per event, time first in whole virtual milliseconds.
#pragma once

#include <string>
#include <string_view>

namespace platform {

bool TraceEnabled();
// Writes "TIME text" when a trace is being written.
void Trace(std::string_view text);

}  // namespace platform
