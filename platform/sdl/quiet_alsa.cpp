#include "platform/sdl/quiet_alsa.h"

#include <dlfcn.h>

namespace platform {

namespace {
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);
}  // namespace

void SilenceAlsaErrors() {
  // The sound library loads ALSA itself when it needs it; the library stays loaded for it,
  // so the handle is kept.
  static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(IgnoreAlsaError);
}

}  // namespace platform
