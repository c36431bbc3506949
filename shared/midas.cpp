// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "shared/midas.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <libopenmpt/libopenmpt.hpp>

#include "platform/audio.h"
#include "platform/system.h"
#include "platform/trace.h"
#include "shared/module_check.h"

namespace {

struct Play {
  MIDASmodule module;
  unsigned volume = MIDAS_MAX_VOLUME;
};

struct Player {
  std::mutex mutex;
  bool initialized = false;
  bool background = false;
  int bufferMs = 200;
  std::map<MIDASmodule, std::unique_ptr<openmpt::module>> modules;
  std::map<MIDASmodulePlayHandle, Play> plays;
  MIDASmodule nextModule = 1;
  MIDASmodulePlayHandle nextPlay = 1;
  // Poll mode: sound mixed ahead by MIDASpoll, taken by the output.
  std::vector<std::int16_t> ring;
  std::size_t ringRead = 0, ringLevel = 0;
  std::vector<std::int16_t> scratch;  // one play's sound while mixing several
  std::vector<std::int32_t> sum;      // their sum before it is clamped
  int lastError = MIDAS_OK;
  std::string lastErrorText;
};

Player& P() {
  static Player player;
  return player;
}

const char* DefaultText(int code) {
  switch (code) {
    case MIDAS_OK: return "OK";
    case MIDAS_ERR_NOT_INITIALIZED: return "Sound system not initialized";
    case MIDAS_ERR_NO_SOUND_DEVICE: return "No sound device could be opened";
    case MIDAS_ERR_BAD_OPTION: return "Invalid option";
    case MIDAS_ERR_FILE_OPEN: return "Unable to open file";
    case MIDAS_ERR_BAD_MODULE: return "Invalid module file";
    case MIDAS_ERR_BAD_HANDLE: return "Invalid module or play handle";
    case MIDAS_ERR_ALREADY_INITIALIZED: return "Sound system already initialized";
    case MIDAS_ERR_FILE_TOO_LARGE: return "Module file too large";
    case MIDAS_ERR_OUT_OF_MEMORY: return "Out of memory";
    default: return "Undefined error";
  }
}

bool Fail(int code, std::string text = {}) {
  Player& p = P();
  p.lastError = code;
  p.lastErrorText = text.empty() ? DefaultText(code) : std::move(text);
  return false;
}

// "music NAME ARG... [= RESULT]"; a path or text argument is escaped to stay on its line.
template <typename Arg>
std::string TraceField(const Arg& arg) {
  std::ostringstream field;
  field << arg;
  return platform::TraceEscaped(field.str());
}

template <typename... Args>
void TraceCall(const char* name, const Args&... args) {
  if (!platform::TraceEnabled()) return;
  std::string line = std::string("music ") + name;
  ((line += ' ' + TraceField(args)), ...);
  platform::Trace(line);
}

int Bool(bool b) { return b ? 1 : 0; }

// Mixes every running play into out; the caller holds the mutex.
void MixLocked(std::int16_t* out, int frames) {
  Player& p = P();
  const std::size_t samples = static_cast<std::size_t>(2 * frames);
  auto module = [&](const Play& play) -> openmpt::module* {
    auto it = p.modules.find(play.module);
    return it == p.modules.end() ? nullptr : it->second.get();
  };
  // The usual case, one play at full volume, renders straight into out.
  if (p.plays.size() == 1 && p.plays.begin()->second.volume == MIDAS_MAX_VOLUME) {
    std::size_t done = 0;
    if (openmpt::module* m = module(p.plays.begin()->second))
      done = m->read_interleaved_stereo(platform::kSampleRate, static_cast<std::size_t>(frames), out);
    std::fill(out + 2 * done, out + samples, std::int16_t{0});
    return;
  }
  p.sum.assign(samples, 0);
  p.scratch.resize(samples);
  for (auto& [handle, play] : p.plays) {
    openmpt::module* m = module(play);
    if (m == nullptr) continue;
    const std::size_t done = m->read_interleaved_stereo(platform::kSampleRate, static_cast<std::size_t>(frames), p.scratch.data());
    for (std::size_t i = 0; i < 2 * done; ++i)
      p.sum[i] += p.scratch[i] * static_cast<std::int32_t>(play.volume) / static_cast<std::int32_t>(MIDAS_MAX_VOLUME);
  }
  for (std::size_t i = 0; i < samples; ++i) out[i] = static_cast<std::int16_t>(std::clamp(p.sum[i], -32768, 32767));
}

// What the sound output takes: mixed now in background mode, from the poll buffer otherwise.
void Output(std::int16_t* out, int frames) {
  Player& p = P();
  std::lock_guard lock(p.mutex);
  if (p.background) {
    MixLocked(out, frames);
    return;
  }
  // The buffered sound in at most two pieces: up to the ring's end, then from its start.
  const std::size_t capacity = p.ring.size() / 2;
  std::size_t taken = 0;
  while (taken < static_cast<std::size_t>(frames) && p.ringLevel > 0) {
    const std::size_t n = std::min({static_cast<std::size_t>(frames) - taken, p.ringLevel, capacity - p.ringRead});
    std::copy_n(p.ring.data() + 2 * p.ringRead, 2 * n, out + 2 * taken);
    p.ringRead = (p.ringRead + n) % capacity;
    p.ringLevel -= n;
    taken += n;
  }
  std::fill(out + 2 * taken, out + 2 * frames, std::int16_t{0});
}

void ResetRingLocked() {
  Player& p = P();
  p.ring.assign(static_cast<std::size_t>(2 * std::max(1, p.bufferMs * platform::kSampleRate / 1000)), 0);
  p.ringRead = 0;
  p.ringLevel = 0;
}

// Runs body under the player's lock once the library is initialised; fails otherwise.
template <typename Body>
bool WhenInitialized(Body body) {
  Player& p = P();
  if (!p.initialized) return Fail(MIDAS_ERR_NOT_INITIALIZED);
  std::lock_guard lock(p.mutex);
  // The library may throw (memory, a module it cannot place): a failed call, never an end.
  try {
    return body(p);
  } catch (const std::bad_alloc&) {
    return Fail(MIDAS_ERR_OUT_OF_MEMORY);
  } catch (const std::exception& e) {
    return Fail(MIDAS_ERR_BAD_MODULE, std::string("Invalid module file: ") + e.what());
  }
}

void ForgetPlaysOf(Player& p, MIDASmodule module) {
  std::erase_if(p.plays, [&](const auto& kv) { return kv.second.module == module; });
}

// Reads a module file whole, refusing anything but a regular file, and a file over the bound
// before reading any of it (and again while reading, should it grow meanwhile). Returns
// MIDAS_OK, or the error it failed with, its text set.
int ReadModuleFile(const std::string& path, std::vector<char>& bytes) {
  auto fail = [&](int code, const std::string& what) {
    Fail(code, what + " \"" + path + "\"");
    return code;
  };
  const std::string tooLarge = "Module file over " + std::to_string(MIDAS_MAX_MODULE_BYTES >> 20) + " MiB:";
  std::uint64_t size = 0;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(platform::sys::OpenRegularFile(path, size), std::fclose);
  if (file == nullptr) return fail(MIDAS_ERR_FILE_OPEN, "Unable to open file");
  if (size > MIDAS_MAX_MODULE_BYTES) return fail(MIDAS_ERR_FILE_TOO_LARGE, tooLarge);
  bytes.resize(static_cast<std::size_t>(size) + 1);
  std::size_t have = 0;
  while (true) {
    if (have == bytes.size()) {
      if (have > MIDAS_MAX_MODULE_BYTES) return fail(MIDAS_ERR_FILE_TOO_LARGE, tooLarge);
      bytes.resize(std::min<std::size_t>(have * 2, MIDAS_MAX_MODULE_BYTES + 1));
    }
    const std::size_t n = std::fread(bytes.data() + have, 1, bytes.size() - have, file.get());
    have += n;
    if (std::ferror(file.get())) return fail(MIDAS_ERR_FILE_OPEN, "Unable to read file");
    if (n == 0) break;
  }
  bytes.resize(have);
  return MIDAS_OK;
}

}  // namespace

