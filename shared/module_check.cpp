// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "shared/module_check.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <string_view>

namespace dorq {

namespace {

// Works out where a MOD or XM file should end from the sizes in its own headers and compares that
// with the bytes held. The "Extended Module: " text picks the XM walk; anything else gets the MOD
// sum, which answers false when it does not know the signature. Header numbers are read with
// 64-bit offsets and a bounds check, so a huge declared size gives an empty result instead of
// wrapping round.
struct Reader {
  std::span<const std::uint8_t> bytes;
  std::optional<std::uint32_t> Le(std::uint64_t at, int size) const {
    if (at + static_cast<std::uint64_t>(size) > bytes.size()) return std::nullopt;
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = v << 8 | bytes[static_cast<std::size_t>(at) + i];
    return v;
  }
  std::optional<std::uint32_t> Be16(std::uint64_t at) const {
    if (at + 2 > bytes.size()) return std::nullopt;
    return static_cast<std::uint32_t>(bytes[at] << 8 | bytes[at + 1]);
  }
};

// Zero means not recognised, and the caller then passes no judgement; "12CH" gives 12, while
// "00CH" also comes out as 0.
int ModChannels(std::string_view tag) {
  if (tag == "M.K." || tag == "M!K!" || tag == "FLT4" || tag == "4CHN") return 4;
  if (tag == "FLT8" || tag == "OKTA" || tag == "CD81") return 8;
  if (tag.size() == 4 && tag[0] >= '1' && tag[0] <= '9' && tag.substr(1) == "CHN") return tag[0] - '0';
  if (tag.size() == 4 && tag.substr(2) == "CH" && std::isdigit(static_cast<unsigned char>(tag[0])) &&
      std::isdigit(static_cast<unsigned char>(tag[1])))
    return (tag[0] - '0') * 10 + (tag[1] - '0');
  return 0;
}

bool ModTruncated(const Reader& r) {
  constexpr std::size_t kSignatureAt = 1080, kPatternsAt = 1084;
  if (r.bytes.size() < kPatternsAt) return false;
  const int channels = ModChannels({reinterpret_cast<const char*>(r.bytes.data() + kSignatureAt), 4});
  if (channels == 0) return false;
  std::uint64_t end = kPatternsAt;
  const auto orders = r.bytes.subspan(952, 128);
  // The highest entry in all 128 order slots sets how many patterns are stored: highest 2 with 4
  // channels gives 3 * 64 * 4 * 4 = 3072 bytes.
  end += static_cast<std::uint64_t>(*std::max_element(orders.begin(), orders.end()) + 1) * 64 * 4 * channels;
  // Sample lengths count 16-bit words, hence the doubling. The last read ends at byte 944, inside
  // the 1084 checked above, so no result here is empty.
  for (int s = 0; s < 31; ++s) end += 2ull * *r.Be16(20 + 30 * s + 22);
  return end > r.bytes.size();
}

bool XmTruncated(const Reader& r) {
  constexpr std::uint64_t kHeaderSizeAt = 60;
  auto headerSize = r.Le(kHeaderSizeAt, 4), patterns = r.Le(70, 2), instruments = r.Le(72, 2);
  if (!headerSize || !patterns || !instruments) return true;
  // The walk only moves forward and stops once past the end, and sample headers declared
  // with no size are read once: the work is bounded by the file's size, whatever the counts
  // (65535 instruments of 65535 samples fit in 140 bytes).
  const std::uint64_t size = r.bytes.size();
  // The header size counts from its own field: 276 puts the first pattern at 336.
  std::uint64_t at = kHeaderSizeAt + *headerSize;
  for (std::uint32_t p = 0; p < *patterns && at <= size; ++p) {
    auto length = r.Le(at, 4), packed = r.Le(at + 7, 2);
    if (!length || !packed) return true;
    at += *length + *packed;
  }
  for (std::uint32_t i = 0; i < *instruments && at <= size; ++i) {
    auto instrumentSize = r.Le(at, 4), samples = r.Le(at + 27, 2);
    if (!instrumentSize || !samples) return true;
    if (*samples == 0) {
      at += *instrumentSize;
      continue;
    }
    auto sampleHeader = r.Le(at + 29, 4);
    if (!sampleHeader) return true;
    std::uint64_t headers = at + *instrumentSize, data = 0;
    // With a stride of zero every sample header lies at the same place, so one length times the
    // count equals the sum the loop would make.
    if (*sampleHeader == 0) {
      auto length = r.Le(headers, 4);
      if (!length) return true;
      data = static_cast<std::uint64_t>(*samples) * *length;
    } else {
      for (std::uint32_t s = 0; s < *samples; ++s) {
        auto length = r.Le(headers + static_cast<std::uint64_t>(s) * *sampleHeader, 4);
        if (!length) return true;
        data += *length;
      }
    }
    at = headers + static_cast<std::uint64_t>(*samples) * *sampleHeader + data;
  }
  // Ending exactly at the last byte counts as whole, and so do extra bytes after it.
  return at > size;
}

}  // namespace

bool IsTruncatedModule(std::span<const std::uint8_t> bytes) {
  Reader r{bytes};
  constexpr std::string_view kXm = "Extended Module: ";
  if (bytes.size() >= kXm.size() && std::memcmp(bytes.data(), kXm.data(), kXm.size()) == 0) return XmTruncated(r);
  return ModTruncated(r);
}

}  // namespace dorq
