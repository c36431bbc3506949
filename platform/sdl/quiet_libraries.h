// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Libraries that print their own errors on stderr while SDL looks for a device: ALSA (eight
// lines on a machine without a sound card) and Wayland's client library (a line when no
// Wayland display is there). The platform says in one line of its own what came of it.
#pragma once

namespace platform {

#ifdef _WIN32
inline void SilenceAlsaErrors() {}
inline void SilenceWaylandErrors() {}
#else
// Each silences its library's error printing for the rest of the run; nothing happens
// without the library.
void SilenceAlsaErrors();
void SilenceWaylandErrors();
#endif

}  // namespace platform
