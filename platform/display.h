// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The full-screen display of a form: a 640 x 480 back surface, presented 60 times a second.
#pragma once

#include <functional>
#include <optional>

#include "platform/picture_list.h"
#include "platform/surface.h"
#include "platform/text.h"

namespace platform {

class Runtime;

class Display {
 public:
  // Copy: presenting shows the back surface, which keeps its content. Flip: the back
  // surface and the screen change places, so after a flip the back surface holds the frame
  // before the one just shown.
  enum class Presentation { Copy, Flip };

  explicit Display(Runtime& runtime);

  std::function<void()> OnInitialize;
  std::function<void()> OnFinalize;
  std::function<void()> OnRestoreSurface;

  void SetPresentation(Presentation p) { presentation_ = p; }

  // The "can draw now" test: initialised and the surface present.
  bool CanDraw() const;

  Surface& Back() {
    SettleFill();
    return *back_;
  }
  // The back surface's drawing context for text; its settings last between frames.
  Canvas& GetCanvas() { return canvas_; }
  // What the screen shows; in copy presentation the back surface, as presented last unless
  // drawn on since (the screen keeps its own copy, so none is made here).
  const Surface& Front() const {
    SettleFill();
    return presentation_ == Presentation::Copy ? *back_ : *front_;
  }

  // The drawing calls on the back surface; with --trace-draws each is a trace line. A fill is
  // held until the next call that reads or draws on the surface: an unkeyed picture drawn
  // next covers its part of it, and only the rest is filled.
  void Fill(Pixel colour);
  void Draw(const PictureList& list, int index, int x, int y);
  void DrawAdd(const PictureList& list, int index, Rect rect, int strength);

  // Presents the back surface and waits for the next 1/60 s period. While the surface is
  // lost nothing is presented, but the period still passes.
  void Flip();

  // Called by the platform around its own initialise / finalise of the display.
  void Initialize();
  void Finalize();
  bool Initialized() const { return initialized_; }

 private:
  // Carries out the fill held, if any.
  void SettleFill() const;

  Runtime& runtime_;
  bool tracingDraws_ = false;
  mutable std::optional<Pixel> heldFill_;
  Presentation presentation_ = Presentation::Copy;
  bool initialized_ = false;
  Surface surfaces_[2];
  Surface* back_ = &surfaces_[0];
  Surface* front_ = &surfaces_[1];
  Canvas canvas_{*back_};
};

}  // namespace platform
