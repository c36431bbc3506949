// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// What the X window manager is told of our windows beyond what FLTK tells it, and what it is
// asked: the frame it gives a window.
#pragma once

#include <FL/Fl_Window.H>
#include <X11/Xlib.h>

#include <functional>

namespace platform::wm {

struct FrameExtents {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// FLTK makes and maps a top-level window in one call. The hints the window manager must have
// from the start are set by `hints` while the server is held: the manager can read nothing
// until it is let go, so it first looks at the window with them in place.
void ShowWithHints(Fl_Window& window, const std::function<void(::Window)>& hints);

// A framed window that can be resized, moved, minimised and closed but not maximised, with
// no maximise button.
void WithoutMaximise(::Window window);

// A window without a frame that keeps its place in the task bar and among the windows the
// desktop switches between: FLTK leaves a borderless window out of both.
void KeepInTaskBar(::Window window);

// The frame the window manager will give a window of WithoutMaximise's kind, asked before
// one is shown. No window manager, or one that does not answer within a second: no frame.
FrameExtents AskFrameExtents();

}  // namespace platform::wm
