// Cost of mixing one second of each carried module through the binding's poll.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/application.h"
#include "shared/midas.h"

namespace {

void MixOneSecond(benchmark::State& state, const std::string& file) {
  platform::Options options;
  options.headless = true;
  platform::RunProgram(options, {}, [&](platform::Application& app) {
    MIDASinit();
    MIDASmodulePlayHandle play = MIDASplayModule(MIDASloadModule(file.c_str()), true);
    for (auto _ : state) {
      for (int tick = 0; tick < 60; ++tick) {
        MIDASpoll();
        app.WaitForNextTick();
      }
    }
    MIDASstopModule(play);
    MIDASclose();
    return 0;
  });
  state.SetLabel("per second of sound");
}

void BM_MixIntroMod(benchmark::State& state) { MixOneSecond(state, DORQ_ASSETS_DIR "/intro/music.mod"); }
void BM_MixScrollerXm(benchmark::State& state) { MixOneSecond(state, DORQ_ASSETS_DIR "/scroller/music.xm"); }
void BM_MixReaderXm(benchmark::State& state) { MixOneSecond(state, DORQ_ASSETS_DIR "/reader/music.xm"); }
BENCHMARK(BM_MixIntroMod)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixScrollerXm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixReaderXm)->Unit(benchmark::kMillisecond);

}  // namespace
