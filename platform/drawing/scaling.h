// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Where the 640 x 480 picture lands in a window of any size, how big a window to open, and
// when the monitor's refresh can pace the show.
#pragma once

#include "platform/options.h"

namespace platform {

struct PictureLayout {
  int x = 0, y = 0, w = 0, h = 0;  // the picture's place in the window; the rest is black
  int prescale = 1;                // whole factor the picture is first enlarged by, nearest neighbour
  bool linear = false;             // the last step to w x h filters linearly
};

PictureLayout LayOutPicture(Scale scale, int windowW, int windowH);

// The largest whole multiple of 640 x 480 whose window, with its frame, fits the usable
// area of the desktop; 1 when even that does not fit.
int WindowMultiple(int usableW, int usableH, int frameW, int frameH);

// A 60 frames a second show can wait for the vertical blank only where every frame lasts a
// whole number of refreshes (refresh rates as whole hertz, 0 when unknown).
bool VsyncSuits(int refreshHz);

}  // namespace platform