bool MIDASstartup() {
  TraceCall("MIDASstartup", "=", 1);
  return true;
}

bool MIDASsetOption(int option, int value) {
  bool ok = true;
  if (option != MIDAS_OPTION_MIXBUFLEN || value <= 0 || value > 10000) {
    ok = Fail(MIDAS_ERR_BAD_OPTION);
  } else {
    std::lock_guard lock(P().mutex);
    P().bufferMs = value;
    ResetRingLocked();
  }
  TraceCall("MIDASsetOption", option, value, "=", Bool(ok));
  return ok;
}

bool MIDASinit() {
  Player& p = P();
  bool ok;
  if (p.initialized) {
    ok = Fail(MIDAS_ERR_ALREADY_INITIALIZED);
  } else {
    {
      std::lock_guard lock(p.mutex);
      p.background = false;
      ResetRingLocked();
    }
    ok = platform::OpenAudio(Output) || Fail(MIDAS_ERR_NO_SOUND_DEVICE);
    p.initialized = ok;
  }
  TraceCall("MIDASinit", "=", Bool(ok));
  return ok;
}

bool MIDASclose() {
  Player& p = P();
  if (p.initialized) {
    platform::CloseAudio();
    std::lock_guard lock(p.mutex);
    p.plays.clear();
    p.modules.clear();
    p.background = false;
    p.initialized = false;
  }
  // Closing what is already closed succeeds and does nothing.
  TraceCall("MIDASclose", "=", 1);
  return true;
}

