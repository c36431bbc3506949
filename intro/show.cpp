// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The intro's show: the slide-in, the frames of the show with the logo animation and the
// credits, and the single pause.
#include "intro/animation.h"
#include "intro/main_form.h"
#include "intro/pictures.h"

namespace intro {

void MainForm::DXTimerTimer() {
  if (state_.FirstFrame) {
    if (!DXDraw.CanDraw()) return;
    PlaySlideIn();
    state_.FirstFrame = false;
  }
  if (!DXDraw.CanDraw()) return;
  state_.ScrollStep = 3;
  DXDraw.Fill(0);
  DXDraw.Draw(DXImageList1, kIllustration, 320, 0);
  DXDraw.Draw(DXImageList1, AdvanceAnimation(state_.AnimPos), 0, 130);
  AdvanceRows(state_);
  DrawRows();
  DXDraw.Draw(DXImageList1, kBanner, 0, 0);  // opaque: hides the rows behind it
  DXDraw.Flip();
  if (state_.MusicOn) MIDASpoll();
}

void MainForm::PlaySlideIn() {
  // The music is polled after every flip here, whatever M says.
  for (int x = -346; x <= 2; x += 4) {
    DXDraw.Fill(0);
    DXDraw.Draw(DXImageList1, kBanner, x, 0);
    DXDraw.Flip();
    MIDASpoll();
  }
  for (int y = -496; y <= 0; y += 4) {
    DXDraw.Fill(0);
    DXDraw.Draw(DXImageList1, kBanner, 0, 0);
    DXDraw.Draw(DXImageList1, kIllustration, 320, y);
    DXDraw.Flip();
    MIDASpoll();
  }
}

void MainForm::DrawRows() {
  for (int k = 0; k < kRows; ++k) {
    const std::string& text = rowTexts_[k];
    for (std::int32_t i = state_.RowFirst[k]; i <= state_.RowLast[k]; ++i) {
      const char c = i < static_cast<std::int32_t>(text.size()) ? text[i] : ' ';
      const int item = CreditGlyph(c, k);
      if (item >= 0) DXDraw.Draw(DXImageList1, item, ColumnX(i - state_.RowFirst[k]), state_.RowY[k]);
      if (IsPauseMarker(c, k) && state_.PauseDone == 0) StartPause();
    }
  }
}

void MainForm::StartPause() {
  // One idle slot: the show's timer lets go of it before the pause's timer takes it.
  DXTimer.SetEnabled(false);
  DXTimer1.SetEnabled(true);
  Timer2.SetEnabled(true);
}

void MainForm::DXTimer1Timer() {
  const int item = AdvanceAnimation(state_.AnimPos);
  // Clears the logo's band; the rows above and below it stand still.
  DXDraw.Draw(DXImageList1, kBlackBand, 0, 175);
  DXDraw.Draw(DXImageList1, item, 0, 130);
  DXDraw.Flip();
  if (state_.MusicOn) MIDASpoll();
}

void MainForm::Timer2Timer() {
  DXTimer1.SetEnabled(false);
  DXTimer.SetEnabled(true);
  Timer2.SetEnabled(false);
  state_.PauseDone = 1;
}

}  // namespace intro
