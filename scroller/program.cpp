// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The scroller's program block.
#include <exception>

#include "scroller/main_form.h"
#include "scroller/program.h"
#include "shared/midas.h"
#include "shared/music_errors.h"

namespace scroller {

int Program(platform::Application& app) {
  try {
    MIDASstartup();
    if (!MIDASsetOption(MIDAS_OPTION_MIXBUFLEN, 200)) dorq::MidasErrorExit(app);
    if (!MIDASinit()) dorq::MidasErrorExit(app);
    app.SetTitle("ZiRKoLa DoRQ Issue #1");
    scroller::MainForm form(app);
    app.Run();
    // The ending has closed the library already; a second close is harmless.
    if (!MIDASclose()) dorq::MidasErrorExit(app);
  } catch (const std::exception& e) {
    // Any error ends the scroller without a box; the error exit's Halt is no exception and
    // passes.
    app.EndedByError(e.what());
  }
  return 0;
}

}  // namespace scroller
