// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// modplay FILE [--seconds N] [--wav OUT]: plays a module through the programs' own music
// binding and tells what it is. With --wav the sound goes to the file, as fast as it mixes.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/system.h"
#include "shared/midas.h"

namespace {

constexpr double kMaxSeconds = 86400;

int Usage() {
  std::fprintf(stderr, "usage: modplay FILE [--seconds N] [--wav OUT]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args = platform::sys::Arguments(argc, argv);
  std::string file, wav;
  double seconds = -1;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--seconds" && i + 1 < args.size()) {
      const char* number = args[++i].c_str();
      char* end = nullptr;
      seconds = std::strtod(number, &end);
      // A finite, non-negative count, at most a day: the tick count below must fit.
      if (end == number || *end != '\0' || !(seconds >= 0 && seconds <= kMaxSeconds)) {
        std::fprintf(stderr, "modplay: --seconds wants a number of seconds from 0 to %g, not '%s'\n", kMaxSeconds,
                     number);
        return 2;
      }
    } else if (a == "--wav" && i + 1 < args.size()) {
      wav = args[++i];
    } else if (file.empty() && !a.starts_with("--")) {
      file = a;
    } else {
      return Usage();
    }
  }
  if (file.empty()) return Usage();

  platform::Options options;
  options.headless = !wav.empty();
  options.wav = wav;
  return platform::RunProgram(options, {}, [&](platform::Application& app) {
    MIDASstartup();
    if (!MIDASinit()) {
      std::fprintf(stderr, "modplay: %s\n", MIDASgetErrorMessage(MIDASgetLastError()));
      return 1;
    }
    MIDASmodule module = MIDASloadModule(file.c_str());
    MIDASmoduleInfo info{};
    if (module == 0 || !MIDASgetModuleInfo(module, &info)) {
      std::fprintf(stderr, "modplay: cannot play %s: %s\n", file.c_str(), MIDASgetErrorMessage(MIDASgetLastError()));
      MIDASclose();
      return 1;
    }
    std::printf("title:    %s\nformat:   %s\nchannels: %u\npatterns: %u\norders:   %u\nlength:   %.1f s\n",
                info.songName, info.format, info.numChannels, info.numPatterns, info.songLength, info.lengthSeconds);
    std::fflush(stdout);
    double play = seconds >= 0 ? seconds : std::min(info.lengthSeconds, kMaxSeconds);
    MIDASmodulePlayHandle handle = MIDASplayModule(module, false);
    for (long tick = 0; tick < static_cast<long>(play * 60); ++tick) {
      MIDASpoll();
      app.WaitForNextTick();
    }
    MIDASstopModule(handle);
    MIDASfreeModule(module);
    MIDASclose();
    return 0;
  });
}
