// Drawing of pictures onto the back surface: colour-keyed copy and additive stretch.
#include <algorithm>
#include <cstring>

#include "platform/picture_list.h"

namespace platform {

namespace {

// The part of a w x h picture at (x, y) that lies on the surface.
struct Clip {
  // In DrawAdditive the clipped shape is the stretched rectangle, so there srcX and srcY count
  // rectangle pixels and still have to be scaled to picture pixels.
  int srcX, srcY, dstX, dstY, width, height;
};

// Fills c just when something is visible; on false it stays unset. With x = -10 and w = 100, x0 is
// 0 and x1 is 90, so srcX is 10 and width 90. A picture that starts at x = 640 gives x0 == x1 and
// is rejected.
bool ClipToSurface(int x, int y, int w, int h, Clip& c) {
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + w, kScreenWidth), y1 = std::min(y + h, kScreenHeight);
  if (x0 >= x1 || y0 >= y1) return false;
  c = {x0 - x, y0 - y, x0, y0, x1 - x0, y1 - y0};
  return true;
}

// Eight pixels at a time: where the source is the key, keep the target.
void KeyedRow(Pixel* dst, const Pixel* src, int width, Pixel key) {
  using Pixels8 = std::uint16_t __attribute__((vector_size(16)));
  const Pixels8 keys = {key, key, key, key, key, key, key, key};
  int i = 0;
  for (; i + 8 <= width; i += 8) {
    Pixels8 s, d;
    // Copied through memcpy because a clipped row can start at any pixel, not just on a 16-byte
    // boundary.
    std::memcpy(&s, src + i, sizeof s);
    std::memcpy(&d, dst + i, sizeof d);
    // The comparison gives all one bits in lanes that hold the key and zeros elsewhere, so it
    // serves directly as the mask.
    const Pixels8 keep = reinterpret_cast<Pixels8>(s == keys);
    d = (d & keep) | (s & ~keep);
    std::memcpy(dst + i, &d, sizeof d);
  }
  // The last width % 8 pixels go singly, since another block would touch pixels beyond the clip:
  // width 13 means 8 above and 5 here.
  for (; i < width; ++i)
    if (src[i] != key) dst[i] = src[i];
}

}  // namespace

void DrawPicture(Surface& target, const Picture& picture, int x, int y) {
  Clip c;
  if (picture.Empty() || !ClipToSurface(x, y, picture.width, picture.height, c)) return;
  const Pixel* src = picture.pixels.data() + static_cast<std::size_t>(c.srcY) * picture.width + c.srcX;
  Pixel* dst = target.Row(c.dstY) + c.dstX;
  if (picture.transparency == Transparency::None) {
    // Both pointers step by full row lengths, not by the clipped width, to stay in the same
    // column.
    for (int row = 0; row < c.height; ++row, src += picture.width, dst += kScreenWidth)
      std::memcpy(dst, src, static_cast<std::size_t>(c.width) * sizeof(Pixel));
    return;
  }
  const Pixel key = picture.Key();
  for (int row = 0; row < c.height; ++row, src += picture.width, dst += kScreenWidth) KeyedRow(dst, src, c.width, key);
}

// Adds the stretched picture's light to the target; strength 255 adds it in full, and higher
// values count as 255.
void DrawAdditive(Surface& target, const Picture& picture, Rect rect, int strength) {
  if (strength <= 0 || rect.width <= 0 || rect.height <= 0 || picture.Empty()) return;
  strength = std::min(strength, 255);
  Clip c;
  if (!ClipToSurface(rect.x, rect.y, rect.width, rect.height, c)) return;
  // Source columns for each target column of the rectangle, nearest sample.
  std::vector<int> column(static_cast<std::size_t>(c.width));
  // With a picture 100 wide in a rectangle 200 wide, offset 51 reads column 25. The offset stays
  // below rect.width, so the column stays below picture.width; long long keeps the product from
  // overflowing.
  for (int i = 0; i < c.width; ++i)
    column[static_cast<std::size_t>(i)] =
        static_cast<int>(static_cast<long long>(c.srcX + i) * picture.width / rect.width);
  for (int row = 0; row < c.height; ++row) {
    int sy = static_cast<int>(static_cast<long long>(c.srcY + row) * picture.height / rect.height);
    const Pixel* src = picture.pixels.data() + static_cast<std::size_t>(sy) * picture.width;
    Pixel* dst = target.Row(c.dstY + row) + c.dstX;
    for (int i = 0; i < c.width; ++i) {
      Pixel s = src[column[static_cast<std::size_t>(i)]];
      // Zero adds no light, so the target stays as it is; the picture's own key is not consulted
      // here.
      if (s == 0) continue;
      Rgb a = ToRgb(s), b = ToRgb(dst[i]);
      // At strength 128, a red of 200 adds 200 * 128 / 255 = 100; on a target of 180 that makes
      // 280, held at 255 so that it cannot spill over.
      unsigned r = std::min(255u, b.r + a.r * static_cast<unsigned>(strength) / 255u);
      unsigned g = std::min(255u, b.g + a.g * static_cast<unsigned>(strength) / 255u);
      unsigned bl = std::min(255u, b.b + a.b * static_cast<unsigned>(strength) / 255u);
      dst[i] = Rgb565(r, g, bl);
    }
  }
}

}  // namespace platform
