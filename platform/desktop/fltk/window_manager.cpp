// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/desktop/fltk/window_manager.h"

#include <FL/x.H>
#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace platform::wm {

namespace {

// With False the server makes an atom it does not know yet, so a name no other client has used
// still gives a valid atom.
Atom Intern(const char* name) { return XInternAtom(fl_display, name, False); }

// A property of 32-bit items (atoms, cardinals); empty when the window has none of that type.
std::vector<long> Items(::Window window, Atom property, Atom type) {
  Atom actualType;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::vector<long> items;
  // The length is counted in 32-bit units, so at most 1024 items come back. A property of another
  // type still returns Success, but with no items, hence the check of the actual type.
  if (XGetWindowProperty(fl_display, window, property, 0, 1024, False, type, &actualType, &format, &count, &after,
                         &data) == Success &&
      actualType == type && format == 32 && data != nullptr) {
    const long* values = reinterpret_cast<const long*>(data);  // Xlib hands 32-bit items as longs
    items.assign(values, values + count);
  }
  if (data != nullptr) XFree(data);
  return items;
}

::Window Root() { return RootWindow(fl_display, fl_screen); }

// With no window manager to set the list on the root window, it is empty and every feature counts
// as unsupported.
bool Supported(Atom feature) {
  const std::vector<long> atoms = Items(Root(), Intern("_NET_SUPPORTED"), XA_ATOM);
  return std::find(atoms.begin(), atoms.end(), static_cast<long>(feature)) != atoms.end();
}

}  // namespace

void ShowWithHints(Fl_Window& window, const std::function<void(::Window)>& hints) {
  XGrabServer(fl_display);
  window.show();
  // The X window exists only since show(), so its id cannot be asked for earlier.
  hints(fl_xid(&window));
  XUngrabServer(fl_display);
  // Sends the release now: left in Xlib's buffer, it would keep all other clients waiting.
  XFlush(fl_display);
}

void WithoutMaximise(::Window window) {
  // Motif's hints, without the "all" bits, which would turn each list into what is taken away.
  enum : long { kFunctions = 1, kDecorations = 2 };
  enum : long { kResize = 2, kMove = 4, kMinimise = 8, kClose = 32 };
  enum : long { kBorder = 2, kResizeHandles = 4, kTitle = 8, kMenu = 16, kMinimiseButton = 32 };
  // The sums are 3, 46 and 62: maximising, bit 16 of the functions and bit 64 of the decorations,
  // is in neither list.
  long hints[5] = {kFunctions | kDecorations, kResize | kMove | kMinimise | kClose,
                   kBorder | kResizeHandles | kTitle | kMenu | kMinimiseButton, 0, 0};
  const Atom motif = Intern("_MOTIF_WM_HINTS");
  XChangeProperty(fl_display, window, motif, motif, 32, PropModeReplace, reinterpret_cast<unsigned char*>(hints), 5);
}

void KeepInTaskBar(::Window window) {
  const Atom state = Intern("_NET_WM_STATE");
  std::vector<long> states = Items(window, state, XA_ATOM);
  // The other states are written back as read, since the property is replaced whole.
  std::erase(states, static_cast<long>(Intern("_NET_WM_STATE_SKIP_TASKBAR")));
  XChangeProperty(fl_display, window, state, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(states.data()), static_cast<int>(states.size()));
  long normal = static_cast<long>(Intern("_NET_WM_WINDOW_TYPE_NORMAL"));
  XChangeProperty(fl_display, window, Intern("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&normal), 1);
}

FrameExtents AskFrameExtents() {
  const Atom request = Intern("_NET_REQUEST_FRAME_EXTENTS");
  // Without this, a manager that never answers would cost the full second below.
  if (!Supported(request)) return {};
  // A stand-in of the same kind, never shown: the manager answers on it as it would on ours.
  const ::Window standIn = XCreateSimpleWindow(fl_display, Root(), 0, 0, 100, 100, 0, 0, 0);
  // Set before the request, since the frame's size may depend on the decorations.
  WithoutMaximise(standIn);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = standIn;
  event.xclient.message_type = request;
  event.xclient.format = 32;
  XSendEvent(fl_display, Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(fl_display);

  const Atom extents = Intern("_NET_FRAME_EXTENTS");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  std::vector<long> found;
  // Reads at least once, then every 5 ms; fewer than four items means no answer yet.
  while ((found = Items(standIn, extents, XA_CARDINAL)).size() < 4 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  XDestroyWindow(fl_display, standIn);
  if (found.size() < 4) return {};
  // The property's order is left, right, top, bottom, as in FrameExtents: 4, 4, 24, 4 makes
  // TextWindow::OuterSize 8 wider and 28 higher than the client area.
  return {static_cast<int>(found[0]), static_cast<int>(found[1]), static_cast<int>(found[2]),
          static_cast<int>(found[3])};
}

}  // namespace platform::wm
