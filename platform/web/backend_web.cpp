// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The program in a web page: the 640 x 480 picture on the page's canvas (enlarged there as
// scaling.h lays it out), keys from the page, the sound handed to the page as the clock makes
// it, and the run paced at 60 frames a second by sleeping between frames, which gives the page
// its turn; out of sight (the page hidden) the run's clock stands still. What touches mean is
// handed on to the page as the program names it (see touch.h). The page's side is
// page/program.js; here it is reached as Module.dorq.
#include <emscripten.h>

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/drawing/scaling.h"
#include "platform/options.h"
#include "platform/runtime/alt_chords.h"
#include "platform/runtime/backend.h"
#include "platform/web/web_keys.h"

// The page's side. A run under node has none: the programs run there headless only.
EM_JS(int, dorq_page_found, (), { return typeof Module.dorq === 'object' ? 1 : 0; });
EM_JS(void, dorq_page_show, (const char* title), { Module.dorq.show(UTF8ToString(title)); });
EM_JS(void, dorq_page_present, (const std::uint8_t* rgba), {
  Module.dorq.present(HEAPU8.subarray(rgba, rgba + 640 * 480 * 4));
});
EM_JS(void, dorq_page_lay_out, (int x, int y, int w, int h, int prescale, int linear), {
  Module.dorq.layOut({x : x, y : y, w : w, h : h, prescale : prescale, linear : linear != 0});
});
EM_JS(void, dorq_page_box, (const char* text, const char* caption), {
  Module.dorq.box(UTF8ToString(text), UTF8ToString(caption));
});
EM_JS(int, dorq_page_box_open, (), { return Module.dorq.boxOpen() ? 1 : 0; });
EM_JS(void, dorq_page_touch_map, (const char* json), { Module.dorq.touchMap(JSON.parse(UTF8ToString(json))); });
EM_JS(void, dorq_page_hide_cursor, (), { Module.dorq.hideCursor(); });
EM_JS(void, dorq_page_sound, (const std::int16_t* stereo, int frames), {
  Module.dorq.sound(HEAP16.subarray(stereo >> 1, (stereo >> 1) + 2 * frames));
});

namespace platform {

namespace {

constexpr double kTickMs = 1000.0 / 60;
constexpr unsigned kHiddenCheckMs = 100;

std::string JsonKey(const std::optional<VirtualKey>& key) { return key ? std::to_string(*key) : "null"; }

std::string JsonKeys(const std::vector<VirtualKey>& keys) {
  std::string out = "[";
  for (VirtualKey k : keys) out += (out.size() > 1 ? "," : "") + std::to_string(k);
  return out + "]";
}

std::string TouchMapJson(const TouchMap& map) {
  std::string entries = "[";
  for (const TouchEntry& e : map.entries) {
    if (entries.size() > 1) entries += ",";
    entries += "{\"x\":" + std::to_string(e.x) + ",\"y\":" + std::to_string(e.y) + ",\"w\":" + std::to_string(e.w) +
               ",\"h\":" + std::to_string(e.h) + ",\"keys\":" + JsonKeys(e.keys) + "}";
  }
  return "{\"tapUpper\":" + JsonKey(map.tapUpper) + ",\"tapLower\":" + JsonKey(map.tapLower) +
         ",\"swipeUp\":" + JsonKey(map.swipeUp) + ",\"swipeDown\":" + JsonKey(map.swipeDown) +
         ",\"back\":" + JsonKey(map.back) + ",\"entries\":" + entries + "]}";
}

class WebBackend;
WebBackend* g_page = nullptr;  // the one the page's events go to

class WebBackend final : public Backend {
 public:
  explicit WebBackend(const Options& options) : scale_(options.scale) {
    for (std::uint32_t p = 0; p < colours_.size(); ++p) {
      const Rgb c = ToRgb(static_cast<Pixel>(p));
      // Little-endian: the bytes R, G, B, A as ImageData wants them.
      colours_[p] = c.r | (c.g << 8) | (c.b << 16) | 0xff000000u;
    }
    start_ = emscripten_get_now();
    g_page = this;
  }
  ~WebBackend() override {
    if (g_page == this) g_page = nullptr;
  }

  void ConnectDisplay() override {
    if (!dorq_page_found()) throw NoDisplay{"no display: no page to show the program in (run with --headless)"};
  }

  void ShowWindow(std::string_view title) override {
    ConnectDisplay();
    dorq_page_show(std::string(title).c_str());
    shown_ = true;
    if (!touchMap_.empty()) dorq_page_touch_map(touchMap_.c_str());
  }

  void Present(const Surface& surface) override {
    const Pixel* from = surface.pixels.data();
    for (std::size_t i = 0; i < rgba_.size(); ++i) rgba_[i] = colours_[from[i]];
    dorq_page_present(reinterpret_cast<const std::uint8_t*>(rgba_.data()));
  }

  void Poll(BackendEvents& events) override {
    while (!keys_.empty()) {
      events.keys.push_back(keys_.front());
      keys_.pop_front();
    }
  }

  bool Active() const override { return active_; }

