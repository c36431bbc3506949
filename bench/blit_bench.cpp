// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Our picture draws against SDL's on the same pictures (RLE-accelerated where keyed), every
// picture of the three programs; our fill against memset; the additive stretch.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <span>
#include <string>

#include "bench/paired.h"
#include "platform/picture_list.h"

extern const platform::PictureSource intro_pictures[], scroller_pictures[], reader_pictures[];
extern const std::size_t intro_pictures_count, scroller_pictures_count, reader_pictures_count;

namespace {

const platform::PictureList& Pictures(const std::string& program) {
  static const platform::PictureList intro(std::span(intro_pictures, intro_pictures_count));
  static const platform::PictureList scroller(std::span(scroller_pictures, scroller_pictures_count));
  static const platform::PictureList reader(std::span(reader_pictures, reader_pictures_count));
  return program == "intro" ? intro : program == "scroller" ? scroller : reader;
}

SDL_Surface* ScreenSurface() {
  return SDL_CreateRGBSurfaceWithFormat(0, platform::kScreenWidth, platform::kScreenHeight, 16, SDL_PIXELFORMAT_RGB565);
}

void Scramble(platform::Surface& s) {
  for (std::size_t i = 0; i < s.pixels.size(); ++i) s.pixels[i] = static_cast<platform::Pixel>(i * 40503u);
}

void BM_BlitOursOverSdlRle(benchmark::State& state, const std::string& program, int index) {
  const platform::Picture& p = Pictures(program)[index];
  // SDL reads the rows we read; a keyed picture, which we keep as runs, is laid out whole
  // for SDL to make its own runs from.
  platform::PixelBuffer laidOut;
  const platform::Pixel* pixels = p.pixels.data();
  if (p.transparency != platform::Transparency::None) {
    laidOut.resize(static_cast<std::size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y) p.Row(y, laidOut.data() + static_cast<std::size_t>(y) * p.width);
    pixels = laidOut.data();
  }
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<platform::Pixel*>(pixels), p.width, p.height, 16,
                                                        p.width * 2, SDL_PIXELFORMAT_RGB565);
  if (p.transparency != platform::Transparency::None) {
    SDL_SetColorKey(src, SDL_TRUE, p.Key());
    SDL_SetSurfaceRLE(src, 1);
  }
  SDL_Surface* dst = ScreenSurface();
  platform::Surface ours;
  // Same output first, byte for byte, over a target where every pixel differs.
  Scramble(ours);
  std::memcpy(dst->pixels, ours.pixels.data(), ours.pixels.size() * 2);
  SDL_Rect at{0, 0, p.width, p.height};
  SDL_BlitSurface(src, nullptr, dst, &at);  // also encodes the runs, outside the timing
  platform::DrawPicture(ours, p, 0, 0);
  if (std::memcmp(dst->pixels, ours.pixels.data(), ours.pixels.size() * 2) != 0) state.SkipWithError("outputs differ");
  // Timed, both draw into the same memory: the same addresses, alignment and caches.
  SDL_FreeSurface(dst);
  dst = SDL_CreateRGBSurfaceWithFormatFrom(ours.pixels.data(), platform::kScreenWidth, platform::kScreenHeight, 16,
                                           platform::kScreenWidth * 2, SDL_PIXELFORMAT_RGB565);
  SDL_Rect first = at;
  SDL_BlitSurface(src, nullptr, dst, &first);  // maps the blit to the new target, untimed
  bench::Paired(
      state, 20, [&] { platform::DrawPicture(ours, p, 0, 0); benchmark::ClobberMemory(); },
      [&] {
        SDL_Rect r = at;
        SDL_BlitSurface(src, nullptr, dst, &r);
        benchmark::ClobberMemory();
      });
  state.SetLabel(std::to_string(p.width) + "x" + std::to_string(p.height) +
                 (p.transparency == platform::Transparency::None ? " opaque" : " keyed"));
  SDL_FreeSurface(dst);
  SDL_FreeSurface(src);
}

// One pair per picture: BM_BlitOursOverSdlRle/PROGRAM/INDEX.
const bool registered = [] {
  const std::pair<const char*, std::size_t> programs[] = {
      {"intro", intro_pictures_count}, {"scroller", scroller_pictures_count}, {"reader", reader_pictures_count}};
  for (auto [program, count] : programs) {
    const platform::PictureSource* sources =
        std::string(program) == "intro" ? intro_pictures : std::string(program) == "scroller" ? scroller_pictures : reader_pictures;
    for (std::size_t i = 0; i < count; ++i) {
      if (sources[i].data == nullptr) continue;
      benchmark::RegisterBenchmark(("BM_BlitOursOverSdlRle/" + std::string(program) + "/" + std::to_string(i)).c_str(),
                                   BM_BlitOursOverSdlRle, std::string(program), static_cast<int>(i));
    }
  }
  return true;
}();

// Fill of the whole surface against memset of the same bytes: arg 0 is black (one byte
// repeated), arg 1 a colour whose two bytes differ.
void BM_FillOverMemset(benchmark::State& state) {
  const platform::Pixel colour = state.range(0) == 0 ? 0 : platform::Rgb565(40, 90, 200);
  platform::Surface s;
  bench::Paired(
      state, 50, [&] { s.Fill(colour); benchmark::ClobberMemory(); },
      [&] {
        std::memset(s.pixels.data(), 0, s.pixels.size() * sizeof(platform::Pixel));
        benchmark::ClobberMemory();
      });
}
BENCHMARK(BM_FillOverMemset)->Arg(0)->Arg(1);

void BM_AdditiveStretch150x75(benchmark::State& state) {
  const platform::Picture& p = Pictures("intro")[47];
  platform::Surface target;
  for (auto _ : state) {
    platform::DrawAdditive(target, p, {30, 20, 150, 75}, 250);
    benchmark::DoNotOptimize(target.pixels.data());
  }
}
BENCHMARK(BM_AdditiveStretch150x75)->Unit(benchmark::kMicrosecond);

}  // namespace
