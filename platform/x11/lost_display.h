// A display connection lost under a window (the X server gone, the window killed by another
// client) asks for a clean end instead of ending the process from inside the toolkit.
#pragma once

struct SDL_Window;

namespace platform {

#ifdef _WIN32
// Windows keeps its desktop; a session's end reaches the program as a close request.
inline void WatchDisplayConnection(SDL_Window*) {}
inline bool DisplayConnectionLost() { return false; }
#else
// Watches the connection the window lives on; nothing for drivers other than X11.
void WatchDisplayConnection(SDL_Window* window);
// Watches an X connection a toolkit opened (an Xlib Display*).
void WatchXDisplayConnection(void* xDisplay);
// True once the connection is lost: nothing may be drawn or destroyed on it any more.
bool DisplayConnectionLost();
#endif

}  // namespace platform
