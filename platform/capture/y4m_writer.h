// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// A YUV4MPEG2 video written as the run goes: 60 pictures a second, one per clock tick.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace platform {

class Y4mWriter {
 public:
  // path "-" is standard output. Every picture is the 640 x 480 frame enlarged scale times
  // with sharp pixels, in 4:2:0 with BT.601 studio range, the colours players assume for it.
  // Throws std::runtime_error when the file cannot be created.
  Y4mWriter(const std::string& path, int scale);
  ~Y4mWriter();
  Y4mWriter(const Y4mWriter&) = delete;
  Y4mWriter& operator=(const Y4mWriter&) = delete;

  // The picture every following tick shows, until the next one (black before the first).
  void SetPicture(const Surface& frame);
  // Writes the current picture once, for one tick. False once a write has failed.
  bool WriteTick();

  int Width() const { return kScreenWidth * scale_; }
  int Height() const { return kScreenHeight * scale_; }

 private:
  std::FILE* file_;
  bool ownFile_;
  bool failed_ = false;
  int scale_;
  std::vector<std::uint8_t> picture_;  // "FRAME\n", then the Y, U and V planes
  std::vector<int> chromaColumns_;     // per output column, the source column it shows
};

}  // namespace platform
