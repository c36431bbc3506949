#include "platform/pacing.h"

#include <cerrno>
#include <ctime>
#include <thread>

namespace platform {

void SleepUntil(std::chrono::steady_clock::time_point deadline) {
#ifdef _WIN32
  // SDL asks Windows for its 1 ms timer resolution while it runs.
  std::this_thread::sleep_until(deadline);
#else
  // steady_clock is CLOCK_MONOTONIC on Linux, so its time points are that clock's readings.
  const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count();
  if (since <= 0) return;
  timespec at{static_cast<std::time_t>(since / 1000000000), static_cast<long>(since % 1000000000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
#endif
}

}  // namespace platform
