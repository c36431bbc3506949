// Sleeping to a moment of the monotonic clock.
#pragma once

#include <chrono>

namespace platform {

// Returns once the steady clock has reached deadline: one absolute-deadline sleep, no
// spinning, and no drift from the time spent before the call.
void SleepUntil(std::chrono::steady_clock::time_point deadline);

}  // namespace platform
