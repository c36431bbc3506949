// The music binding's whole path for a file: load, play, mix, ask, stop, free. Whatever the
// bytes, every call answers; none ends or crashes the program.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/runtime.h"
#include "shared/midas.h"

namespace {

// A headless run with no trace: the binding mixes at the clock's pace into nothing.
struct Session {
  Session() : runtime(Headless(), {}), fd(::memfd_create("module", 0)), path("/proc/self/fd/" + std::to_string(fd)) {
    MIDASstartup();
    MIDASsetOption(MIDAS_OPTION_MIXBUFLEN, 20);
    MIDASinit();
  }
  static platform::Options Headless() {
    platform::Options o;
    o.headless = true;
    return o;
  }
  platform::Runtime runtime;
  int fd;
  std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Session session;
  if (::ftruncate(session.fd, 0) != 0 || ::pwrite(session.fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  MIDASmodule module = MIDASloadModule(session.path.c_str());
  MIDASmoduleInfo info;
  MIDASgetModuleInfo(module, &info);
  MIDASmodulePlayHandle play = MIDASplayModule(module, true);
  MIDASsetMusicVolume(play, 40);
  for (int tick = 0; tick < 3; ++tick) {
    MIDASpoll();
    session.runtime.AdvanceTick();
  }
  MIDASplayStatus status;
  MIDASgetPlayStatus(play, &status);
  MIDASstopModule(play);
  MIDASfreeModule(module);
  MIDASgetErrorMessage(MIDASgetLastError());
  return 0;
}
