// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// TForm2, the About window: a framed window holding the page of text art. Created
// hidden; Show makes it visible and brings it to the front; closing it only hides it.
#pragma once

#include "platform/desktop.h"

namespace launcher {

// The text box's size as stored; the frame around it is the desktop's.
constexpr int kAboutClientWidth = 759, kAboutClientHeight = 528;

// Where the window's frame first opens: centred on the screen, its left and top edges kept
// on it (at 0 when the window is wider or higher than the screen).
struct AboutPlacement {
  int left, top;
  bool operator==(const AboutPlacement&) const = default;
};
AboutPlacement FirstAboutPlacement(platform::ScreenSize screen, platform::WindowSize outer);

class Form2 {
 public:
  explicit Form2(platform::ScreenSize screen);
  void Show();

 private:
  platform::ScreenSize screen_;
  platform::TextWindow window_;  // the form and its one text box, Memo1
};

}  // namespace launcher
