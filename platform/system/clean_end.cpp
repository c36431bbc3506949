// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/clean_end.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/system.h"
#include "platform/trace.h"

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

std::function<void(int)>& LastWords() {
  static std::function<void(int)> words;
  return words;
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
  for (const std::string& path : Tracked())
    if (sys::RemoveFile(path)) Trace("carry delete " + TraceEscaped(path));
  Tracked().clear();
}

void SetLastWords(std::function<void(int exitCode)> words) { LastWords() = std::move(words); }

void EndAtOnce(int signalNumber) {
  // A write to a connection whose far end is gone raises SIGPIPE just before the loss is
  // seen: that pipe was the lost one, so the loss names the end.
  int pipe = sys::kReaderLeftSignal;
  g_signal.compare_exchange_strong(pipe, signalNumber);
  Request(signalNumber);
  DeleteTrackedFiles();
  if (auto& words = LastWords()) words(ExitCode());
  std::fflush(nullptr);
  std::_Exit(ExitCode());
}

}  // namespace platform::clean_end
