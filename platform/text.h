// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Text on the back surface, as a 96-dpi desktop of the time drew it: hinted outlines rendered
// one bit per pixel, so the letters stay crisp on the 16-bit surface. Strings are Windows-1252.
// Every face name is drawn with the one sans-serif face the programs carry.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/surface.h"

namespace platform {

enum class BrushStyle { Solid, Clear };

struct FontSettings {
  std::string Name = "MS Sans Serif";
  int Size = 8;  // points at 96 dpi
  Rgb Color{0, 0, 0};
};

struct BrushSettings {
  BrushStyle Style = BrushStyle::Solid;
  Rgb Color{255, 255, 255};
};

// The drawing context of a surface: its settings last until they are changed.
class Canvas {
 public:
  explicit Canvas(Surface& target) : target_(&target) {}
  void SetTarget(Surface& target) { target_ = &target; }
  // Told of every TextOut before it draws (the display's draw trace).
  using TextHook = std::function<void(const Canvas&, int x, int y, std::string_view text)>;
  void SetTextHook(TextHook hook) { textHook_ = std::move(hook); }

  FontSettings Font;
  BrushSettings Brush;

  // Draws text with the top of its cell at y (the baseline lies one ascent lower); with a
  // solid brush the cell is filled first. Clipped to the surface.
  void TextOut(int x, int y, std::string_view text);
  int TextWidth(std::string_view text) const;
  int TextHeight() const;

 private:
  Surface* target_;
  TextHook textHook_;
};

// Em height in pixels of a font size in points at 96 dpi.
int PointsToPixels(int points);

// Advance width of text at an em height of pixelHeight (no kerning, as the old text calls).
int TextWidth(std::string_view text, int pixelHeight);

// The Unicode code point of a Windows-1252 byte (undefined bytes map to themselves).
char32_t Cp1252ToUnicode(unsigned char byte);
// Windows-1252 text as UTF-8.
std::string Cp1252ToUtf8(std::string_view text);
// Appends a code point of the Basic Multilingual Plane as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace platform
