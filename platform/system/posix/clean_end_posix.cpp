// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include <pthread.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <initializer_list>
#include <new>

#include "platform/clean_end.h"

namespace platform::clean_end {

namespace {

// What the program and the processes it forks share while a ForkedChildrenEnd lives. Each
// side stores before it loads, so either the program sees the child and kills it, or the
// child sees that the end was asked for and goes by itself.
struct ForkWatch {
  std::atomic<pid_t> child;
  std::atomic<bool> ending;
};
static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

ForkWatch* g_watch = nullptr;  // mapped shared once, at the first ForkedChildrenEnd
std::atomic<bool> g_watching{false};
pid_t g_program = 0;  // the program, as against the processes it forks
pid_t g_forker = 0;   // the process forking now, kept for its child

void BeforeFork() {
  if (g_watching) g_forker = getpid();
}

void InForkedChild() {
  if (!g_watching) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // A parent that died before the line above has not killed this child: it goes itself.
  if (getppid() != g_forker) _exit(1);
  if (g_forker != g_program) return;  // a grandchild dies with its parent
  g_watch->child = getpid();
  if (g_watch->ending) _exit(1);
}

extern "C" void OnSignal(int signalNumber) {
  if (g_watching && getpid() != g_program) _exit(128 + signalNumber);  // a forked child: no end of its own
  Request(signalNumber);
  if (g_watching) {
    g_watch->ending = true;
    if (const pid_t child = g_watch->child; child > 0) kill(child, SIGKILL);
  }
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

ForkedChildrenEnd::ForkedChildrenEnd() {
  static const bool ready = [] {
    void* shared = mmap(nullptr, sizeof(ForkWatch), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) return false;
    g_watch = new (shared) ForkWatch{};
    return pthread_atfork(BeforeFork, nullptr, InForkedChild) == 0;
  }();
  if (!ready) return;
  g_program = getpid();
  g_watch->child = 0;
  g_watch->ending = Requested();
  g_watching = true;
}

ForkedChildrenEnd::~ForkedChildrenEnd() {
  g_watching = false;
  if (g_watch != nullptr) g_watch->child = 0;
}

}  // namespace platform::clean_end
