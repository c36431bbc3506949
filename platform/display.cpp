/*
 * Presents the back surface frame by frame and tracks whether the display is initialised, which
 * drawing depends on.
 */
#include "platform/display.h"

#include <utility>

#include "platform/runtime.h"

namespace platform {

bool Display::CanDraw() const { return initialized_ && !runtime_.SurfaceLost(); }

void Display::Flip() {
  if (CanDraw()) {
    runtime_.backend().Present(*back_);
    runtime_.FramePresented(*back_);
    if (presentation_ == Presentation::Flip) {
      std::swap(back_, front_);
      // The canvas keeps its own target, so without this text would land on the surface just
      // shown.
      canvas_.SetTarget(*back_);
    }
  }
  runtime_.AdvanceTick();
}

void Display::Initialize() {
  initialized_ = true;
  if (OnInitialize) OnInitialize();
}

void Display::Finalize() {
  if (!initialized_) return;
  if (OnFinalize) OnFinalize();
  initialized_ = false;
}

}  // namespace platform
