// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The reader's text frames, headless with nothing written out: a page drawn in white and a
// page faded in greys (17 lines each). The music library is not started: its mixing is
// measured on its own.
#include <benchmark/benchmark.h>

#include "platform/application.h"
#include "platform/keys.h"
#include "reader/articles.h"
#include "reader/gpl_form.h"

namespace {

// Article 2, page 1: seventeen full lines of the interview.
template <typename Body>
void OnAFullPage(benchmark::State& state, Body body) {
  platform::Options options;
  options.headless = true;
  platform::RunProgram(options, {}, [&](platform::Application& app) {
    reader::ModuleHandle = 0;
    reader::PlayHandle = 0;
    reader::MusicPlaying = false;
    reader::GplForm form(app);
    app.GetDisplay().Initialize();
    platform::VirtualKey enter = platform::vk::Enter;
    form.FormKeyDown(enter);  // sets the text style; nothing else happens on the title
    form.MutableState().Article = 2;
    form.MutableState().Page = 1;
    form.ShowFirstPage(2);
    form.MutableState().Page = 1;
    for (auto _ : state) {
      form.MutableState().TextTop = reader::kTextTop;
      body(form);
    }
    return 0;
  });
}

void BM_ReaderFadeFrame(benchmark::State& state) {
  OnAFullPage(state, [](reader::GplForm& form) { form.FadePage(2); });
  // One fade is 15 frames: the counter gives the time of one.
  state.counters["per_frame"] =
      benchmark::Counter(15, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReaderFadeFrame)->Unit(benchmark::kMicrosecond);

void BM_ReaderWhitePage(benchmark::State& state) {
  OnAFullPage(state, [](reader::GplForm& form) { form.DrawPage(2); });
}
BENCHMARK(BM_ReaderWhitePage)->Unit(benchmark::kMicrosecond);

}  // namespace
