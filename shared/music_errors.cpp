// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "shared/music_errors.h"

#include "platform/system.h"
#include "shared/midas.h"

namespace dorq {

// Shows failed music calls in message boxes and screens module paths. The text comes from the
// library's last error, so report a failure before making another music call.
std::string LastMusicErrorText() { return MIDASgetErrorMessage(MIDASgetLastError()); }

void ReportMidasError(platform::Application& app) {
  // Shown before the close, so the text belongs to the call that failed.
  app.MessageBox(LastMusicErrorText(), "MIDAS error");
  MIDASclose();
}

void MidasErrorExit(platform::Application& app) {
  ReportMidasError(app);
  throw platform::Halt{0};
}

void ReportModuleLoadingError(platform::Application& app) {
  app.MessageBox(LastMusicErrorText(), "Module loading error");
}

std::string ModulePath(const std::string& path) { return path.substr(0, 255); }

bool IsCommandLineModule(const std::string& argument) {
  using platform::sys::Kind;
  // The length test comes first so that the substr below cannot start before the string.
  const Kind kind = argument.size() < 3 ? Kind::None : platform::sys::KindOf(argument);
  if (kind == Kind::None || kind == Kind::Folder) return false;
  std::string tail = argument.substr(argument.size() - 3);
  for (char& c : tail)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // No dot is required: an existing file named mymod passes.
  return tail == "xms" || tail == "mod" || tail == "s3m";
}

}  // namespace dorq
