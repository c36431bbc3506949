// Our colour-key blit against SDL_BlitSurface on the same picture, and the additive stretch.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <span>

#include "platform/picture_list.h"

extern const platform::PictureSource intro_pictures[];
extern const std::size_t intro_pictures_count;

namespace {

const platform::PictureList& IntroPictures() {
  static const platform::PictureList list(std::span(intro_pictures, intro_pictures_count));
  return list;
}

constexpr int kIllustration = 45;

void BM_OurColourKeyBlit(benchmark::State& state) {
  const platform::Picture& p = IntroPictures()[kIllustration];
  platform::Surface target;
  for (auto _ : state) {
    platform::DrawPicture(target, p, 320, 0);
    benchmark::DoNotOptimize(target.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * p.width * p.height);
}
BENCHMARK(BM_OurColourKeyBlit);

void BM_SdlColourKeyBlit(benchmark::State& state) {
  const platform::Picture& p = IntroPictures()[kIllustration];
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<platform::Pixel*>(p.pixels.data()), p.width,
                                                        p.height, 16, p.width * 2, SDL_PIXELFORMAT_RGB565);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, platform::kScreenWidth, platform::kScreenHeight, 16,
                                                    SDL_PIXELFORMAT_RGB565);
  SDL_SetColorKey(src, SDL_TRUE, 0);
  SDL_Rect at{320, 0, p.width, p.height};
  for (auto _ : state) {
    SDL_Rect r = at;
    SDL_BlitSurface(src, nullptr, dst, &r);
    benchmark::DoNotOptimize(dst->pixels);
  }
  state.SetItemsProcessed(state.iterations() * p.width * p.height);
  SDL_FreeSurface(dst);
  SDL_FreeSurface(src);
}
BENCHMARK(BM_SdlColourKeyBlit);

void BM_AdditiveStretch400x200(benchmark::State& state) {
  const platform::Picture& p = IntroPictures()[47];
  platform::Surface target;
  for (auto _ : state) {
    platform::DrawAdditive(target, p, {30, 20, 150, 75}, 250);
    benchmark::DoNotOptimize(target.pixels.data());
  }
}
BENCHMARK(BM_AdditiveStretch400x200);

}  // namespace
