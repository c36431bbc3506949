// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// TForm1, the launcher's menu: a borderless window cut to the skin's outline, four items lit
// on hover, two carried programs started from them, the About window and quitting.
#pragma once

#include <string_view>

#include "launcher/about_form.h"
#include "launcher/hot_areas.h"
#include "launcher/menu_picture.h"
#include "launcher/menu_pointer.h"
#include "platform/desktop.h"
#include "platform/desktop_application.h"
#include "shared/file_store.h"

namespace launcher {

// CoolForm1: the skin that fills the form. Placed on the form, it gives the window its
// stored outline and icon at once.
struct CoolForm {
  explicit CoolForm(platform::SkinWindow& window);
  platform::RgbImage Picture;
};

class Form1 {
 public:
  // Created in the order of the form's description: the window with its skin and outline,
  // the highlight pictures (hidden), then the two stores write the carried programs.
  Form1(platform::DesktopApplication& app, platform::ScreenSize screen);

  // The About window the menu shows (created after this form).
  void SetAboutForm(Form2& about) { about_ = &about; }
  // Shows the window centred on the screen.
  void Show();

  // Event handlers.
  void CoolButton3Click();
  void CoolButton4Click();
  void CoolButton5Click();
  void CoolButton6Click();
  void Image1Click() { CoolButton3Click(); }
  void Image2Click() { CoolButton4Click(); }
  void Image3Click();
  void Image4Click() { CoolButton6Click(); }

 private:
  // Starts a carried program; one that does not start is said in a box.
  void Start(const dorq::FileSource& store, std::string_view program);
  void OnPointer(const platform::PointerEvent& e);
  void Click(Component c);
  void SetLights(const Lights& lights);

  platform::DesktopApplication& app_;
  platform::ScreenSize screen_;
  Form2* about_ = nullptr;
  platform::SkinWindow window_;
  CoolForm CoolForm1;
  HighlightPictures images_;  // Image1 .. Image4, all hidden at the start
  Lights lights_{};
  MenuPointer pointer_;
  dorq::FileSource FileSource1;  // the scroller
  dorq::FileSource FileSource2;  // the reader
};

}  // namespace launcher
