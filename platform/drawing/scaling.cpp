// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/drawing/scaling.h"

#include <algorithm>

#include "platform/surface.h"

namespace platform {

namespace {

// The largest 4:3 area of the window, centred.
PictureLayout FourThreeArea(int windowW, int windowH) {
  int w = windowW, h = windowW * 3 / 4;
  if (h > windowH) h = windowH, w = windowH * 4 / 3;
  return {(windowW - w) / 2, (windowH - h) / 2, w, h};
}

}  // namespace

PictureLayout LayOutPicture(Scale scale, int windowW, int windowH) {
  PictureLayout area = FourThreeArea(windowW, windowH);
  const int whole = std::min(windowW / kScreenWidth, windowH / kScreenHeight);
  switch (scale) {
    case Scale::Nearest: return area;
    case Scale::Integer:
      if (whole == 0) break;  // a window smaller than the picture: fitted, as sharp does
      return {(windowW - kScreenWidth * whole) / 2, (windowH - kScreenHeight * whole) / 2, kScreenWidth * whole,
              kScreenHeight * whole};
    case Scale::Sharp: break;
  }
  // Whole-factor pixels stay crisp and even; linear filtering only blends their edges on the
  // way to the area, where plain nearest would make some columns a pixel wider than others.
  area.prescale = std::max(1, area.w / kScreenWidth);
  area.linear = area.w != kScreenWidth * area.prescale;
  if (!area.linear) area.prescale = 1;  // an exact multiple is the nearest copy itself
  return area;
}

int WindowMultiple(int usableW, int usableH, int frameW, int frameH) {
  return std::max(1, std::min((usableW - frameW) / kScreenWidth, (usableH - frameH) / kScreenHeight));
}

bool VsyncSuits(int refreshHz) { return refreshHz > 0 && refreshHz % 60 == 0; }

}  // namespace platform
