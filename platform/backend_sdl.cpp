// A real window or full screen through SDL2: the 640 x 480 picture scaled with sharp pixels
// into the largest 4:3 area, presented 60 times a second whatever the monitor does.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/backend.h"
#include "platform/lost_display.h"
#include "platform/options.h"
#include "platform/sdl_keys.h"

namespace platform {

namespace {

class SdlBackend final : public Backend {
 public:
  explicit SdlBackend(const Options& options) : fullscreen_(!options.window) {
    // Signals are the platform's own (clean ends), not SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(0) != 0) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    start_ = SDL_GetPerformanceCounter();
  }

  ~SdlBackend() override {
    CloseSoundDevice();
    // On a lost connection the renderer's teardown would talk to a dead server: the process
    // is ending, so what it holds there is left to the end.
    if (DisplayConnectionLost()) return;
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  void ShowWindow(std::string_view title) override {
    // Video starts with the window, so a player without one runs where no screen is.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    Uint32 flags = fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE;
    int w = kScreenWidth, h = kScreenHeight;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
      if (fullscreen_) {
        w = desktop.w, h = desktop.h;
      } else {
        // A window at the largest whole multiple of 640 x 480 that leaves room on the desktop.
        int scale = std::max(1, std::min(desktop.w * 4 / 5 / kScreenWidth, desktop.h * 4 / 5 / kScreenHeight));
        w = kScreenWidth * scale, h = kScreenHeight * scale;
      }
    }
    window_ = SDL_CreateWindow(std::string(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (window_ == nullptr) throw std::runtime_error(std::string("SDL window: ") + SDL_GetError());
    WatchDisplayConnection(window_);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) throw std::runtime_error(std::string("SDL renderer: ") + SDL_GetError());
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                 kScreenHeight);
    if (texture_ == nullptr) throw std::runtime_error(std::string("SDL texture: ") + SDL_GetError());
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
  }

  void Present(const Surface& surface) override {
    if (DisplayConnectionLost()) return;
    SDL_UpdateTexture(texture_, nullptr, surface.pixels.data(), kScreenWidth * sizeof(Pixel));
    SDL_RenderClear(renderer_);
    SDL_Rect area = PictureArea();
    SDL_RenderCopy(renderer_, texture_, nullptr, &area);
    SDL_RenderPresent(renderer_);
    // Keeps the window answering the desktop during long animations; the events stay
    // queued for the message loop.
    SDL_PumpEvents();
  }

  void Poll(BackendEvents& events) override {
    if (window_ == nullptr || DisplayConnectionLost()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: events.closeRequested = true; break;
        case SDL_KEYDOWN:
          if (auto key = VirtualKeyFor(e.key.keysym.scancode, e.key.keysym.sym)) events.keys.push_back(*key);
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) active_ = true;
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) active_ = false;
          break;
        default: break;
      }
    }
  }

  bool Active() const override { return active_; }

  void WaitForTick(std::int64_t tick) override {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 target = start_ + static_cast<Uint64>(tick) * frequency / 60;
    Uint64 now = SDL_GetPerformanceCounter();
    if (now > target + frequency / 4) {
      // Far behind (a stall, a debugger): take up the pace from here instead of racing.
      start_ = now - static_cast<Uint64>(tick) * frequency / 60;
      return;
    }
    while (now < target) {
      Uint64 left_ms = (target - now) * 1000 / frequency;
      if (left_ms > 2) SDL_Delay(static_cast<Uint32>(left_ms - 1));
      now = SDL_GetPerformanceCounter();
    }
  }

  void MessageBox(std::string_view text, std::string_view caption) override {
    if (DisplayConnectionLost() || SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, std::string(caption).c_str(), std::string(text).c_str(),
                                 window_) != 0)
      std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                   static_cast<int>(text.size()), text.data());
  }

  void HideCursor() override {
    if (window_ != nullptr) SDL_ShowCursor(SDL_DISABLE);
  }

  bool OpenSoundDevice(AudioSource source) override {
    CloseSoundDevice();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    source_ = std::move(source);
    SDL_AudioSpec want{}, have{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = [](void* self, Uint8* stream, int len) {
      static_cast<SdlBackend*>(self)->source_(reinterpret_cast<std::int16_t*>(stream), len / 4);
    };
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void CloseSoundDevice() override {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
  }

 private:
  // The largest 4:3 area of the window, centred; the rest stays black.
  SDL_Rect PictureArea() const {
    int w = kScreenWidth, h = kScreenHeight;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    int aw = w, ah = w * 3 / 4;
    if (ah > h) ah = h, aw = h * 4 / 3;
    return {(w - aw) / 2, (h - ah) / 2, aw, ah};
  }

  bool fullscreen_;
  bool active_ = true;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_AudioDeviceID device_ = 0;
  AudioSource source_;
  Uint64 start_ = 0;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(const Options& options) { return std::make_unique<SdlBackend>(options); }

}  // namespace platform
