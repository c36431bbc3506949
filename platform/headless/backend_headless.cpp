// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// No window, no sound device: the run is paced by the virtual clock alone.
#include <cstdio>

#include "platform/runtime/backend.h"

namespace platform {

namespace {

class HeadlessBackend final : public Backend {
 public:
  void ConnectDisplay() override {}
  void ShowWindow(std::string_view) override {}
  void Present(const Surface&) override {}
  void Poll(BackendEvents&) override {}
  bool Active() const override { return true; }
  void WaitForTick(std::int64_t) override {}
  // Nobody sees a box here: its text goes to standard error.
  void MessageBox(std::string_view text, std::string_view caption) override {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                 static_cast<int>(text.size()), text.data());
  }
  void HideCursor() override {}
  bool OpenSoundDevice(AudioSource) override { return false; }
  void CloseSoundDevice() override {}
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace platform
