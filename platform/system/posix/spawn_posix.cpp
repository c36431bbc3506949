// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Starting a program with posix_spawn, in a session of its own and never waited for.
#include <signal.h>
#include <spawn.h>

#include <cstring>

#include "platform/spawn.h"

extern char** environ;

namespace platform::detail {

std::string StartDetached(const std::string& path) {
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

}  // namespace platform::detail
