// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include <windows.h>

#include <csignal>

#include "platform/clean_end.h"

namespace platform::clean_end {

namespace {

// Runs on a thread of its own that the console starts.
BOOL WINAPI OnConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT: Request(SIGINT); return TRUE;
    case CTRL_BREAK_EVENT: Request(SIGBREAK); return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      // The process ends as soon as this returns: wait here while the loop ends the normal
      // way (the system allows some seconds); the program's own exit ends this thread.
      Request(SIGTERM);
      Sleep(INFINITE);
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void Install() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

// Message boxes are windows of the program's own process here.
ForkedChildrenEnd::ForkedChildrenEnd() = default;
ForkedChildrenEnd::~ForkedChildrenEnd() = default;

}  // namespace platform::clean_end