  void WaitForTick(std::int64_t tick) override {
    // Hidden, the run waits where it is; shown again, it goes on from this frame as if no
    // time had passed.
    if (hidden_) {
      const double from = emscripten_get_now();
      while (hidden_) emscripten_sleep(kHiddenCheckMs);
      start_ += emscripten_get_now() - from;
    }
    const double due = start_ + static_cast<double>(tick) * kTickMs;
    const double now = emscripten_get_now();
    // More than a period behind (a slow frame): the pace is taken up from here,
    // so frames are not rushed out to catch up. The page still gets its turn.
    if (now > due + kTickMs) start_ = now - static_cast<double>(tick) * kTickMs;
    emscripten_sleep(now < due ? static_cast<unsigned>(due - now) : 0);
  }

  // The box is the page's; the program waits for it to be closed, as for a box on the desktop.
  void MessageBox(std::string_view text, std::string_view caption) override {
    dorq_page_box(std::string(text).c_str(), std::string(caption).c_str());
    while (dorq_page_box_open()) emscripten_sleep(20);
  }

  void HideCursor() override {
    if (shown_) dorq_page_hide_cursor();
  }

  void SetTouchMap(const TouchMap& map) override {
    touchMap_ = TouchMapJson(map);
    if (shown_) dorq_page_touch_map(touchMap_.c_str());
  }

  // The page plays the sound the clock pulls (see Play): it is the WAV's own, tick by tick.
  bool OpenSoundDevice(AudioSource) override { return false; }
  void CloseSoundDevice() override {}
  void Play(const std::int16_t* stereo, int frames) override {
    if (shown_) dorq_page_sound(stereo, frames);
  }

  // The page's events, as they come.
  int KeyDown(const char* code, const char* key, bool altHeld, bool repeat, bool numLock) {
    const std::string_view c(code);
    switch (chords_.Pressed(IsAlt(c), c == "Enter" || c == "NumpadEnter", altHeld, repeat)) {
      case AltChords::Verdict::Program:
        if (auto vk = VirtualKeyForWebKey(c, key, numLock)) keys_.push_back(*vk);
        return 0;
      case AltChords::Verdict::SwitchMode: return 1;
      case AltChords::Verdict::Desktop: return 0;
    }
    return 0;
  }
  void KeyUp(const char* code) {
    if (IsAlt(code) && chords_.AltReleasedAlone()) keys_.push_back(18);
  }
  // A touch's key, as the program named it: into the keyboard's queue.
  void TouchKey(VirtualKey key) { keys_.push_back(key); }
  void Visible(bool visible) { hidden_ = !visible; }
  void Focus(bool active) {
    active_ = active;
    if (!active) chords_.FocusLost();
  }
  void Resize(int w, int h) {
    const PictureLayout l = LayOutPicture(scale_, w, h);
    dorq_page_lay_out(l.x, l.y, l.w, l.h, l.prescale, l.linear ? 1 : 0);
  }

 private:
  static bool IsAlt(std::string_view code) { return code == "AltLeft" || code == "AltRight"; }

  Scale scale_;
  bool shown_ = false;
  bool active_ = true;
  bool hidden_ = false;
  std::string touchMap_;
  double start_ = 0;
  AltChords chords_;
  std::deque<VirtualKey> keys_;
  std::array<std::uint32_t, 65536> colours_;
  std::array<std::uint32_t, kScreenWidth * kScreenHeight> rgba_{};
};

}  // namespace

std::unique_ptr<Backend> MakeScreenBackend(const Options& options, std::string_view) {
  return std::make_unique<WebBackend>(options);
}

}  // namespace platform

// Called by the page, with a key's code and key written into the text buffer first (the calls
// come while the program sleeps between frames, so they pass no strings of their own). KeyDown
// answers 1 when the key switches between the page and the full screen (Alt+Enter), which the
// page must do while it handles the key.
namespace {
constexpr int kTextSize = 64;
char g_texts[2][kTextSize];
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE char* dorq_texts() { return &g_texts[0][0]; }
EMSCRIPTEN_KEEPALIVE int dorq_key_down(int alt, int repeat, int numLock) {
  g_texts[0][kTextSize - 1] = g_texts[1][kTextSize - 1] = '\0';
  return platform::g_page ? platform::g_page->KeyDown(g_texts[0], g_texts[1], alt != 0, repeat != 0, numLock != 0) : 0;
}
EMSCRIPTEN_KEEPALIVE void dorq_key_up() {
  g_texts[0][kTextSize - 1] = '\0';
  if (platform::g_page) platform::g_page->KeyUp(g_texts[0]);
}
EMSCRIPTEN_KEEPALIVE void dorq_touch_key(int key) {
  if (platform::g_page && key > 0 && key < 256) platform::g_page->TouchKey(static_cast<platform::VirtualKey>(key));
}
EMSCRIPTEN_KEEPALIVE void dorq_visible(int visible) {
  if (platform::g_page) platform::g_page->Visible(visible != 0);
}
EMSCRIPTEN_KEEPALIVE void dorq_focus(int active) {
  if (platform::g_page) platform::g_page->Focus(active != 0);
}
EMSCRIPTEN_KEEPALIVE void dorq_resize(int w, int h) {
  if (platform::g_page) platform::g_page->Resize(w, h);
}
}
