// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// A real window or full screen through SDL2: the 640 x 480 picture enlarged into the window
// (see scaling.h), presented 60 times a second whatever the monitor does, and shown again
// from the last presented frame whenever the desktop has spoilt it.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/application.h"
#include "platform/clean_end.h"
#include "platform/drawing/scaling.h"
#include "platform/options.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/alt_chords.h"
#include "platform/sdl/quiet_libraries.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/system.h"
#include "platform/x11/lost_display.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
constexpr Clock::duration kTick = std::chrono::nanoseconds(1000000000 / 60);

std::runtime_error SdlError(const char* what) { return std::runtime_error(std::string(what) + ": " + SDL_GetError()); }

// SDL's offscreen and dummy drivers stand in for a display that is not there; a user who
// names one in SDL_VIDEODRIVER gets it.
bool DisplayFound() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked != nullptr && *asked != '\0') return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// SDL names a window's class after the program's file unless told otherwise before video
// starts; a class the user gave in the environment stays. The application name also labels
// the program's sound on the desktop's mixer.
void NameProgram(std::string_view name) {
  const std::string value(name);
  for (const char* variable : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"})
    if (!sys::Environment(variable)) sys::SetEnvironment(variable, value);
  SDL_SetHint(SDL_HINT_APP_NAME, value.c_str());
}

class SdlBackend final : public Backend {
 public:
  SdlBackend(const Options& options, std::string_view name) : fullscreen_(!options.window), scale_(options.scale) {
    // Signals are the platform's own (clean ends), not SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    NameProgram(name);
    if (SDL_Init(0) != 0) throw SdlError("SDL");
    start_ = Clock::now();
  }

  ~SdlBackend() override {
    CloseSoundDevice();
    if (prescaled_ != nullptr) SDL_DestroyTexture(prescaled_);
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  // Video starts with the display, so a player without a window runs where no screen is. A
  // connection lost from its first moment on ends the program cleanly.
  void ConnectDisplay() override {
    if (videoStarted_) return;
    WatchDisplayConnections();
    SilenceWaylandErrors();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !DisplayFound())
      throw NoDisplay{NoDisplayText("set DISPLAY or run with --headless")};
    videoStarted_ = true;
  }

  void ShowWindow(std::string_view title) override {
    ConnectDisplay();
    // Created hidden at the picture's size; FitWindow gives it its size once its frame is known.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow(std::string(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kScreenWidth, kScreenHeight, flags);
    if (window_ == nullptr) throw SdlError("SDL window");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) throw SdlError("SDL renderer");
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                 kScreenHeight);
    if (texture_ == nullptr) throw SdlError("SDL texture");
    SDL_ShowWindow(window_);
    if (!fullscreen_) FitWindow();
    ChooseVsync();
    Draw();
  }

  void Present(const Surface& surface) override {
    last_ = surface;
    Draw();
    // Keeps the window answering the desktop during long animations; the events stay
    // queued for the message loop.
    SDL_PumpEvents();
  }

  void Poll(BackendEvents& events) override {
    if (window_ == nullptr) return;
    bool redraw = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: events.closeRequested = true; break;
        case SDL_KEYDOWN: KeyDown(e.key, events); break;
        case SDL_KEYUP:
          // An Alt whose release comes with the keyboard gone elsewhere was Alt+Tab.
          if (IsAlt(e.key.keysym.scancode) && chords_.AltReleasedAlone() && SDL_GetKeyboardFocus() == window_)
            events.keys.push_back(18);
          break;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: active_ = true; break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
              active_ = false;
              chords_.FocusLost();
              break;
            case SDL_WINDOWEVENT_DISPLAY_CHANGED: ChooseVsync(); break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED: redraw = true; break;
            default: break;
          }
          break;
        case SDL_RENDER_TARGETS_RESET: redraw = true; break;
        default: break;
      }
    }
    if (redraw) Draw();
  }

  bool Active() const override { return active_; }

  void WaitForTick(std::int64_t tick) override {
    const Clock::time_point due = start_ + tick * kTick;
    const Clock::time_point now = Clock::now();
    if (now > due + kTick) {
      // More than a period behind (a slow frame, a stall, a debugger): the pace is taken up
      // from here, so frames are not rushed out to catch up.
      start_ = now - tick * kTick;
      return;
    }
    sys::SleepUntil(due);
  }

  void MessageBox(std::string_view text, std::string_view caption) override {
    // SDL shows the box from a process of its own and waits for it: the box goes with the
    // program, and a signal ends it and the wait. Said here only when no box could be shown.
    clean_end::ForkedChildrenEnd boxEndsWithTheProgram;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, std::string(caption).c_str(), std::string(text).c_str(),
                                 window_) != 0 &&
        !clean_end::Requested())
      std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                   static_cast<int>(text.size()), text.data());
  }

  void HideCursor() override {
    if (window_ != nullptr) SDL_ShowCursor(SDL_DISABLE);
  }

  bool OpenSoundDevice(AudioSource source) override {
    CloseSoundDevice();
    SilenceAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return NoSoundDevice();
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
      bool silent = NoSoundDevice();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return silent;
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
  static bool IsAlt(SDL_Scancode s) { return s == SDL_SCANCODE_LALT || s == SDL_SCANCODE_RALT; }

  void KeyDown(const SDL_KeyboardEvent& key, BackendEvents& events) {
    const SDL_Scancode s = key.keysym.scancode;
    const bool enter = s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER;
    switch (chords_.Pressed(IsAlt(s), enter, (key.keysym.mod & KMOD_ALT) != 0, key.repeat != 0)) {
      case AltChords::Verdict::Program:
        if (auto vk = VirtualKeyFor(s, key.keysym.sym)) events.keys.push_back(*vk);
        break;
      case AltChords::Verdict::SwitchMode: SwitchMode(); break;
      case AltChords::Verdict::Desktop: break;
    }
  }

  void SwitchMode() {
    fullscreen_ = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      fullscreen_ = !fullscreen_;
      return;
    }
    if (!fullscreen_ && !fitted_) FitWindow();
    ChooseVsync();
    Draw();
  }

  // The window at the largest whole multiple of 640 x 480 that fits the desktop's usable
  // area with its frame, centred there. Done once: later the user's own size is kept.
  void FitWindow() {
    fitted_ = true;
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect usable;
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    // The frame is known once the window manager has framed the shown window.
    for (int wait = 0; wait < 20 && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
                       top + left + bottom + right == 0;
         ++wait) {
      SDL_PumpEvents();
      SDL_Delay(5);
    }
    const int multiple = WindowMultiple(usable.w, usable.h, left + right, top + bottom);
    const int w = kScreenWidth * multiple, h = kScreenHeight * multiple;
    SDL_SetWindowSize(window_, w, h);
    SDL_SetWindowPosition(window_, usable.x + left + (usable.w - left - right - w) / 2,
                          usable.y + top + (usable.h - top - bottom - h) / 2);
  }

  // Waiting for the vertical blank keeps frames whole where the refresh is a whole multiple
  // of 60 Hz; elsewhere (75 Hz, 144 Hz) it would put the pace off, and the clock alone paces.
  void ChooseVsync() {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    const bool vsync = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && VsyncSuits(mode.refresh_rate);
    SDL_RenderSetVSync(renderer_, vsync ? 1 : 0);
  }

  // Shows the last presented frame in the window as it is now.
  void Draw() {
    int w = kScreenWidth, h = kScreenHeight;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const PictureLayout layout = LayOutPicture(scale_, w, h);
    SDL_UpdateTexture(texture_, nullptr, last_.pixels.data(), kScreenWidth * sizeof(Pixel));
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Texture* source = texture_;
    if (layout.prescale > 1 && Prescale(layout.prescale)) source = prescaled_;
    SDL_SetTextureScaleMode(source, layout.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const SDL_Rect area{layout.x, layout.y, layout.w, layout.h};
    SDL_RenderCopy(renderer_, source, nullptr, &area);
    SDL_RenderPresent(renderer_);
  }

  // The picture enlarged by a whole factor, nearest neighbour, into a texture of its own;
  // false when the renderer cannot draw into textures (the picture is then filtered as it is).
  bool Prescale(int factor) {
    const int w = kScreenWidth * factor, h = kScreenHeight * factor;
    if (prescaled_ != nullptr && prescaledFactor_ != factor) {
      SDL_DestroyTexture(prescaled_);
      prescaled_ = nullptr;
    }
    if (prescaled_ == nullptr) {
      prescaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h);
      if (prescaled_ == nullptr) return false;
      prescaledFactor_ = factor;
    }
    if (SDL_SetRenderTarget(renderer_, prescaled_) != 0) return false;
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    return true;
  }

  // One line of ours where ALSA and the others would have said many; the music still runs,
  // silently, at the clock's pace.
  bool NoSoundDevice() {
    if (!toldNoSound_) std::fprintf(stderr, "no sound device (%s): the music plays silently\n", SDL_GetError());
    toldNoSound_ = true;
    return false;
  }

  bool fullscreen_;
  Scale scale_;
  bool videoStarted_ = false;
  bool fitted_ = false;
  bool active_ = true;
  bool toldNoSound_ = false;
  AltChords chords_;
  Surface last_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* prescaled_ = nullptr;
  int prescaledFactor_ = 0;
  SDL_AudioDeviceID device_ = 0;
  AudioSource source_;
  Clock::time_point start_;
};

}  // namespace

std::unique_ptr<Backend> MakeScreenBackend(const Options& options, std::string_view name) {
  return std::make_unique<SdlBackend>(options, name);
}

}  // namespace platform