bool MIDASstartBackgroundPlay(unsigned pollRate) {
  bool ok = WhenInitialized([](Player& p) {
    p.background = true;
    return true;
  });
  TraceCall("MIDASstartBackgroundPlay", pollRate, "=", Bool(ok));
  return ok;
}

bool MIDASstopBackgroundPlay() {
  // Accepted also when background playing was never started.
  bool ok = WhenInitialized([](Player& p) {
    p.background = false;
    ResetRingLocked();
    return true;
  });
  TraceCall("MIDASstopBackgroundPlay", "=", Bool(ok));
  return ok;
}

bool MIDASpoll() {
  TraceCall("MIDASpoll");
  return WhenInitialized([](Player& p) {
    if (p.background) return true;
    // Tops the buffer up to its length, mixing straight into the ring (in two pieces where
    // the free part wraps); the output takes from it as the sound plays.
    const std::size_t capacity = p.ring.size() / 2;
    while (p.ringLevel < capacity) {
      const std::size_t write = (p.ringRead + p.ringLevel) % capacity;
      const std::size_t n = std::min(capacity - p.ringLevel, capacity - write);
      MixLocked(p.ring.data() + 2 * write, static_cast<int>(n));
      p.ringLevel += n;
    }
    return true;
  });
}

MIDASmodule MIDASloadModule(const char* fileName) {
  Player& p = P();
  MIDASmodule handle = 0;
  const std::string path = fileName != nullptr ? fileName : "";
  if (!p.initialized) {
    Fail(MIDAS_ERR_NOT_INITIALIZED);
  } else {
    try {
      std::vector<char> bytes;
      if (ReadModuleFile(path, bytes) != MIDAS_OK) {
        // Said by ReadModuleFile.
      } else if (bytes.empty()) {
        Fail(MIDAS_ERR_BAD_MODULE, "Invalid module file: the file is empty");
      } else {
        try {
          std::ostringstream log;
          // No dither noise: the same song gives the same samples on every run.
          auto module =
              std::make_unique<openmpt::module>(bytes, log, std::map<std::string, std::string>{{"dither", "0"}});
          if (dorq::IsTruncatedModule({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()})) {
            Fail(MIDAS_ERR_BAD_MODULE, "Invalid module file: the file is truncated");
          } else {
            std::lock_guard lock(p.mutex);
            handle = p.nextModule++;
            p.modules.emplace(handle, std::move(module));
          }
        } catch (const openmpt::exception& e) {
          Fail(MIDAS_ERR_BAD_MODULE, std::string("Invalid module file: ") + e.what());
        }
      }
    } catch (const std::bad_alloc&) {
      Fail(MIDAS_ERR_OUT_OF_MEMORY);
    } catch (const std::exception& e) {
      Fail(MIDAS_ERR_BAD_MODULE, std::string("Invalid module file: ") + e.what());
    }
  }
  TraceCall("MIDASloadModule", path, "=", handle);
  return handle;
}

