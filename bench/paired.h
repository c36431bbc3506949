// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Two ways of doing the same work timed side by side in one run, in alternating batches of
// this thread's CPU time, so that a busy machine slows both alike; the ratio is the figure.
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

namespace bench {

inline double ThreadCpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Sets the counters ours_us and theirs_us (per call) and ratio = ours / theirs.
inline void ReportPair(benchmark::State& state, double ours, double theirs, double calls) {
  state.counters["ours_us"] = ours / calls * 1e6;
  state.counters["theirs_us"] = theirs / calls * 1e6;
  state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
}

template <typename Ours, typename Theirs>
void Paired(benchmark::State& state, int batch, Ours ours, Theirs theirs) {
  double oursTime = 0, theirsTime = 0, calls = 0;
  for (auto _ : state) {
    double t0 = ThreadCpuSeconds();
    for (int i = 0; i < batch; ++i) ours();
    double t1 = ThreadCpuSeconds();
    for (int i = 0; i < batch; ++i) theirs();
    double t2 = ThreadCpuSeconds();
    oursTime += t1 - t0;
    theirsTime += t2 - t1;
    calls += batch;
  }
  ReportPair(state, oursTime, theirsTime, calls);
}

}  // namespace bench
