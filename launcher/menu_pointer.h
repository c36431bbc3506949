// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The pointer on the menu form: delivery to the component under it, capture from a left
// press to its release, clicks, and dragging the window by bare skin.
#pragma once

#include <optional>

#include "launcher/hot_areas.h"
#include "platform/desktop.h"

namespace launcher {

struct WindowPosition {
  int left, top;
  bool operator==(const WindowPosition&) const = default;
};

// What one pointer event makes the form do, in this order.
struct PointerOutcome {
  std::optional<Component> mouseMove;  // whose OnMouseMove runs
  std::optional<Component> click;      // whose OnClick runs
  std::optional<WindowPosition> moveWindow;
};

class MenuPointer {
 public:
  // e's window coordinates are taken against the window at `window`, where it stood when the
  // event came.
  PointerOutcome Handle(const platform::PointerEvent& e, const Lights& lights, WindowPosition window);
  bool Dragging() const { return dragging_; }

 private:
  std::optional<Component> captured_;
  bool dragging_ = false;
  int pressRootX_ = 0, pressRootY_ = 0;
  WindowPosition dragStart_{0, 0};
};

}  // namespace launcher
