#include "platform/x11/lost_display.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <csignal>
#include <cstdio>

#include "platform/clean_end.h"

namespace platform {

namespace {

// Xlib's own handlers (and SDL's) end the process from inside the toolkit. Ours only say it
// and ask for the end; Xlib then marks the connection dead, later calls on it return at
// once, and the message loop ends the normal way, forms destroyed and carried files deleted.
std::atomic<bool> g_lost{false};

int SayConnectionLost(Display* display) {
  g_lost = true;
  std::fprintf(stderr, "display %s: connection lost\n", DisplayString(display));
  return 0;
}

// The carried files go now: the driver may not survive its interrupted drawing call.
void AskForTheEnd(Display*, void*) {
  clean_end::DeleteTrackedFiles();
  clean_end::Request(SIGHUP);
}

}  // namespace

bool DisplayConnectionLost() { return g_lost; }

void WatchDisplayConnection(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  WatchXDisplayConnection(info.info.x11.display);
}

void WatchXDisplayConnection(void* xDisplay) {
  XSetIOErrorHandler(SayConnectionLost);
  XSetIOErrorExitHandler(static_cast<Display*>(xDisplay), AskForTheEnd, nullptr);
}

}  // namespace platform
