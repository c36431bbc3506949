#include "platform/surface.h"

#include <cwchar>

namespace platform {

// Every frame starts with a fill. Two pixels make one 32-bit wchar_t, and the C library's
// wmemset fills at full store width, as fast as memset (which takes one byte only).
void Surface::Fill(Pixel colour) {
  static_assert(sizeof(wchar_t) == 2 * sizeof(Pixel) && kScreenWidth * kScreenHeight % 2 == 0);
  const std::uint32_t pair = colour | static_cast<std::uint32_t>(colour) << 16;
  std::wmemset(reinterpret_cast<wchar_t*>(pixels.data()), static_cast<wchar_t>(pair), pixels.size() / 2);
}

}  // namespace platform
