// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// A presented frame made into a video picture, and into a dumped PNG.
#include <benchmark/benchmark.h>

#include <span>

#include "platform/capture/y4m_writer.h"
#include "platform/picture_list.h"
#include "platform/png.h"

extern const platform::PictureSource intro_pictures[];
extern const std::size_t intro_pictures_count;

namespace {

// The intro's illustration over a gradient: a frame with detail and flat areas.
const platform::Surface& AFrame() {
  static const platform::Surface frame = [] {
    platform::Surface s;
    for (int y = 0; y < platform::kScreenHeight; ++y)
      for (int x = 0; x < platform::kScreenWidth; ++x) s.Row(y)[x] = platform::Rgb565(x / 3, y / 2, 90);
    const platform::PictureList list(std::span(intro_pictures, intro_pictures_count));
    platform::DrawPicture(s, list[45], 320, 0);
    return s;
  }();
  return frame;
}

void BM_Y4mPicture(benchmark::State& state) {
  platform::Y4mWriter video("/dev/null", static_cast<int>(state.range(0)));
  for (auto _ : state) {
    video.SetPicture(AFrame());
    video.WriteTick();
  }
}
BENCHMARK(BM_Y4mPicture)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_PngFrame(benchmark::State& state) {
  for (auto _ : state) platform::WritePng("/dev/null", AFrame());
}
BENCHMARK(BM_PngFrame)->Unit(benchmark::kMillisecond);

}  // namespace
