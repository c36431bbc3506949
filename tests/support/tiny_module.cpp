// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "tests/support/tiny_module.h"

#include <fstream>
#include <stdexcept>

namespace dorq::testing {

// Writes the parts in the format's fixed order: title, 31 sample headers, order table, tag,
// patterns, sample data. patterns runs from 1 to 128, the length of the order table; 2 give 1084 +
// 2 * 1024 + 64 = 3196 bytes.
std::vector<std::uint8_t> TinyMod(int patterns) {
  std::vector<std::uint8_t> m;
  auto put = [&](std::initializer_list<int> bytes) {
    for (int b : bytes) m.push_back(static_cast<std::uint8_t>(b));
  };
  auto be16 = [&](int v) { put({v >> 8, v & 0xFF}); };
  std::string title = "tiny";
  title.resize(20, '\0');
  m.insert(m.end(), title.begin(), title.end());
  const int sampleBytes = 64;
  for (int s = 0; s < 31; ++s) {
    std::string name(22, '\0');
    m.insert(m.end(), name.begin(), name.end());
    if (s == 0) {
      // Lengths in a header count 16-bit words, so 64 bytes are written as 32.
      be16(sampleBytes / 2);
      put({0, 64});
      be16(0);
      be16(sampleBytes / 2);
    } else {
      be16(0);
      put({0, 0});
      be16(0);
      be16(1);
    }
  }
  put({patterns, 127});
  for (int i = 0; i < 128; ++i) put({i < patterns ? i : 0});
  put({'M', '.', 'K', '.'});
  const int periods[] = {428, 381, 339, 320};
  for (int p = 0; p < patterns; ++p)
    for (int row = 0; row < 64; ++row)
      for (int ch = 0; ch < 4; ++ch) {
        if (ch == 0 && row % 8 == 0) {
          int period = periods[(row / 8) % 4];
          // Row 8 takes period 381, 0x17D, and becomes 01 7D 10 00; the 0x10 selects sample 1.
          put({period >> 8, period & 0xFF, 0x10, 0});
        } else {
          put({0, 0, 0, 0});
        }
      }
  // Sample bytes are signed, so 156 plays as -100. The loop holds two whole 32-byte waves and
  // repeats evenly.
  for (int i = 0; i < sampleBytes; ++i) put({(i / 16) % 2 ? 100 : 156});
  return m;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream failed, so this one check covers it.
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace dorq::testing
