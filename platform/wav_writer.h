// A 16-bit stereo WAV file written as the sound is made.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

class WavWriter {
 public:
  // Throws std::runtime_error when the file cannot be created.
  WavWriter(const std::string& path, int sampleRate);
  ~WavWriter();
  void Write(const std::int16_t* stereo, int frames);

 private:
  void WriteHeader();
  std::FILE* file_;
  int sampleRate_;
  std::uint32_t dataBytes_ = 0;
};

}  // namespace platform
