// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The picture font both intros share: which picture-list item draws a character.
#pragma once

namespace dorq {

// The item of the font's glyph for c, or -1 when the font has none (nothing is drawn, the
// character's cell is still used). The grave accent stands for the apostrophe.
constexpr int PictureFontItem(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  switch (c) {
    case '!': return 26;
    case '(': return 27;
    case ')': return 28;
    case '1': return 29;
    case '2': return 30;
    case ':': return 31;
    case '3': case '4': case '5': case '6': case '7': case '8': case '9': return 32 + (c - '3');
    case '`': return 39;
    case ' ': return 40;
    case '?': return 41;
    case '.': return 42;
    case '-': return 43;
    case ',': return 44;
    case '0': return 48;
    default: return -1;
  }
}

}  // namespace dorq
