// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The application object of a full-screen program: its one form's window, the message loop,
// the timers that fire from it, message boxes and the program's arguments.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/keys.h"
#include "platform/options.h"
#include "platform/touch.h"

namespace platform {

class Runtime;
class Application;
struct PendingEvents;

// What both kinds of timer have: an interval, a handler, and whether they run.
class TimerBase {
 public:
  TimerBase(const TimerBase&) = delete;
  TimerBase& operator=(const TimerBase&) = delete;
  bool Enabled() const { return enabled_; }

 protected:
  TimerBase(Application& app, int intervalMs, std::function<void()> onTimer)
      : app_(app), interval_(intervalMs), onTimer_(std::move(onTimer)) {}
  ~TimerBase() = default;

  friend class Application;
  Application& app_;
  int interval_;
  std::function<void()> onTimer_;
  bool enabled_ = false;
};

// A millisecond timer of the message loop (fires while enabled, every interval).
class Timer : public TimerBase {
 public:
  Timer(Application& app, int intervalMs, std::function<void()> onTimer);
  ~Timer();
  void SetEnabled(bool enabled);

 private:
  friend class Application;
  std::int64_t due_ = 0;
};

// A frame timer: fires from the application's idle turn. The application has one idle slot:
// enabling a frame timer takes it, disabling the timer that holds it leaves it empty, so a
// program switching frame timers disables the old one first.
class FrameTimer : public TimerBase {
 public:
  FrameTimer(Application& app, int intervalMs, std::function<void()> onTimer);
  ~FrameTimer();
  void SetEnabled(bool enabled);

 private:
  friend class Application;
  std::int64_t last_ = 0;
};

// Thrown by a program to end at once with the given exit code; the stack unwinds, so the
// form and its carried files are destroyed on the way out.
struct Halt {
  int code;
};

class Application {
 public:
  explicit Application(Runtime& runtime);
  ~Application();

  // The program's own arguments, platform options taken out, without the program name.
  const std::vector<std::string>& Args() const;

  // The application's title, and the caption of the form's window.
  void SetTitle(std::string_view title) { title_ = title; }
  void SetCaption(std::string_view caption) { caption_ = caption; }

  Display& GetDisplay() { return display_; }

  // Form events.
  std::function<void()> OnShow;
  std::function<void(VirtualKey& key)> OnKeyDown;

  // Shows the form (OnShow), initialises the display (OnInitialize) and runs the message
  // loop until the quit request is taken, or an end is asked for (a signal, a lost display).
  void Run();
  // Posts the quit request; the loop takes it before any further timer or idle turn.
  void Terminate() { quitPosted_ = true; }

  // Modal box with an OK button and the stop icon; the run counts as failed (exit code 1).
  void MessageBox(std::string_view text, std::string_view caption);
  // An error that ends the program where its trap swallows it without a box: said on
  // standard error and in the trace, and the run counts as failed.
  void EndedByError(std::string_view what);
  void HideCursor();
  // What touches on the picture mean from now on (see touch.h); kept until named again.
  void SetTouchMap(const TouchMap& map);
  // Lets one 1/60 s period pass without presenting (for programs without a message loop).
  void WaitForNextTick();

 private:
  friend class Timer;
  friend class FrameTimer;
  void RunLoop();
  void Pump();
  bool FireDueTimer();
  void IdleTurn();

  Runtime& runtime_;
  Display display_;
  std::string title_;
  std::string caption_;
  bool quitPosted_ = false;
  std::vector<Timer*> timers_;
  FrameTimer* idleSlot_ = nullptr;
  std::unique_ptr<PendingEvents> pending_;
};

// Runs a program under the platform: takes the platform options out of the environment
// variable DORQ_OPTIONS and the command line, starts the backend and connects its display,
// calls program, and returns its exit code: a Halt's code, 1 with an error box for an
// escaping error, 1 for a run that failed (see Runtime::NoteFailure) or found no display,
// 128 + N after signal N. name is the program's own ("intro"), whatever its file is called:
// the desktop's class of its window, and the end of the window's title.
int RunProgram(std::string_view name, int argc, char** argv, const std::function<int(Application&)>& program);
// The same with options a program has made itself (tools with options of their own, named
// by their files); the display is connected only when a window is shown, so a player
// without one needs none.
int RunProgram(Options options, std::vector<std::string> args, const std::function<int(Application&)>& program);

}  // namespace platform
