// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Whole programs as a user runs them, headless: start-up to the first frame, and capturing a
// whole intro to a YUV4MPEG2 stream.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "bench/child.h"

namespace {

// From exec to the first presented frame, then the normal end (wall time, CPU in a counter).
void BM_StartUpToFirstFrame(benchmark::State& state, const std::string& program) {
  const std::string binary = std::string(DORQ_BUILD_DIR) + "/" + program + "/" + program;
  double cpu = 0;
  for (auto _ : state) {
    bench::ChildCost cost = bench::RunChild({binary, "--headless", "--until", "f1"});
    if (cost.exitCode != 0) state.SkipWithError("the program failed");
    state.SetIterationTime(cost.wallSeconds);
    cpu += cost.cpuSeconds;
  }
  state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK_CAPTURE(BM_StartUpToFirstFrame, intro, "intro")->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUpToFirstFrame, scroller, "scroller")->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUpToFirstFrame, reader, "reader")->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// The whole intro (start delay, show, ending: about 2,700 ticks) to a Y4M file; the counters
// give its CPU time and the pictures written per second of CPU.
void BM_IntroCaptureY4m(benchmark::State& state) {
  const std::string binary = std::string(DORQ_BUILD_DIR) + "/intro/intro";
  const std::string out = std::string(DORQ_BUILD_DIR) + "/bench-capture.y4m";
  double cpu = 0, pictures = 0;
  for (auto _ : state) {
    bench::ChildCost cost = bench::RunChild({binary, "--headless", "--keys", "40000ms:space", "--y4m", out});
    if (cost.exitCode != 0) state.SkipWithError("the program failed");
    struct stat st{};
    ::stat(out.c_str(), &st);
    pictures += static_cast<double>(st.st_size) / (640 * 480 * 3 / 2 + 6);  // the header is under one
    state.SetIterationTime(cost.cpuSeconds);
    cpu += cost.cpuSeconds;
  }
  std::remove(out.c_str());
  state.counters["cpu_s"] = cpu / static_cast<double>(state.iterations());
  state.counters["pictures_per_cpu_s"] = pictures / cpu;
}
BENCHMARK(BM_IntroCaptureY4m)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
