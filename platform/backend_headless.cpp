// No window, no sound device: the run is paced by the virtual clock alone.
#include "platform/backend.h"

namespace platform {

namespace {

class HeadlessBackend final : public Backend {
 public:
  void ShowWindow(std::string_view) override {}
  void Present(const Surface&) override {}
  void Poll(BackendEvents&) override {}
  bool Active() const override { return true; }
  void WaitForTick(std::int64_t) override {}
  void MessageBox(std::string_view, std::string_view) override {}
  void HideCursor() override {}
  bool OpenSoundDevice(AudioSource) override { return false; }
  void CloseSoundDevice() override {}
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace platform