MIDASmodulePlayHandle MIDASplayModule(MIDASmodule module, bool loopSong) {
  MIDASmodulePlayHandle handle = 0;
  WhenInitialized([&](Player& p) {
    auto it = p.modules.find(module);
    if (it == p.modules.end()) return Fail(MIDAS_ERR_BAD_HANDLE);
    // A module plays once at a time: playing it again starts it over under a new handle.
    ForgetPlaysOf(p, module);
    it->second->set_repeat_count(loopSong ? -1 : 0);
    it->second->set_position_order_row(0, 0);
    handle = p.nextPlay++;
    p.plays.emplace(handle, Play{module});
    return true;
  });
  TraceCall("MIDASplayModule", module, Bool(loopSong), "=", handle);
  return handle;
}

bool MIDASstopModule(MIDASmodulePlayHandle playHandle) {
  bool ok = WhenInitialized([&](Player& p) {
    if (p.plays.erase(playHandle) != 1) return Fail(MIDAS_ERR_BAD_HANDLE);
    if (!p.background) ResetRingLocked();  // stopped means silent now, not in 200 ms
    return true;
  });
  TraceCall("MIDASstopModule", playHandle, "=", Bool(ok));
  return ok;
}

bool MIDASfreeModule(MIDASmodule module) {
  bool ok = WhenInitialized([&](Player& p) {
    if (p.modules.erase(module) != 1) return Fail(MIDAS_ERR_BAD_HANDLE);
    ForgetPlaysOf(p, module);
    return true;
  });
  TraceCall("MIDASfreeModule", module, "=", Bool(ok));
  return ok;
}

bool MIDASgetModuleInfo(MIDASmodule module, MIDASmoduleInfo* info) {
  bool ok = WhenInitialized([&](Player& p) {
    auto it = p.modules.find(module);
    if (it == p.modules.end() || info == nullptr) return Fail(MIDAS_ERR_BAD_HANDLE);
    openmpt::module& m = *it->second;
    std::memset(info, 0, sizeof *info);
    std::strncpy(info->songName, m.get_metadata("title").c_str(), sizeof info->songName - 1);
    info->songLength = static_cast<unsigned>(m.get_num_orders());
    info->numPatterns = static_cast<unsigned>(m.get_num_patterns());
    info->numInstruments =
        static_cast<unsigned>(m.get_num_instruments() > 0 ? m.get_num_instruments() : m.get_num_samples());
    info->numChannels = static_cast<unsigned>(m.get_num_channels());
    std::strncpy(info->format, m.get_metadata("type").c_str(), sizeof info->format - 1);
    info->lengthSeconds = m.get_duration_seconds();
    return true;
  });
  TraceCall("MIDASgetModuleInfo", module, "=", Bool(ok));
  return ok;
}

bool MIDASgetPlayStatus(MIDASmodulePlayHandle playHandle, MIDASplayStatus* status) {
  bool ok = WhenInitialized([&](Player& p) {
    auto play = p.plays.find(playHandle);
    if (play == p.plays.end() || status == nullptr) return Fail(MIDAS_ERR_BAD_HANDLE);
    openmpt::module& m = *p.modules.at(play->second.module);
    *status = MIDASplayStatus{static_cast<unsigned>(m.get_current_order()),
                              static_cast<unsigned>(m.get_current_pattern()),
                              static_cast<unsigned>(m.get_current_row()), 0, 0};
    return true;
  });
  TraceCall("MIDASgetPlayStatus", playHandle, "=", Bool(ok), "position", ok ? status->position : 0);
  return ok;
}

bool MIDASsetMusicVolume(MIDASmodulePlayHandle playHandle, unsigned volume) {
  // Play handle 0 (nothing plays) is accepted and changes nothing.
  bool ok = playHandle == 0 || WhenInitialized([&](Player& p) {
              auto play = p.plays.find(playHandle);
              if (play == p.plays.end()) return Fail(MIDAS_ERR_BAD_HANDLE);
              play->second.volume = std::min(volume, MIDAS_MAX_VOLUME);
              return true;
            });
  TraceCall("MIDASsetMusicVolume", playHandle, volume, "=", Bool(ok));
  return ok;
}

int MIDASgetLastError() {
  TraceCall("MIDASgetLastError", "=", P().lastError);
  return P().lastError;
}

const char* MIDASgetErrorMessage(int errorCode) {
  Player& p = P();
  const char* text = errorCode == p.lastError ? p.lastErrorText.c_str() : DefaultText(errorCode);
  TraceCall("MIDASgetErrorMessage", errorCode, "=", text);
  return text;
}
