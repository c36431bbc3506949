// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// A 16-bit stereo WAV file written as the sound is made.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

class WavWriter {
 public:
  // The most sound bytes a WAV file can hold: its RIFF sizes are 32-bit (about 4 GiB, some
  // 6 h 45 min at 44100 Hz), less the header, in whole stereo frames.
  static constexpr std::uint64_t kMaxDataBytes = (0xFFFFFFFFull - 36) / 4 * 4;

  // Throws std::runtime_error when the file cannot be created.
  WavWriter(const std::string& path, int sampleRate, std::uint64_t maxDataBytes = kMaxDataBytes);
  ~WavWriter();
  // Appends the frames that fit; false once the file is full or a write failed, and the
  // frames that did not fit are dropped.
  bool Write(const std::int16_t* stereo, int frames);
  // Completes the header and closes the file; false when any sound was lost.
  bool Close();
  // What went wrong, for the message.
  const std::string& Problem() const { return problem_; }

 private:
  void WriteHeader();
  std::FILE* file_;
  int sampleRate_;
  std::uint64_t maxDataBytes_;
  std::uint64_t dataBytes_ = 0;
  std::string problem_;
};

}  // namespace platform
