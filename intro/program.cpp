// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The intro's program block.
#include "intro/main_form.h"
#include "intro/program.h"
#include "shared/midas.h"
#include "shared/music_errors.h"

namespace intro {

int Program(platform::Application& app) {
  MIDASstartup();
  if (!MIDASsetOption(MIDAS_OPTION_MIXBUFLEN, 200)) dorq::MidasErrorExit(app);
  if (!MIDASinit()) dorq::MidasErrorExit(app);
  app.SetTitle("ZiRKoLa DoRQ Issue #1");
  intro::MainForm form(app);
  app.Run();
  if (!MIDASclose()) dorq::MidasErrorExit(app);
  return 0;
}

}  // namespace intro
