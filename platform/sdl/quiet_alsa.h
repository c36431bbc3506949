// ALSA prints its own errors on stderr while a sound device is looked for (eight lines on a
// machine without a sound card); the platform says in one line of its own what came of it.
#pragma once

namespace platform {

#ifdef _WIN32
inline void SilenceAlsaErrors() {}
#else
// Silences ALSA's error printing for the rest of the run; nothing happens without ALSA.
void SilenceAlsaErrors();
#endif

}  // namespace platform
