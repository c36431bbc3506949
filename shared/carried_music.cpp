// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "shared/carried_music.h"

#include <cstdio>
#include <exception>

#include "shared/music_errors.h"

namespace dorq {

bool StartCarriedModule(platform::Application& app, const std::string& fileName, MIDASmodule& module,
                        MIDASmodulePlayHandle& play, const MusicFailure& onFailure) {
  const std::string path = ModulePath(fileName);
  if (play != 0) {
    if (!MIDASstopModule(play)) onFailure();
    play = 0;
  }
  if (module != 0) {
    if (!MIDASfreeModule(module)) onFailure();
    module = 0;
  }
  module = MIDASloadModule(path.c_str());
  if (module == 0) {
    ReportModuleLoadingError(app);
    return false;
  }
  play = MIDASplayModule(module, true);
  if (play == 0) onFailure();
  MIDASmoduleInfo info;
  if (!MIDASgetModuleInfo(module, &info)) onFailure();
  return true;
}

bool StartCommandLineModule(const std::vector<std::string>& args, MIDASmodule& module, MIDASmodulePlayHandle& play) {
  try {
    if (args.empty() || !IsCommandLineModule(args[0])) return false;
    const std::string path = ModulePath(args[0]);
    module = MIDASloadModule(path.c_str());
    // Not tested, as the players do; but whoever named the file is told why it is silent.
    if (module == 0) std::fprintf(stderr, "%s: not played: %s\n", path.c_str(), LastMusicErrorText().c_str());
    play = MIDASplayModule(module, true);
    return true;
  } catch (const std::exception&) {
    // A module of the user's that does not play is no reason to stop.
    return false;
  }
}

}  // namespace dorq
