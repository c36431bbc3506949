// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Desktop windows for a program that is not a full-screen show (the launcher): a borderless
// window cut to a stored outline that shows one picture and reports the pointer, a framed
// window holding a read-only text view, the bell, and the message loop they share.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/png.h"

namespace platform {

// A rectangle of a window's outline in window pixels; right and bottom exclusive.
struct OutlineRect {
  int left, top, right, bottom;
  bool operator==(const OutlineRect&) const = default;
};

struct PointerEvent {
  enum class Kind { Press, Release, Move };
  Kind kind = Kind::Move;
  int button = 0;     // 1 left, 2 middle, 3 right; 0 for a move
  int x = 0, y = 0;   // in the window
  int rootX = 0, rootY = 0;  // on the screen
};

struct ScreenSize {
  int width, height;
};

struct WindowSize {
  int width, height;
};

// The screen the windows open on; throws std::runtime_error when there is no display.
ScreenSize OpenDisplay();

// The program's own name ("launcher"), whatever its file is called: the class the desktop
// groups its windows by, for every window opened from now on.
void NameWindows(std::string_view programName);

class SkinWindow {
 public:
  SkinWindow(int width, int height, std::string_view title);
  ~SkinWindow();
  SkinWindow(const SkinWindow&) = delete;
  SkinWindow& operator=(const SkinWindow&) = delete;

  // The window's outline: from now on only these pixels are the window's; the pointer
  // elsewhere reaches what lies beneath. Applied as soon as the window exists.
  void SetOutline(std::span<const OutlineRect> rects);
  // The window's icon in one or more sizes; black is clear, as in every picture here.
  void SetIcons(std::span<const RgbImage> icons);
  // The window's picture (width x height); drawn again where it changed.
  void SetPicture(const RgbImage& picture);
  // Shows the window at (left, top); it has its place in the task bar and among the windows
  // the desktop switches between, although it has no frame.
  void Show(int left, int top);
  void MoveTo(int left, int top);
  int Left() const;
  int Top() const;

  std::function<void(const PointerEvent&)> OnPointer;
  // The desktop asked the window to close.
  std::function<void()> OnCloseRequest;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class TextWindow {
 public:
  // A framed, sizeable window without a maximise button whose client area is filled by a
  // read-only text view (UTF-8 text, a fixed-width face, no wrapping, a vertical scroll bar).
  // faceName names a face of the old desktop ("Terminal"); a desktop without it draws the
  // text in its nearest face.
  TextWindow(std::string_view caption, int clientWidth, int clientHeight, std::string_view utf8Text,
             std::string_view faceName, int pixelSize);
  ~TextWindow();
  TextWindow(const TextWindow&) = delete;
  TextWindow& operator=(const TextWindow&) = delete;

  // As SkinWindow::SetIcons; before the window is first shown.
  void SetIcons(std::span<const RgbImage> icons);
  // The window's size with the frame the desktop gives it (asked of the desktop once, before
  // the window is first shown).
  WindowSize OuterSize();
  // Makes the window visible with its frame's top-left corner at (left, top) the first time,
  // where the user left it later, and brings it to the front.
  void Show(int left, int top);
  bool Visible() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

void Bell();

// Takes desktop events until done() is true, waiting without spinning.
void RunDesktopLoop(const std::function<bool()>& done);

// A modal box with an OK button (the platform's error box).
void DesktopMessageBox(std::string_view text, std::string_view caption);

}  // namespace platform
