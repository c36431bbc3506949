// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Cost of one regular frame of the scroller (pictures, additive logo, text band, poll),
// headless with nothing written out.
#include <benchmark/benchmark.h>

#include "platform/application.h"
#include "scroller/main_form.h"
#include "shared/midas.h"

namespace {

void BM_ScrollerRegularFrame(benchmark::State& state) {
  platform::Options options;
  options.headless = true;
  platform::RunProgram(options, {}, [&](platform::Application& app) {
    // Each run is a fresh program: the module-wide handles start empty.
    scroller::ModuleHandle = 0;
    scroller::PlayHandle = 0;
    scroller::MusicPlaying = false;
    MIDASstartup();
    MIDASinit();
    {
      scroller::MainForm form(app);
      app.GetDisplay().Initialize();  // loads and starts the carried module
      form.DXTimerTimer();            // the opening slide-in
      for (auto _ : state) form.DXTimerTimer();
    }
    MIDASclose();
    return 0;
  });
}
BENCHMARK(BM_ScrollerRegularFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
