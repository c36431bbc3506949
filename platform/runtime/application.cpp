// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/application.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>

#include "platform/clean_end.h"
#include "platform/runtime/command_line.h"
#include "platform/runtime/runtime.h"
#include "platform/system.h"
#include "platform/trace.h"

namespace platform {

namespace {
// A headless run nobody ends stops after this many 1/60 s periods of virtual time (27 min
// 46 s; frames can be no more): frames alone would never come to a run that presents none.
constexpr std::int64_t kHeadlessTickLimit = 100000;
}

Timer::Timer(Application& app, int intervalMs, std::function<void()> onTimer)
    : TimerBase(app, intervalMs, std::move(onTimer)) {
  app_.timers_.push_back(this);
}

Timer::~Timer() { std::erase(app_.timers_, this); }

void Timer::SetEnabled(bool enabled) {
  if (enabled && !enabled_) due_ = app_.runtime_.Millis() + interval_;
  enabled_ = enabled;
}

FrameTimer::FrameTimer(Application& app, int intervalMs, std::function<void()> onTimer)
    : TimerBase(app, intervalMs, std::move(onTimer)) {}

FrameTimer::~FrameTimer() {
  if (app_.idleSlot_ == this) app_.idleSlot_ = nullptr;
}

void FrameTimer::SetEnabled(bool enabled) {
  if (enabled) {
    if (!enabled_) last_ = app_.runtime_.Millis();
    app_.idleSlot_ = this;
  } else if (app_.idleSlot_ == this) {
    app_.idleSlot_ = nullptr;
  }
  enabled_ = enabled;
}

// Keys, close requests and display events waiting for the message loop, kept between turns.
struct PendingEvents {
  std::deque<VirtualKey> keys;
  std::vector<bool> scheduledDone;
  std::vector<bool> reinitDone;
  bool surfaceWasLost = false;
  bool closeRequested = false;
};

Application::Application(Runtime& runtime)
    : runtime_(runtime), display_(runtime), pending_(std::make_unique<PendingEvents>()) {
  pending_->scheduledDone.assign(runtime.options().keys.size(), false);
  pending_->reinitDone.assign(runtime.options().reinit.size(), false);
}

Application::~Application() = default;

const std::vector<std::string>& Application::Args() const { return runtime_.Args(); }

void Application::MessageBox(std::string_view text, std::string_view caption) {
  runtime_.NoteFailure();
  runtime_.TraceLine("box " + TraceEscaped(caption) + " | " + TraceEscaped(text));
  runtime_.backend().MessageBox(text, caption);
}

void Application::HideCursor() { runtime_.backend().HideCursor(); }

void Application::SetTouchMap(const TouchMap& map) { runtime_.backend().SetTouchMap(map); }

void Application::WaitForNextTick() { runtime_.AdvanceTick(); }

void Application::EndedByError(std::string_view what) {
  runtime_.NoteFailure();
  runtime_.TraceLine("error " + TraceEscaped(what));
  SayError(what);
}

void Application::Run() {
  try {
    RunLoop();
  } catch (const EndRequested&) {
    // A handler's animation stopped at its frame: the end asked for is taken here.
  }
  runtime_.LoopEnded();
}

void Application::RunLoop() {
  // The form's caption, then which program it is: the intro and the scroller share one.
  const std::string& caption = caption_.empty() ? title_ : caption_;
  runtime_.backend().ShowWindow(caption + " (" + runtime_.Name() + ")");
  if (OnShow) OnShow();
  display_.Initialize();
  while (true) {
    Pump();
    if (quitPosted_ || clean_end::Requested()) break;
    if (pending_->closeRequested) {
      // Closing the form's window ends the program the normal way.
      pending_->closeRequested = false;
      Terminate();
      continue;
    }
    if (!pending_->keys.empty()) {
      VirtualKey key = pending_->keys.front();
      pending_->keys.pop_front();
      runtime_.TraceLine("key " + std::to_string(key));
      if (OnKeyDown) OnKeyDown(key);
      continue;
    }
    if (FireDueTimer()) continue;
    IdleTurn();
  }
}

void Application::Pump() {
  const Options& o = runtime_.options();
  BackendEvents events;
  runtime_.backend().Poll(events);
  pending_->keys.insert(pending_->keys.end(), events.keys.begin(), events.keys.end());
  if (events.closeRequested) pending_->closeRequested = true;

  const std::int64_t frames = runtime_.Frames(), millis = runtime_.Millis();
  // Keys scheduled for the same moment arrive in the order given.
  for (std::size_t i = 0; i < o.keys.size(); ++i) {
    if (!pending_->scheduledDone[i] && o.keys[i].when.Reached(frames, millis)) {
      pending_->scheduledDone[i] = true;
      pending_->keys.push_back(o.keys[i].key);
    }
  }
  if (o.until && o.until->Reached(frames, millis)) pending_->closeRequested = true;
  // An --until in virtual time is sure to come; one in frames may never.
  const bool untilTime = o.until && o.until->kind == When::Kind::Millis;
  if (o.headless && !untilTime && runtime_.Ticks() >= kHeadlessTickLimit) pending_->closeRequested = true;

  for (std::size_t i = 0; i < o.reinit.size(); ++i) {
    if (!pending_->reinitDone[i] && o.reinit[i].Reached(frames, millis)) {
      pending_->reinitDone[i] = true;
      runtime_.TraceLine("display reinit");
      display_.Finalize();
      display_.Initialize();
    }
  }
  bool lost = runtime_.SurfaceLost();
  if (pending_->surfaceWasLost && !lost && display_.OnRestoreSurface) display_.OnRestoreSurface();
  pending_->surfaceWasLost = lost;
}

bool Application::FireDueTimer() {
  const std::int64_t now = runtime_.Millis();
  for (Timer* t : timers_) {
    if (t->enabled_ && now >= t->due_) {
      t->due_ = now + t->interval_;
      t->onTimer_();
      return true;
    }
  }
  return false;
}

void Application::IdleTurn() {
  const std::int64_t before = runtime_.Frames();
  const std::int64_t ticksBefore = runtime_.Ticks();
  FrameTimer* t = idleSlot_;
  if (t != nullptr && t->enabled_ && runtime_.backend().Active()) {
    const std::int64_t now = runtime_.Millis();
    if (now - t->last_ >= t->interval_) {
      t->last_ = now;
      t->onTimer_();
    }
  }
  // An idle turn that presented nothing waits for the next refresh period.
  if (runtime_.Frames() == before && runtime_.Ticks() == ticksBefore) runtime_.AdvanceTick();
}

namespace {

// withWindow: the program shows a window, so the display is connected before the program
// starts: without one, that is said first and alone, before its sound or files.
int RunNamed(std::string_view name, Options options, std::vector<std::string> args,
             const std::function<int(Application&)>& program, bool withWindow) {
  clean_end::Install();
  int code = 0;
  std::unique_ptr<Runtime> runtime;
  try {
    runtime = std::make_unique<Runtime>(std::string(name), std::move(options), std::move(args));
  } catch (const std::exception& e) {
    // A signal that ended the wait for an output's reader ends the run as signals do.
    if (clean_end::Requested()) return clean_end::ExitCode();
    SayError(e.what());  // an output that cannot be written
    return kExitFailed;
  }
  {
    Application app(*runtime);
    try {
      if (withWindow) runtime->backend().ConnectDisplay();
      code = program(app);
    } catch (const Halt& h) {
      code = h.code;
    } catch (const NoDisplay& e) {
      app.EndedByError(e.what);
      code = kExitFailed;
    } catch (const EndRequested&) {
      // Asked to end outside a message loop (a program that runs without one).
    } catch (const std::exception& e) {
      // An error no handler caught: the platform's error box, and the program ends.
      app.MessageBox(e.what(), "Application Error");
      code = 1;
    }
  }
  runtime->CloseAudio();
  if (clean_end::Requested()) code = clean_end::ExitCode();
  else if (code == 0 && runtime->Failed()) code = 1;
  runtime->TraceLine("exit " + std::to_string(code));
  if (!runtime->CloseOutputs() && code == 0) code = 1;
  return code;
}

}  // namespace

int RunProgram(std::string_view name, int argc, char** argv, const std::function<int(Application&)>& program) {
  CommandLine line;
  if (const std::optional<int> end = ReadCommandLine(argc, argv, ProgramKind::FullScreen, line)) return *end;
  return RunNamed(name, std::move(line.options), std::move(line.args), program, true);
}

int RunProgram(Options options, std::vector<std::string> args, const std::function<int(Application&)>& program) {
  return RunNamed(sys::ProgramName(), std::move(options), std::move(args), program, false);
}

}  // namespace platform
