// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

// Liberation Sans Regular, embedded at build time (metrics of the old desktop's Arial).
extern "C" const std::uint8_t platform_sans_font[], platform_sans_font_end[];

namespace platform {

namespace {

// Bytes 0x80..0x9F of Windows-1252; the five undefined ones stand for themselves.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// One letter as drawn: left runs from the pen to the first column, top from the baseline up to the
// first row. A default glyph has no ink and does not move the pen.
struct Glyph {
  int left = 0, top = 0, width = 0, rows = 0, advance = 0;
  std::vector<std::uint8_t> bits;  // width x rows, 0 or 1
};

// The glyphs of all 256 bytes at one em height, rendered on first use.
struct SizedFace {
  int ascent = 0, descent = 0;
  std::array<std::unique_ptr<Glyph>, 256> glyphs;
};

// FreeType is used from the main thread only, as all drawing is.
class TextEngine {
 public:
  TextEngine() {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("cannot start the font engine");
    // FreeType reads the font from this memory for as long as the face lives and makes no copy;
    // the embedded array lasts as long as the program.
    if (FT_New_Memory_Face(library_, platform_sans_font, static_cast<FT_Long>(platform_sans_font_end - platform_sans_font),
                           0, &face_) != 0)
      throw std::runtime_error("cannot read the embedded font");
  }
  ~TextEngine() {
    // The face goes before its library, since closing the library would destroy the face too.
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }

  // Makes the entry for a height on first request. The face has one current size at a time, so
  // Select must run before the metrics are read.
  SizedFace& Sized(int pixels) {
    auto& slot = sizes_[pixels];
    if (!slot) {
      slot = std::make_unique<SizedFace>();
      Select(pixels);
      // Metrics come in 64ths of a pixel, and adding 63 rounds up: 695 (10.86 pixels) gives 11.
      // The descender is negative below the baseline, hence the sign change on the next line.
      slot->ascent = static_cast<int>((face_->size->metrics.ascender + 63) >> 6);
      slot->descent = static_cast<int>((-face_->size->metrics.descender + 63) >> 6);
    }
    return *slot;
  }

  // The height must be the one sized was made for, as it decides what a missing glyph is rendered
  // at.
  const Glyph& GlyphOf(SizedFace& sized, int pixels, unsigned char byte) {
    std::unique_ptr<Glyph>& g = sized.glyphs[byte];
    if (!g) g = Render(pixels, byte);
    return *g;
  }

 private:
  void Select(int pixels) {
    // Skips the FreeType call while the height stays the same. The starting 0 stands for no size
    // yet; the text functions turn away heights of 0 or less before they get here.
    if (selected_ == pixels) return;
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels)) != 0)
      throw std::runtime_error("cannot size the embedded font");
    selected_ = pixels;
  }

  std::unique_ptr<Glyph> Render(int pixels, unsigned char byte) {
    // Another height may have been selected since this SizedFace was made, so the size is set
    // again before loading. A glyph that fails to load is returned blank, and GlyphOf keeps it
    // like any other.
    Select(pixels);
    auto g = std::make_unique<Glyph>();
    FT_UInt index = FT_Get_Char_Index(face_, Cp1252ToUnicode(byte));
    // Shape and advance from one hinting, so a letter's ink never reaches into the next cell.
    // The auto-hinter, because it keeps the small accents of French apart (the font's own
    // hints make the grave of a 12-pixel e a vertical bar).
    if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_FORCE_AUTOHINT) != 0) return g;
    // The slot belongs to the face and is overwritten by the next load, so everything needed is
    // copied into the glyph.
    FT_GlyphSlot slot = face_->glyph;
    // Rounded to the nearest pixel, unlike the ascent: 416 64ths (6.5 pixels) give 7.
    g->advance = static_cast<int>((slot->advance.x + 32) >> 6);
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_MONO) return g;
    g->left = slot->bitmap_left;
    g->top = slot->bitmap_top;
    g->width = static_cast<int>(bm.width);
    g->rows = static_cast<int>(bm.rows);
    g->bits.resize(static_cast<std::size_t>(g->width) * static_cast<std::size_t>(g->rows));
    for (int r = 0; r < g->rows; ++r) {
      // Rows are pitch bytes apart, which may be more than the width needs. Each byte holds eight
      // pixels, highest bit first: column 10 is bit 5 of byte 1.
      const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch;
      for (int c = 0; c < g->width; ++c)
        g->bits[static_cast<std::size_t>(r * g->width + c)] = (row[c >> 3] >> (7 - (c & 7))) & 1;
    }
    return g;
  }

  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  int selected_ = 0;
  std::map<int, std::unique_ptr<SizedFace>> sizes_;
};

