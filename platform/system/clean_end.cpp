#include "platform/clean_end.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/system.h"

namespace platform::clean_end {

namespace {

// The first request wins. Lock-free, so a signal handler or the console's handler thread
// may store into it.
std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);

std::vector<std::string>& Tracked() {
  static std::vector<std::string> paths;
  return paths;
}

}  // namespace

bool Requested() { return g_signal != 0; }

int ExitCode() { return 128 + g_signal; }

void Request(int signalNumber) {
  int none = 0;
  g_signal.compare_exchange_strong(none, signalNumber);
}

void Track(const std::string& path) { Tracked().push_back(path); }

bool Untrack(const std::string& path) {
  auto& paths = Tracked();
  auto it = std::find(paths.begin(), paths.end(), path);
  if (it == paths.end()) return false;
  paths.erase(it);
  return true;
}

void DeleteTrackedFiles() {
  for (const std::string& path : Tracked()) sys::RemoveFile(path);
  Tracked().clear();
}

}  // namespace platform::clean_end
