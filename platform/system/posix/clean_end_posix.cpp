#include <csignal>
#include <initializer_list>

#include "platform/clean_end.h"

namespace platform::clean_end {

namespace {
extern "C" void OnSignal(int signalNumber) { Request(signalNumber); }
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

}  // namespace platform::clean_end
