#include "platform/surface.h"

#include <algorithm>

namespace platform {

void Surface::Fill(Pixel colour) { std::fill(pixels.begin(), pixels.end(), colour); }

}  // namespace platform
