// The intro's heaviest frames, headless (presentation off, the clock virtual).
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
    for (auto _ : state) frame(form);
    return 0;
  });
}

void BM_IntroEndingFrame(benchmark::State& state) {
  InIntro(state, [](intro::MainForm& form) { form.DrawEndingFrame(-200, 0); });
}
BENCHMARK(BM_IntroEndingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
