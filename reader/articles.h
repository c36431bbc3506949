// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The six articles: where they sit in the menu, their pictures, their entrances, and which
// display lines each page shows.
#pragma once

namespace reader {

constexpr int kArticleCount = 6;

struct ArticleInfo {
  int selectY;        // menu selection position
  int entryPicture;   // menu entry
  int headerPicture;
  int headerX, headerY;
  int lastPage;       // pages 0..lastPage can be shown
  // Entrance: the header moves along x (or y) from start by step while it has not passed
  // limit; the other coordinate stays at the header position's.
  bool entranceAlongX;
  int entranceStart, entranceStep, entranceLimit;
};

// Article n, 1..6.
const ArticleInfo& ArticleOf(int n);

// A page shows PageLineCount(p) display lines from PageFirstLine(p): 16 on page 0, 17 on
// pages 1..21, none on any other.
int PageFirstLine(int page);
int PageLineCount(int page);

// Vertical offsets of a page's lines: drawn in white, and drawn fading (one pixel off).
int WhiteOffset(int page);
int FadeOffset(int page);

constexpr int kLineHeight = 18;
constexpr int kTextLeft = 50;
constexpr int kTextTop = 100;

}  // namespace reader
