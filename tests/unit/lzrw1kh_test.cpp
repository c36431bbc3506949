// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shared/lzrw1kh.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Text(const std::string& s) { return {s.begin(), s.end()}; }

// A fixed seed makes the bytes the same in each run. The unsigned product wraps by definition, and
// the top byte of each state is taken, which leaves little for the packer to match.
Bytes Noise(std::size_t n) {
  Bytes b(n);
  std::uint32_t x = 12345;
  for (auto& v : b) v = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 24);
  return b;
}

TEST(Lzrw1kh, RoundTripsEveryKindOfBlock) {
  std::string phrase;
  for (int i = 0; i < 300; ++i) phrase += "ZiRKoLa DoRQ, le diskmag qui tue ! ";
  Bytes mixed = Text(phrase);
  mixed.insert(mixed.end(), 5000, 0x55);  // a run longer than one run item holds
  Bytes noise = Noise(2000);
  mixed.insert(mixed.end(), noise.begin(), noise.end());
  // Brings the block to exactly the largest size allowed, padding with sevens if the parts above
  // fall short of it.
  mixed.resize(dorq::lzrw1kh::kMaxBlock, 7);

  const std::vector<Bytes> cases{{}, {42}, Text("abcabcabcabcabcabcabcabc"), Bytes(16, 9), Bytes(17, 9),
                                 Bytes(4200, 0), Noise(1000), mixed};
  for (const Bytes& block : cases) {
    Bytes packed = dorq::lzrw1kh::Compress(block);
    EXPECT_EQ(dorq::lzrw1kh::Decompress(packed), block) << "block of " << block.size();
    // For the empty block this allows one byte. As the next test has an empty input refused, that
    // byte must really be there.
    EXPECT_LE(packed.size(), block.size() + 1) << "a block never grows by more than its flag";
  }
  // The phrase has 35 characters, so 300 copies are 10500 bytes and must pack into fewer than
  // 2625.
  EXPECT_LT(dorq::lzrw1kh::Compress(Text(phrase)).size(), phrase.size() / 4);
}

TEST(Lzrw1kh, DamagedBlocksAreRefused) {
  const Bytes original = Text("abcabcabcabcabcabcabcabcabcabc");
  Bytes packed = dorq::lzrw1kh::Compress(original);
  const std::vector<Bytes> damaged{{}, {0x13, 1, 2}, {0x40, 0x80, 0x00, 0x01}, {0x40, 0xFF}};
  for (const Bytes& b : damaged) EXPECT_THROW(dorq::lzrw1kh::Decompress(b), std::runtime_error);
  // A cut-off block either fails or decodes to less; it never reads past its end.
  packed.resize(packed.size() - 1);
  // Both outcomes pass, but a throw must be a runtime_error; another exception type escapes and
  // fails the test.
  try {
    EXPECT_NE(dorq::lzrw1kh::Decompress(packed), original);
  } catch (const std::runtime_error&) {
  }
}

}  // namespace
