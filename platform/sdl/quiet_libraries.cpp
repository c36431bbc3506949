// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/sdl/quiet_libraries.h"

#include <dlfcn.h>

#include <cstdarg>

namespace platform {

namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using AlsaSetter = int (*)(AlsaHandler);

void IgnoreWaylandMessage(const char*, va_list) {}
using WaylandHandler = void (*)(const char*, va_list);
using WaylandSetter = void (*)(WaylandHandler);

// SDL loads these libraries itself when it needs them; a library stays loaded for it, so the
// handle is kept (one per setter's type, that is per library).
template <typename Setter, typename Handler>
void SetHandler(const char* file, const char* setter, Handler handler) {
  static void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return;
  if (auto set = reinterpret_cast<Setter>(dlsym(library, setter))) set(handler);
}

}  // namespace

void SilenceAlsaErrors() { SetHandler<AlsaSetter>("libasound.so.2", "snd_lib_error_set_handler", IgnoreAlsaError); }

void SilenceWaylandErrors() {
  SetHandler<WaylandSetter>("libwayland-client.so.0", "wl_log_set_handler_client", IgnoreWaylandMessage);
}

}  // namespace platform
