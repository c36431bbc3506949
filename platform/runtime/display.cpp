// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/display.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/runtime/runtime.h"
#include "platform/trace.h"

namespace platform {

// Drawing goes to a back surface that Flip presents, while a requested fill is held in heldFill_
// until other drawing or the flip needs it on the surface. The surface ends up as if the fill had
// been done at once, but an opaque picture drawn next spares the pixels it covers. The trace
// follows the order of the calls, not the moment the pixels are written.
Display::Display(Runtime& runtime)
    : runtime_(runtime), tracingDraws_(!runtime.options().trace.empty() && runtime.options().traceDraws) {
  canvas_.SetTextHook([this](const Canvas& canvas, int x, int y, std::string_view text) {
    SettleFill();
    if (!tracingDraws_) return;
    char colour[8];
    std::snprintf(colour, sizeof colour, "%02X%02X%02X", canvas.Font.Color.r, canvas.Font.Color.g,
                  canvas.Font.Color.b);
    runtime_.TraceLine("text " + std::to_string(x) + " " + std::to_string(y) + " " + colour + " \"" +
                       TraceEscaped(Cp1252ToUtf8(text)) + "\"");
  });
}

void Display::Fill(Pixel colour) {
  if (tracingDraws_) runtime_.TraceLine("fill " + std::to_string(colour));
  // A fill still held is simply replaced, as the new one would cover it wholly.
  heldFill_ = colour;
}

void Display::SettleFill() const {
  if (!heldFill_) return;
  back_->Fill(*heldFill_);
  heldFill_.reset();
}

void Display::Draw(const PictureList& list, int index, int x, int y) {
  if (tracingDraws_)
    runtime_.TraceLine("draw " + list.Name() + " " + std::to_string(index) + " " + std::to_string(x) + " " +
                       std::to_string(y));
  const Picture& picture = list[index];
  // An opaque picture overwrites its whole rectangle, so only the pixels around it need the fill.
  // An empty picture, or one with transparency, needs the fill done first.
  if (heldFill_ && picture.transparency == Transparency::None && !picture.Empty()) {
    back_->FillAround(*heldFill_, x, y, picture.width, picture.height);
    heldFill_.reset();
  }
  SettleFill();
  list.Draw(*back_, index, x, y);
}

void Display::DrawAdd(const PictureList& list, int index, Rect rect, int strength) {
  if (tracingDraws_)
    runtime_.TraceLine("draw-add " + list.Name() + " " + std::to_string(index) + " " + std::to_string(rect.x) + " " +
                       std::to_string(rect.y) + " " + std::to_string(rect.width) + " " +
                       std::to_string(rect.height) + " " + std::to_string(strength));
  SettleFill();
  list.DrawAdd(*back_, index, rect, strength);
}

bool Display::CanDraw() const { return initialized_ && !runtime_.SurfaceLost(); }

void Display::Flip() {
  SettleFill();
  if (CanDraw()) {
    runtime_.backend().Present(*back_);
    runtime_.FramePresented(*back_);
    if (presentation_ == Presentation::Flip) {
      // The canvas has to follow the swap, or its next output would land on the surface just
      // shown.
      std::swap(back_, front_);
      canvas_.SetTarget(*back_);
    }
  }
  // Runs even when nothing was presented, so time goes on while the surface is lost. It can throw
  // EndRequested.
  runtime_.AdvanceTick();
}

void Display::Initialize() {
  initialized_ = true;
  if (OnInitialize) OnInitialize();
}

void Display::Finalize() {
  // A second call, or one without Initialize, does not run OnFinalize. The flag drops only after
  // the handler, so CanDraw can still be true inside it.
  if (!initialized_) return;
  if (OnFinalize) OnFinalize();
  initialized_ = false;
}

}  // namespace platform
