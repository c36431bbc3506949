// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "launcher/menu_pointer.h"

namespace launcher {

namespace {
// Turns raw pointer events into menu actions, remembering between events the captured component
// and any drag under way.
constexpr int kLeftButton = 1;
}

PointerOutcome MenuPointer::Handle(const platform::PointerEvent& e, const Lights& lights, WindowPosition window) {
  using Kind = platform::PointerEvent::Kind;
  PointerOutcome out;
  // While a component is captured, it receives the events even when the pointer is over another.
  const std::optional<Component> target = captured_ ? captured_ : ComponentAt(e.x, e.y, lights);
  switch (e.kind) {
    case Kind::Press:
      if (!target) break;
      if (*target == Component::CoolForm1 && !dragging_) {
        // Any button on bare skin drags; the pressed point stays under the pointer.
        dragging_ = true;
        pressRootX_ = e.rootX, pressRootY_ = e.rootY;
        dragStart_ = window;
      }
      if (e.button == kLeftButton) captured_ = target;
      break;
    case Kind::Move:
      if (dragging_) {
        // Uses root coordinates, which do not shift as the window moves: window left 100, pressed
        // at 150, now at 170, gives 120.
        out.moveWindow = WindowPosition{dragStart_.left + e.rootX - pressRootX_, dragStart_.top + e.rootY - pressRootY_};
      } else if (target && *target != Component::CoolForm1) {
        out.mouseMove = target;
      }
      break;
    case Kind::Release:
      if (dragging_) {
        // Releasing any button ends the drag, and that release makes no click.
        dragging_ = false;
      } else if (e.button == kLeftButton && captured_ && AreaOf(*captured_).Contains(e.x, e.y)) {
        out.click = captured_;
      }
      if (e.button == kLeftButton) captured_.reset();
      break;
  }
  return out;
}

}  // namespace launcher
