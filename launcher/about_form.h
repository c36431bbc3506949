// TForm2, the About window: a framed window holding the page of text art. Created
// hidden; Show makes it visible and brings it to the front; closing it only hides it.
#pragma once

#include "platform/desktop.h"

namespace launcher {

constexpr int kAboutOuterWidth = 767, kAboutOuterHeight = 560;     // frame included
constexpr int kAboutClientWidth = 759, kAboutClientHeight = 528;

// Where the window first opens: centred on the screen, its left and top edges kept on it.
struct AboutPlacement {
  int left, top;
  bool operator==(const AboutPlacement&) const = default;
};
AboutPlacement FirstAboutPlacement(platform::ScreenSize screen);

class Form2 {
 public:
  explicit Form2(platform::ScreenSize screen);
  void Show();

 private:
  platform::ScreenSize screen_;
  platform::TextWindow window_;  // the form and its one text box, Memo1
};

}  // namespace launcher
