// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The launcher's program block.
#include "launcher/about_form.h"
#include "launcher/menu_form.h"
#include "platform/desktop.h"
#include "platform/desktop_application.h"

namespace {

// Opens the display, builds the menu and the About window, and hands control to the application's
// run.
int LauncherProgram(platform::DesktopApplication& app) {
  const platform::ScreenSize screen = platform::OpenDisplay();
  launcher::Form1 form1(app, screen);
  launcher::Form2 form2(screen);
  // Linked before the run starts, since form1 ignores About clicks while it has no form2.
  form1.SetAboutForm(form2);
  app.Run([&] { form1.Show(); });
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return platform::RunDesktopProgram("launcher", argc, argv, LauncherProgram); }
