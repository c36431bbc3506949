// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The article view: pages drawn in white, faded out in greys, turned and opened.
#include <algorithm>
#include <cstdint>
#include <exception>

#include "reader/articles.h"
#include "reader/gpl_form.h"
#include "reader/pictures.h"

namespace reader {

namespace {

platform::Rgb Grey(std::uint32_t colour) {
  return {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
          static_cast<std::uint8_t>(colour)};
}

}  // namespace

// Draws the current page in white from TextTop down and leaves TextTop below the last line: page
// 0's 16 lines of 18 pixels take it from 100 to 388. The page turns and ShowFirstPage therefore
// set it back to kTextTop before calling this.
void GplForm::DrawPage(int n) {
  if (!DXDraw.CanDraw()) return;
  platform::Canvas& canvas = DXDraw.GetCanvas();
  canvas.Font.Color = Grey(0xFFFFFF);
  try {
    if (state_.Page == -1) state_.Page = 0;
    const Memo& memo = FindMemo(n);
    const int first = PageFirstLine(state_.Page), count = PageLineCount(state_.Page);
    for (int k = 0; k < count; ++k) {
      canvas.TextOut(kTextLeft, state_.TextTop + WhiteOffset(state_.Page), memo.Line(first + k));
      state_.TextTop += kLineHeight;
    }
    DXDraw.Flip();
  } catch (const std::exception&) {
  }
}

void GplForm::FadePage(int n) {
  if (!DXDraw.CanDraw()) return;
  platform::Canvas& canvas = DXDraw.GetCanvas();
  try {
    const Memo& memo = FindMemo(n);
    const int first = PageFirstLine(state_.Page), count = PageLineCount(state_.Page);
    // Each grey copy goes over what the surface shows: nothing is cleared in between.
    std::uint32_t colour = 0xFFFFFF;
    do {
      // The step comes before the drawing, so there are 15 passes, from 0xEEEEEE down to black. It
      // divides 0xFFFFFF exactly; one that did not would carry the unsigned colour past zero
      // without ending the loop.
      colour -= 0x111111;
      canvas.Font.Color = Grey(colour);
      // Each pass moves TextTop down the page, so it is put back for the next grey to start at the
      // same height.
      const int top = state_.TextTop;
      for (int k = 0; k < count; ++k) {
        canvas.TextOut(kTextLeft, state_.TextTop + FadeOffset(state_.Page), memo.Line(first + k));
        state_.TextTop += kLineHeight;
      }
      state_.TextTop = top;
      DXDraw.Flip();
    } while (colour != 0);
  } catch (const std::exception&) {
  }
}

void GplForm::DrawArticleBackdrop(int n) {
  const ArticleInfo& a = ArticleOf(n);
  DXDraw.Fill(0);
  DXDraw.Draw(ImageList, kPageBackground, 0, 0);
  DXDraw.Draw(ImageList, a.headerPicture, a.headerX, a.headerY);
}

void GplForm::NextPage(int n) {
  FadePage(n);
  state_.TextTop = kTextTop;
  DrawArticleBackdrop(n);
  state_.Page = std::min(state_.Page + 1, ArticleOf(n).lastPage);
  DrawPage(n);
}

void GplForm::PreviousPage(int n) {
  // The fade runs over a clean backdrop: the white text is covered, not cleared.
  const ArticleInfo& a = ArticleOf(n);
  DXDraw.Draw(ImageList, kPageBackground, 0, 0);
  DXDraw.Draw(ImageList, a.headerPicture, a.headerX, a.headerY);
  FadePage(n);
  state_.TextTop = kTextTop;
  DrawArticleBackdrop(n);
  state_.Page -= 1;  // DrawPage turns -1 into 0
  DrawPage(n);
}

void GplForm::OpenArticle(int n) {
  DXTimer2.SetEnabled(false);
  state_.Page = 0;
  state_.Article = n;
  const ArticleInfo& a = ArticleOf(n);
  int pos = a.entranceStart;
  // The sign of the step picks the comparison, so a header can come in from either side. It may
  // pass its limit: article 1 goes from -300 by 6 past 145 and rests at 150, its headerX.
  while (a.entranceStep > 0 ? pos < a.entranceLimit : pos > a.entranceLimit) {
    pos += a.entranceStep;
    DXDraw.Fill(0);
    if (a.entranceAlongX) DXDraw.Draw(ImageList, a.headerPicture, pos, a.headerY);
    else DXDraw.Draw(ImageList, a.headerPicture, a.headerX, pos);
    DXDraw.Flip();
  }
}

void GplForm::ShowFirstPage(int n) {
  state_.Page = 0;
  state_.TextTop = kTextTop;
  DrawArticleBackdrop(n);
  DrawPage(n);
}

}  // namespace reader
