// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/runtime/runtime.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "platform/clean_end.h"
#include "platform/clock.h"
#include "platform/system.h"
#include "platform/trace.h"

namespace platform {

namespace {
Runtime* g_current = nullptr;
constexpr int kFramesPerTick = kSampleRate / 60;  // 735: one refresh period of sound
}  // namespace

Runtime::Runtime(std::string name, Options options, std::vector<std::string> args)
    : name_(std::move(name)), options_(std::move(options)), args_(std::move(args)) {
  if (!options_.trace.empty()) {
    trace_ = std::make_unique<TraceFile>(options_.trace);
    SetTraceWriter([this](std::string_view text) { TraceLine(text); });
  }
  if (!options_.dumpDir.empty()) {
    std::error_code error;
    std::filesystem::create_directories(std::u8string(options_.dumpDir.begin(), options_.dumpDir.end()), error);
    if (error) throw std::runtime_error("cannot make the frame folder " + options_.dumpDir + ": " + error.message());
  }
  if (!options_.wav.empty()) wav_ = std::make_unique<WavWriter>(options_.wav, kSampleRate);
  if (!options_.y4m.empty()) {
    if (options_.y4m == "-" && options_.trace == "-")
      throw std::runtime_error("the trace and the video cannot both go to standard output");
    y4m_ = std::make_unique<Y4mWriter>(options_.y4m, options_.y4mScale);
  }
  if (!options_.dumpDir.empty()) dumper_ = std::make_unique<FrameDumper>(options_.dumpDir);
  backend_ = options_.headless ? MakeHeadlessBackend() : MakeScreenBackend(options_, name_);
  g_current = this;
  // A run ended at once (a lost display) still writes out its queued frames, its exit line,
  // its sound and its video.
  clean_end::SetLastWords([this](int exitCode) {
    dumper_.reset();
    TraceLine("exit " + std::to_string(exitCode));
    CloseOutputs();
    y4m_.reset();
  });
}

Runtime::~Runtime() {
  clean_end::SetLastWords({});
  CloseAudio();
  dumper_.reset();  // the frames still queued are written before the run ends
  backend_.reset();
  g_current = nullptr;
  CloseOutputs();
  SetTraceWriter({});
}

bool Runtime::CloseOutputs() {
  bool ok = !y4mFailed_;  // said when it happened
  std::unique_ptr<WavWriter> wav;
  {
    std::lock_guard lock(audioMutex_);
    wav = std::move(wav_);
  }
  if (wav && !wav->Close()) {
    std::fprintf(stderr, "--wav: %s is incomplete: %s\n", options_.wav.c_str(), wav->Problem().c_str());
    ok = false;
  }
  if (trace_ != nullptr) {
    bool written = trace_->Close();
    // A reader that left the pipe on purpose (| head) needs no message.
    if (!written && !sys::ReaderLeft(errno))
      std::fprintf(stderr, "--trace: %s is incomplete: %s\n", options_.trace.c_str(), std::strerror(errno));
    trace_.reset();
    ok = ok && written;
  }
  return ok;
}

Runtime* Runtime::Current() { return g_current; }

void Runtime::AdvanceTick() {
  if (clean_end::Requested() && !loopEnded_) throw EndRequested{};
  ++ticks_;
  // Without a device every tick has its sound, silence while no music is open, so that the
  // WAV and the video keep one timeline.
  if (!deviceAudio_) {
    tickBuffer_.resize(2 * kFramesPerTick);
    PullAudio(tickBuffer_.data(), kFramesPerTick);
    backend_->Play(tickBuffer_.data(), kFramesPerTick);
  }
  if (y4m_ && !y4m_->WriteTick() && !y4mFailed_) {
    y4mFailed_ = true;
    std::fprintf(stderr, "cannot write the video to %s\n", options_.y4m.c_str());
  }
  backend_->WaitForTick(ticks_);
}

void Runtime::FramePresented(const Surface& shown) {
  ++frames_;
  TraceLine("flip " + std::to_string(frames_));
  if (dumper_ && frames_ >= options_.dumpFirst && frames_ <= options_.dumpLast) dumper_->Dump(frames_, shown);
  if (y4m_) y4m_->SetPicture(shown);
}

bool Runtime::SurfaceLost() const {
  for (const Span& s : options_.loseSurface)
    if (s.from.Reached(frames_, Millis()) && !s.to.Reached(frames_, Millis())) return true;
  return false;
}

void Runtime::TraceLine(std::string_view text) {
  if (trace_ != nullptr) trace_->Write(Millis(), text);
}

bool Runtime::OpenAudio(AudioSource source) {
  CloseAudio();
  if (options_.noSound) return false;
  {
    std::lock_guard lock(audioMutex_);
    audio_ = std::move(source);
  }
  // Without a device, the silent fallback: sound made and dropped at the clock's pace.
  deviceAudio_ = !options_.headless &&
                 backend_->OpenSoundDevice([this](std::int16_t* out, int frames) { PullAudio(out, frames); });
  return true;
}

void Runtime::CloseAudio() {
  backend_->CloseSoundDevice();
  deviceAudio_ = false;
  std::lock_guard lock(audioMutex_);
  audio_ = nullptr;
}

void Runtime::PullAudio(std::int16_t* stereo, int frames) {
  std::lock_guard lock(audioMutex_);
  if (audio_) audio_(stereo, frames);
  else std::fill(stereo, stereo + 2 * frames, std::int16_t{0});
  if (wav_) wav_->Write(stereo, frames);
}

int SecondOfMinute() {
  Runtime* r = Runtime::Current();
  if (r != nullptr && r->options().headless) return static_cast<int>(r->Millis() / 1000 % 60);
  const std::tm local = sys::LocalTime(std::time(nullptr));
  return local.tm_sec % 60;  // a leap second counts as 0
}

bool OpenAudio(AudioSource source) {
  Runtime* r = Runtime::Current();
  return r != nullptr && r->OpenAudio(std::move(source));
}

void CloseAudio() {
  if (Runtime* r = Runtime::Current()) r->CloseAudio();
}

}  // namespace platform
