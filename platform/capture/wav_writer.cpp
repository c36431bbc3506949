// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/capture/wav_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/system.h"

namespace platform {

namespace {
// Stores the low byte first by shifting, so the header's byte order does not depend on the
// machine.
void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
}  // namespace

// The limit is rounded down to whole 4-byte frames: 50 becomes 48.
WavWriter::WavWriter(const std::string& path, int sampleRate, std::uint64_t maxDataBytes)
    : sampleRate_(sampleRate), maxDataBytes_(std::min(maxDataBytes, kMaxDataBytes) / 4 * 4) {
  file_ = sys::OpenOutput(path);
  if (file_ == nullptr) throw std::runtime_error("--wav: cannot write " + path + ": " + std::strerror(errno));
  // Reserves the 44 bytes ahead of the sound, with a data size of zero until Close writes the real
  // one.
  WriteHeader();
}

WavWriter::~WavWriter() { Close(); }

// May be called again: once the file is closed it just repeats the result, which lets the
// destructor follow an explicit Close.
bool WavWriter::Close() {
  if (file_ == nullptr) return problem_.empty();
  WriteHeader();
  if (std::ferror(file_) && problem_.empty()) problem_ = std::strerror(errno);
  // fclose flushes what is still buffered, so a full disk may show up first here. An earlier
  // problem keeps its message.
  if (std::fclose(file_) != 0 && problem_.empty()) problem_ = std::strerror(errno);
  file_ = nullptr;
  return problem_.empty();
}

void WavWriter::WriteHeader() {
  std::uint8_t h[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  // The RIFF size leaves out its own field and the four bytes before it: 44 - 8 = 36, plus the
  // sound.
  Put32(h + 4, static_cast<std::uint32_t>(36 + dataBytes_));
  Put32(h + 16, 16);
  Put16(h + 20, 1);  // PCM
  Put16(h + 22, 2);
  Put32(h + 24, static_cast<std::uint32_t>(sampleRate_));
  // Bytes per second, at 4 bytes a frame: 176400 for 44100 Hz.
  Put32(h + 28, static_cast<std::uint32_t>(sampleRate_) * 4);
  Put16(h + 32, 4);
  Put16(h + 34, 16);
  h[36] = 'd', h[37] = 'a', h[38] = 't', h[39] = 'a';
  Put32(h + 40, static_cast<std::uint32_t>(dataBytes_));
  std::fseek(file_, 0, SEEK_SET);
  std::fwrite(h, 1, sizeof h, file_);
  // Back to the end, so that the next Write appends instead of overwriting the sound.
  std::fseek(file_, 0, SEEK_END);
}

bool WavWriter::Write(const std::int16_t* stereo, int frames) {
  if (file_ == nullptr || !problem_.empty()) return false;
  std::uint64_t room = (maxDataBytes_ - dataBytes_) / 4;
  // frames must not be negative: the cast would make it a huge count, and fwrite would read past
  // the buffer.
  std::size_t take = std::min<std::uint64_t>(static_cast<std::uint64_t>(frames), room);
  // Little-endian samples, as the format wants and as the machines we build for store them.
  std::size_t written = std::fwrite(stereo, 4, take, file_);
  // Counts what fwrite accepted, so the sizes in the header leave out frames that were refused.
  dataBytes_ += written * 4;
  if (written < take) problem_ = std::strerror(errno);
  else if (take < static_cast<std::size_t>(frames)) problem_ = "a WAV file holds at most 4 GiB of sound";
  // Filling the file exactly is still a success; it is the next frame that sets the problem.
  return problem_.empty();
}

}  // namespace platform
