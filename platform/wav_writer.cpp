/*
 * Writes 16-bit stereo samples as a PCM WAV file. The constructor puts down a header with the
 * initial byte count, Write appends samples and adds to that count, and the destructor writes the
 * header again with the total. Until then the sizes in the file do not cover the samples written.
 */
#include "platform/wav_writer.h"

#include <stdexcept>

namespace platform {

namespace {
void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
}  // namespace

WavWriter::WavWriter(const std::string& path, int sampleRate) : sampleRate_(sampleRate) {
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) throw std::runtime_error("cannot write " + path);
  WriteHeader();
}

WavWriter::~WavWriter() {
  WriteHeader();
  std::fclose(file_);
}

void WavWriter::WriteHeader() {
  std::uint8_t h[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  // This size leaves out the first 8 of the 44 header bytes: 100 frames make 400 data bytes and
  // 436 here.
  Put32(h + 4, 36 + dataBytes_);
  Put32(h + 16, 16);
  Put16(h + 20, 1);  // PCM
  Put16(h + 22, 2);
  Put32(h + 24, static_cast<std::uint32_t>(sampleRate_));
  Put32(h + 28, static_cast<std::uint32_t>(sampleRate_) * 4);
  Put16(h + 32, 4);
  Put16(h + 34, 16);
  h[36] = 'd', h[37] = 'a', h[38] = 't', h[39] = 'a';
  Put32(h + 40, dataBytes_);
  std::fseek(file_, 0, SEEK_SET);
  std::fwrite(h, 1, sizeof h, file_);
  // Back to the end, so that the next samples follow what is there instead of overwriting it.
  std::fseek(file_, 0, SEEK_END);
}

void WavWriter::Write(const std::int16_t* stereo, int frames) {
  // Little-endian samples, as the format wants and as the machines we build for store them.
  std::fwrite(stereo, 4, static_cast<std::size_t>(frames), file_);
  dataBytes_ += static_cast<std::uint32_t>(frames) * 4;
}

}  // namespace platform
