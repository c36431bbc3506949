#include "platform/clean_end.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <initializer_list>
#include <vector>

namespace platform::clean_end {

namespace {

// The first signal wins; a handler may only store into a lock-free atomic or sig_atomic_t.
volatile std::sig_atomic_t g_signal = 0;

std::vector<std::string>& Tracked() {
  static std::vector<std::string> paths;
  return paths;
}

extern "C" void OnSignal(int signalNumber) {
  if (g_signal == 0) g_signal = signalNumber;
}

}  // namespace

void Install() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // Restarted calls: a write to the trace or a wait goes on; the loop looks at the flag next.
  action.sa_flags = SA_RESTART;
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
    // A signal ignored by whoever started us (nohup, a background job) stays ignored.
    struct sigaction before {};
    if (sigaction(s, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(s, &action, nullptr);
  }
}

bool Requested() { return g_signal != 0; }

int ExitCode() { return 128 + g_signal; }

void Request(int signalNumber) {
  if (g_signal == 0) g_signal = signalNumber;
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
  for (const std::string& path : Tracked()) ::unlink(path.c_str());
  Tracked().clear();
}

}  // namespace platform::clean_end
