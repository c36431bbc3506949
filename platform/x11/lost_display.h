// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// X connections under SDL's and FLTK's windows: one lost (the X server gone, the window killed
// by another client) ends the program at once and cleanly, instead of from inside the toolkit;
// one that cannot be made is said naming the display.
#pragma once

#include <string>
#include <string_view>

namespace platform {

#ifdef _WIN32
// Windows keeps its desktop; a session's end reaches the program as a close request.
inline void WatchDisplayConnections() {}
inline std::string NoDisplayText(std::string_view whenUnset) { return "no display: " + std::string(whenUnset); }
#else
// Watches every X connection of the program, those opened later included: a lost one ends
// the program through clean_end::EndAtOnce as a SIGHUP (exit code 129), since Xlib allows no
// return from it and the toolkit and the graphics driver would go on using it. Call before a
// toolkit connects, and again after it where the toolkit puts a watch of its own in place.
void WatchDisplayConnections();
// "no display: cannot open display NAME" when DISPLAY names one, else "no display: " and
// whenUnset.
std::string NoDisplayText(std::string_view whenUnset);
#endif

}  // namespace platform
