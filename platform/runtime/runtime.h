// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The state of one run under the platform: options, clock, trace, backend. Internal.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/capture/frame_dumper.h"
#include "platform/capture/wav_writer.h"
#include "platform/capture/y4m_writer.h"
#include "platform/options.h"
#include "platform/runtime/backend.h"
#include "platform/trace.h"

namespace platform {

// Thrown from the clock when an end has been asked for (a signal, a lost display) while a
// handler runs: a blocking animation stops at its next frame, and the message loop, which
// catches it, ends the normal way.
struct EndRequested {};

class Runtime {
 public:
  // name: the program's own name (see RunProgram).
  Runtime(std::string name, Options options, std::vector<std::string> args);
  ~Runtime();

  static Runtime* Current();

  const std::string& Name() const { return name_; }
  const Options& options() const { return options_; }
  const std::vector<std::string>& Args() const { return args_; }
  Backend& backend() { return *backend_; }

  // Clock: 1/60 s ticks, in a window as headless; presented frames counted from 1.
  std::int64_t Ticks() const { return ticks_; }
  std::int64_t Millis() const { return ticks_ * 1000 / 60; }
  std::int64_t Frames() const { return frames_; }
  // One refresh period passes: sound for it is pulled (without a device), the video gets its
  // picture, and the backend waits for real time to catch up. Throws EndRequested when an end
  // has been asked for, until the message loop has ended.
  void AdvanceTick();
  void LoopEnded() { loopEnded_ = true; }
  // Counts a presented frame and writes it out where asked.
  void FramePresented(const Surface& shown);

  bool SurfaceLost() const;

  void TraceLine(std::string_view text);

  // A failed run: an error box was shown, an error ended the program, or an output could
  // not be written in full. The program's exit code is then 1 where it would be 0.
  void NoteFailure() { failed_ = true; }
  bool Failed() const { return failed_; }
  // Writes out and closes the WAV file and the trace; false (said on standard error) when
  // either lost something.
  bool CloseOutputs();

  bool OpenAudio(AudioSource source);
  void CloseAudio();

 private:
  void PullAudio(std::int16_t* stereo, int frames);

  std::string name_;
  Options options_;
  std::vector<std::string> args_;
  std::unique_ptr<Backend> backend_;
  std::int64_t ticks_ = 0;
  std::int64_t frames_ = 0;
  std::unique_ptr<TraceFile> trace_;
  std::mutex audioMutex_;
  AudioSource audio_;
  bool deviceAudio_ = false;  // else the clock pulls the sound, silence when none is open
  bool y4mFailed_ = false;
  bool loopEnded_ = false;
  bool failed_ = false;
  std::unique_ptr<WavWriter> wav_;
  std::unique_ptr<Y4mWriter> y4m_;
  std::unique_ptr<FrameDumper> dumper_;
  std::vector<std::int16_t> tickBuffer_;
};

}  // namespace platform
