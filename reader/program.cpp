// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The reader's program block. Music failures are reported and the block goes on; any other
// error ends the program without a box.
#include <exception>

#include "reader/gpl_form.h"
#include "reader/program.h"
#include "shared/midas.h"
#include "shared/music_errors.h"

namespace reader {

int Program(platform::Application& app) {
  try {
    MIDASstartup();
    if (!MIDASsetOption(MIDAS_OPTION_MIXBUFLEN, 200)) dorq::ReportMidasError(app);
    if (!MIDASinit()) dorq::ReportMidasError(app);
    // The reader never polls: the music plays in the library's background activity.
    if (!MIDASstartBackgroundPlay(0)) dorq::ReportMidasError(app);
    app.SetTitle("ZiRKoLa DoRQ Issue #1");
    reader::GplForm gplform(app);
    app.Run();
    if (!MIDASstopBackgroundPlay()) dorq::ReportMidasError(app);
    if (!MIDASclose()) dorq::ReportMidasError(app);
  } catch (const std::exception& e) {
    app.EndedByError(e.what());
  }
  return 0;
}

}  // namespace reader