// Made on first use, so the font is opened only once some text is measured or drawn.
TextEngine& Engine() {
  static TextEngine engine;
  return engine;
}

}  // namespace

// Outside 0x80..0x9F a byte is its own code point; inside, the table decides, so 0x80 gives
// 0x20AC.
char32_t Cp1252ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
  return byte;
}

// Writes one to three bytes, enough for code points up to 0xFFFF and so for all of Windows-1252.
// 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

// At 96 pixels and 72 points to the inch, 12 points make 16 pixels and 10 make 13.
int PointsToPixels(int points) { return static_cast<int>(std::nearbyint(points * 96.0 / 72.0)); }

// Adds up the same advances that move the pen in TextOut, so the measured width is where the pen
// ends. Glyphs not yet seen are rendered on the way.
int TextWidth(std::string_view text, int pixelHeight) {
  if (pixelHeight <= 0) return 0;
  TextEngine& engine = Engine();
  SizedFace& sized = engine.Sized(pixelHeight);
  int width = 0;
  for (char c : text) width += engine.GlyphOf(sized, pixelHeight, static_cast<unsigned char>(c)).advance;
  return width;
}

int Canvas::TextWidth(std::string_view text) const { return platform::TextWidth(text, PointsToPixels(Font.Size)); }

// The height of a line at this size, whatever the text: the same ascent and descent that TextOut
// fills behind solid text.
int Canvas::TextHeight() const {
  const int pixels = PointsToPixels(Font.Size);
  if (pixels <= 0) return 0;
  SizedFace& sized = Engine().Sized(pixels);
  return sized.ascent + sized.descent;
}

void Canvas::TextOut(int x, int y, std::string_view text) {
  // Called before the size is checked, so the hook also gets text that is too small to draw.
  if (textHook_) textHook_(*this, x, y, text);
  const int pixels = PointsToPixels(Font.Size);
  if (pixels <= 0) return;
  TextEngine& engine = Engine();
  SizedFace& sized = engine.Sized(pixels);
  Surface& s = *target_;
  // The background goes down before any ink and is clipped to the screen; with any other brush
  // style the old pixels stay between the strokes.
  if (Brush.Style == BrushStyle::Solid) {
    const Pixel fill = Rgb565(Brush.Color.r, Brush.Color.g, Brush.Color.b);
    const int x0 = std::max(x, 0), x1 = std::min(x + TextWidth(text), kScreenWidth);
    const int y0 = std::max(y, 0), y1 = std::min(y + sized.ascent + sized.descent, kScreenHeight);
    for (int row = y0; row < y1; ++row)
      for (int col = x0; col < x1; ++col) s.Row(row)[col] = fill;
  }
  const Pixel ink = Rgb565(Font.Color.r, Font.Color.g, Font.Color.b);
  // y is the top of the line, while glyphs are placed from the baseline.
  const int baseline = y + sized.ascent;
  int pen = x;
  for (char c : text) {
    const Glyph& g = engine.GlyphOf(sized, pixels, static_cast<unsigned char>(c));
    const int gx = pen + g.left, gy = baseline - g.top;
    // Moved before clipping, so letters off the screen still take up their width.
    pen += g.advance;
    // Limits the glyph's columns to those on the screen: with gx at -3 drawing starts at column 3.
    // For a glyph wholly outside, the range is empty and the loops do nothing.
    const int c0 = std::max(0, -gx), c1 = std::min(g.width, kScreenWidth - gx);
    const int r0 = std::max(0, -gy), r1 = std::min(g.rows, kScreenHeight - gy);
    for (int r = r0; r < r1; ++r) {
      const std::uint8_t* bits = g.bits.data() + static_cast<std::size_t>(r * g.width);
      Pixel* dst = s.Row(gy + r) + gx;
      for (int col = c0; col < c1; ++col)
        if (bits[col]) dst[col] = ink;
    }
  }
}

}  // namespace platform
