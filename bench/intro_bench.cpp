// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The intro's frames, headless (presentation off, the clock virtual).
#include <benchmark/benchmark.h>

#include "intro/main_form.h"
#include "platform/application.h"

namespace {

template <typename Frame>
void InIntro(benchmark::State& state, Frame frame) {
  platform::Options options;
  options.headless = true;
  platform::RunProgram(options, {}, [&](platform::Application& app) {
    intro::MainForm form(app);
    app.GetDisplay().Initialize();
    frame(form);  // once outside the timing: the show's first tick plays the slide-in
    for (auto _ : state) frame(form);
    return 0;
  });
}

// A frame of the show: fill, illustration, logo, the credit rows (112 glyph places), banner.
void BM_IntroShowFrame(benchmark::State& state) {
  InIntro(state, [](intro::MainForm& form) { form.DXTimerTimer(); });
}
BENCHMARK(BM_IntroShowFrame)->Unit(benchmark::kMicrosecond);

void BM_IntroEndingFrame(benchmark::State& state) {
  InIntro(state, [](intro::MainForm& form) { form.DrawEndingFrame(-200, 0); });
}
BENCHMARK(BM_IntroEndingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
