// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The music binding's whole path for a file: load, play, mix, ask, stop, free. Whatever the
// bytes, every call answers; none ends or crashes the program.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/application.h"
#include "shared/midas.h"

namespace {

// The module's bytes go to a file in memory the binding loads by name.
struct ModuleFile {
  ModuleFile() : fd(::memfd_create("module", 0)), path("/proc/self/fd/" + std::to_string(fd)) {}
  int fd;
  std::string path;
};

platform::Options Headless() {
  platform::Options o;
  o.headless = true;
  return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ModuleFile file;
  if (::ftruncate(file.fd, 0) != 0 || ::pwrite(file.fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  // A headless run with no trace: the binding mixes at the clock's pace into nothing.
  platform::RunProgram(Headless(), {}, [&](platform::Application& app) {
    MIDASstartup();
    MIDASsetOption(MIDAS_OPTION_MIXBUFLEN, 20);
    MIDASinit();
    MIDASmodule module = MIDASloadModule(file.path.c_str());
    MIDASmoduleInfo info;
    MIDASgetModuleInfo(module, &info);
    MIDASmodulePlayHandle play = MIDASplayModule(module, true);
    MIDASsetMusicVolume(play, 40);
    for (int tick = 0; tick < 3; ++tick) {
      MIDASpoll();
      app.WaitForNextTick();
    }
    MIDASplayStatus status;
    MIDASgetPlayStatus(play, &status);
    MIDASstopModule(play);
    MIDASfreeModule(module);
    MIDASgetErrorMessage(MIDASgetLastError());
    MIDASclose();
    return 0;
  });
  return 0;
}
