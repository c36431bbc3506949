// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// LZRW1/KH: items in groups of 16 behind a 16-bit big-endian command word, one bit per item
// (0 literal byte; 1 copy or run). A copy is 12 bits of distance and 4 of length - 3; a
// distance of 0 marks a run: 12 bits of length - 16, then the repeated byte. A block that
// does not shrink is kept as it is behind the "copied" flag.
#include "shared/lzrw1kh.h"

#include <array>
#include <stdexcept>

namespace dorq::lzrw1kh {

namespace {

constexpr std::uint8_t kFlagCompressed = 0x40;
constexpr std::uint8_t kFlagCopied = 0x80;
constexpr std::size_t kMaxDistance = 4095;
// The 4 length bits hold 0..15, which gives copies of 3..18 bytes.
constexpr std::size_t kMinMatch = 3, kMaxMatch = 18;
constexpr std::size_t kMinRun = 16, kMaxRun = 0xFFF + kMinRun;

// Reads three bytes, so the caller checks that they exist. The result, 0..4095, indexes the table
// in Compress; a collision costs only a missed match, as the bytes are compared afterwards.
std::size_t Hash(const std::uint8_t* p) {
  unsigned key = ((static_cast<unsigned>(p[0]) << 4 ^ p[1]) << 4) ^ p[2];
  return ((40543u * key) >> 4) & 0x0FFF;
}

}  // namespace

std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> in) {
  std::vector<std::uint8_t> out{kFlagCompressed};
  // The latest position seen for each hash, or -1 for none.
  std::array<std::ptrdiff_t, 4096> table;
  table.fill(-1);
  std::size_t x = 0, commandAt = 0;
  // Starting at 16 makes the first pass open a group.
  unsigned command = 0, bits = 16;
  while (x < in.size()) {
    if (bits == 16) {
      if (x > 0) {
        out[commandAt] = static_cast<std::uint8_t>(command >> 8);
        out[commandAt + 1] = static_cast<std::uint8_t>(command);
      }
      // Reserves the command word, filled in once its group is complete.
      commandAt = out.size();
      out.push_back(0);
      out.push_back(0);
      command = 0;
      bits = 0;
    }
    std::size_t run = 1;
    while (x + run < in.size() && in[x + run] == in[x] && run < kMaxRun) ++run;
    std::size_t match = 0, distance = 0;
    if (run < kMinRun && x + kMinMatch <= in.size()) {
      std::size_t h = Hash(&in[x]);
      std::ptrdiff_t candidate = table[h];
      // Stored after the old entry is read, so a candidate lies before x and its distance is at
      // least 1; 0 stays free to mark a run.
      table[h] = static_cast<std::ptrdiff_t>(x);
      if (candidate >= 0 && x - static_cast<std::size_t>(candidate) <= kMaxDistance) {
        distance = x - static_cast<std::size_t>(candidate);
        while (match < kMaxMatch && x + match < in.size() && in[x + match] == in[x + match - distance]) ++match;
      }
    }
    command <<= 1;
    if (run >= kMinRun) {
      // A run of 300 gives n = 284, or 0x11C, written as 0, 0x01, 0x1C and the byte.
      std::size_t n = run - kMinRun;
      out.insert(out.end(), {0, static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n), in[x]});
      command |= 1;
      x += run;
    } else if (match >= kMinMatch) {
      // Distance 5 and length 7 give 0x0054.
      unsigned item = static_cast<unsigned>(distance << 4 | (match - kMinMatch));
      out.insert(out.end(), {static_cast<std::uint8_t>(item >> 8), static_cast<std::uint8_t>(item)});
      command |= 1;
      x += match;
    } else {
      out.push_back(in[x]);
      ++x;
    }
    ++bits;
  }
  // Decompress tests the top bit first, so a short last group is moved up: 3 items shift by 13.
  if (bits > 0 && bits < 16) command <<= 16 - bits;
  if (!in.empty()) {
    out[commandAt] = static_cast<std::uint8_t>(command >> 8);
    out[commandAt + 1] = static_cast<std::uint8_t>(command);
  }
  // Caps the result at one byte more than the input. An empty block becomes the flag alone.
  if (out.size() > in.size()) {
    out.assign(1, kFlagCopied);
    out.insert(out.end(), in.begin(), in.end());
  }
  return out;
}

std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> in) {
  auto bad = [] { throw std::runtime_error("Compressed block is damaged"); };
  if (in.empty()) bad();
  if (in[0] == kFlagCopied) return {in.begin() + 1, in.end()};
  if (in[0] != kFlagCompressed) bad();
  std::vector<std::uint8_t> out;
  std::size_t x = 1;
  unsigned command = 0, bits = 0;
  while (x < in.size()) {
    if (bits == 0) {
      if (x + 2 > in.size()) bad();
      command = static_cast<unsigned>(in[x]) << 8 | in[x + 1];
      x += 2;
      bits = 16;
      // A command word with no items after it ends the block without error.
      if (x >= in.size()) break;
    }
    if ((command & 0x8000) == 0) {
      out.push_back(in[x++]);
    } else {
      if (x + 2 > in.size()) bad();
      std::size_t distance = static_cast<std::size_t>(in[x]) << 4 | in[x + 1] >> 4;
      if (distance == 0) {
        if (x + 4 > in.size()) bad();
        std::size_t run = (static_cast<std::size_t>(in[x + 1] & 0x0F) << 8 | in[x + 2]) + kMinRun;
        out.insert(out.end(), run, in[x + 3]);
        x += 4;
      } else {
        std::size_t length = (in[x + 1] & 0x0F) + kMinMatch;
        // A copy may not reach back before the start of the output.
        if (distance > out.size()) bad();
        // Goes byte by byte because a copy may overlap what it is writing: distance 1 with length
        // 5 repeats the last byte five times.
        for (std::size_t i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
        x += 2;
      }
    }
    command <<= 1;
    --bits;
  }
  return out;
}

}  // namespace dorq::lzrw1kh
