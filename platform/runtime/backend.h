// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// What differs between a real screen and a headless run. Internal to the platform.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/keys.h"
#include "platform/surface.h"
#include "platform/touch.h"

namespace platform {

struct Options;

struct BackendEvents {
  std::vector<VirtualKey> keys;
  bool closeRequested = false;
};

// Thrown by ConnectDisplay (so by ShowWindow too) when there is no screen to show the window
// on. Not an exception the programs' error traps take: the run ends with the text said as an
// error (standard error and the trace) and exit code 1, its forms destroyed on the way out.
struct NoDisplay {
  std::string what;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Connects to the display the window will open on, throwing NoDisplay when there is none;
  // ShowWindow does it first where it has not been done.
  virtual void ConnectDisplay() = 0;
  virtual void ShowWindow(std::string_view title) = 0;
  virtual void Present(const Surface& surface) = 0;
  virtual void Poll(BackendEvents& events) = 0;
  virtual bool Active() const = 0;
  // Paces the run: returns once the given 1/60 s tick has come.
  virtual void WaitForTick(std::int64_t tick) = 0;
  virtual void MessageBox(std::string_view text, std::string_view caption) = 0;
  virtual void HideCursor() = 0;
  // A real sound device pulling from source; false when there is none (the runtime then
  // pulls at the clock's pace).
  virtual bool OpenSoundDevice(AudioSource source) = 0;
  virtual void CloseSoundDevice() = 0;
  // Without a device, the sound of each tick as the clock pulls it: a backend that plays it
  // itself (the web page) hears here what the WAV gets.
  virtual void Play(const std::int16_t* /*stereo*/, int /*frames*/) {}
  // What touches mean now: only a screen that has touch (the web page) takes it.
  virtual void SetTouchMap(const TouchMap& /*map*/) {}
};

// The backend on a real screen: SDL2's window on the desktop, the page's canvas on the web.
// name: the program's own, the class the desktop groups its windows by.
std::unique_ptr<Backend> MakeScreenBackend(const Options& options, std::string_view name);
std::unique_ptr<Backend> MakeHeadlessBackend();

}  // namespace platform
