#include "platform/spawn.h"

#include <signal.h>
#include <spawn.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/trace.h"

extern char** environ;

namespace platform {

namespace {

// Why the program could not start; the empty string when it did.
std::string Spawn(const std::string& path) {
  if (path.empty()) return "the carried file is gone";
  // Children are never waited for: with SIGCHLD ignored the system reaps them. The child
  // gets the default dispositions back, so its own handling of signals is its own.
  static const bool reaping = [] {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    return sigaction(SIGCHLD, &ignore, nullptr) == 0;
  }();
  (void)reaping;

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  for (int s : {SIGCHLD, SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&defaults, s);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  pid_t pid;
  int error = posix_spawn(&pid, path.c_str(), nullptr, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  return error == 0 ? std::string() : std::string(std::strerror(error));
}

}  // namespace

bool StartProgram(const std::string& path) {
  const std::string failure = Spawn(path);
  if (failure.empty()) {
    Trace("spawn " + TraceEscaped(path));
    return true;
  }
  Trace("spawn " + TraceEscaped(path) + " failed: " + TraceEscaped(failure));
  std::fprintf(stderr, "%s: cannot start %s: %s\n", program_invocation_short_name,
               path.empty() ? "the carried program" : path.c_str(), failure.c_str());
  return false;
}

}  // namespace platform
