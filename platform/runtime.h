// The state of one run under the platform: options, clock, trace, backend. Internal.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/frame_dumper.h"
#include "platform/options.h"
#include "platform/trace.h"
#include "platform/wav_writer.h"
#include "platform/y4m_writer.h"

namespace platform {

class Runtime {
 public:
  Runtime(Options options, std::vector<std::string> args);
  ~Runtime();

  static Runtime* Current();

  const Options& options() const { return options_; }
  const std::vector<std::string>& Args() const { return args_; }
  Backend& backend() { return *backend_; }

  // Clock: 1/60 s ticks, in a window as headless; presented frames counted from 1.
  std::int64_t Ticks() const { return ticks_; }
  std::int64_t Millis() const { return ticks_ * 1000 / 60; }
  std::int64_t Frames() const { return frames_; }
  // One refresh period passes: sound for it is pulled (without a device), the video gets its
  // picture, and the backend waits for real time to catch up.
  void AdvanceTick();
  // Counts a presented frame and writes it out where asked.
  void FramePresented(const Surface& shown);

  bool SurfaceLost() const;

  void TraceLine(std::string_view text);

  bool OpenAudio(AudioSource source);
  void CloseAudio();

 private:
  void PullAudio(std::int16_t* stereo, int frames);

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
  std::unique_ptr<WavWriter> wav_;
  std::unique_ptr<Y4mWriter> y4m_;
  std::unique_ptr<FrameDumper> dumper_;
  std::vector<std::int16_t> tickBuffer_;
};

}  // namespace platform
