// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/x11/lost_display.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "platform/clean_end.h"
#include "platform/runtime/command_line.h"

namespace platform {

namespace {

pid_t g_program = 0;

int EndOnLostConnection(Display* display) {
  // A process a toolkit forked (a message box) keeps the handler but has no end of ours to
  // run: the program's files and trace are the program's.
  if (getpid() != g_program) _exit(1);
  SayError(std::string("display ") + DisplayString(display) + ": connection lost");
  clean_end::EndAtOnce(SIGHUP);
}

}  // namespace

void WatchDisplayConnections() {
  g_program = getpid();
  XSetIOErrorHandler(EndOnLostConnection);
}

std::string NoDisplayText(std::string_view whenUnset) {
  const char* name = std::getenv("DISPLAY");
  if (name != nullptr && *name != '\0') return std::string("no display: cannot open display ") + name;
  return "no display: " + std::string(whenUnset);
}

}  // namespace platform
