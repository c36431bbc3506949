// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Mixing through the binding's poll against openmpt123 rendering the same module with the
// same settings (44100 Hz, 16-bit stereo, no dither), in one run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/child.h"
#include "bench/paired.h"
#include "platform/application.h"
#include "shared/midas.h"

namespace {

// openmpt123's cost of two passes of the song: the run of three passes less the run of one,
// which takes its start-up and loading out.
double Openmpt123TwoPasses(const std::string& file) {
  auto run = [&](const char* repeat) {
    return bench::RunChild({"openmpt123", "--batch", "--quiet", "--stdout", "--samplerate", "44100", "--channels", "2",
                            "--no-float", "--dither", "0", "--repeat", repeat, file})
        .cpuSeconds;
  };
  return run("2") - run("0");
}

void BM_MixOursOverOpenmpt123(benchmark::State& state, const std::string& file) {
  if (bench::RunChild({"sh", "-c", "command -v openmpt123"}).exitCode != 0) {
    state.SkipWithError("openmpt123 is not installed (Debian package openmpt123)");
    return;
  }
  platform::Options options;
  options.headless = true;
  platform::RunProgram(options, {}, [&](platform::Application& app) {
    MIDASinit();
    MIDASmodule module = MIDASloadModule(file.c_str());
    MIDASmoduleInfo info{};
    MIDASgetModuleInfo(module, &info);
    MIDASmodulePlayHandle play = MIDASplayModule(module, true);
    const int ticks = static_cast<int>(std::lround(2 * info.lengthSeconds * 60));
    double ours = 0, theirs = 0;
    for (auto _ : state) {
      const double t0 = bench::ThreadCpuSeconds();
      for (int tick = 0; tick < ticks; ++tick) {
        MIDASpoll();
        app.WaitForNextTick();
      }
      ours += bench::ThreadCpuSeconds() - t0;
      theirs += Openmpt123TwoPasses(file);
    }
    // Per second of sound.
    bench::ReportPair(state, ours, theirs, static_cast<double>(state.iterations()) * 2 * info.lengthSeconds);
    MIDASstopModule(play);
    MIDASclose();
    return 0;
  });
}

BENCHMARK_CAPTURE(BM_MixOursOverOpenmpt123, intro_mod, DORQ_ASSETS_DIR "/intro/music.mod")
    ->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MixOursOverOpenmpt123, scroller_xm, DORQ_ASSETS_DIR "/scroller/music.xm")
    ->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MixOursOverOpenmpt123, reader_xm, DORQ_ASSETS_DIR "/reader/music.xm")
    ->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
