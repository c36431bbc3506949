// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The title screen, the menu with its turning marker, the way back from an article, and the
// closing slide-out.
#include "reader/articles.h"
#include "reader/gpl_form.h"
#include "reader/pictures.h"

namespace reader {

namespace {

constexpr int kMarkerX = 520;
constexpr int kMenuEntriesX = 400;
constexpr int kMenuArtX = 20, kMenuArtY = 60;
constexpr int kBannerX = 60;
constexpr int kFirstSelection = 80, kLastSelection = 330, kSelectionStep = 50;
constexpr int kMarkerBelowSelection = 16;

}  // namespace

// Runs once the song has reached its second position: the title comes down as the banner
// comes in from the right.
void GplForm::TitleOpening(unsigned songPosition) {
  if (!state_.TitleShown || songPosition != 1 || state_.Article != 0) return;
  int v = -300, h = 500;
  while (v < 90 && h > 60) {
    v += 8;
    h -= 10;
    if (!DXDraw.CanDraw()) return;  // a later tick starts over
    DXDraw.Fill(0);
    DXDraw.Draw(ImageList, kTitle, 129, v + 30);
    DXDraw.Draw(ImageList, kBanner, h, 0);
    DXDraw.Flip();
  }
  DXTimer1.SetEnabled(false);
}

void GplForm::LeaveTitle() {
  int v = 92, w = 0;
  do {
    v += 8;
    w -= 4;
    DXDraw.Fill(0);
    DXDraw.Draw(ImageList, kTitle, 129, v);
    DXDraw.Draw(ImageList, kBanner, kBannerX, w);
    DXDraw.Flip();
  } while (v < 900);
  state_.TitleShown = false;
  state_.TitleLeft = true;
}

void GplForm::DrawMenu() {
  DXDraw.Fill(0);
  DXDraw.Draw(ImageList, kMenuArt, kMenuArtX, kMenuArtY);
  for (int n = 1; n <= kArticleCount; ++n)
    DXDraw.Draw(ImageList, ArticleOf(n).entryPicture, kMenuEntriesX, 120 + 50 * (n - 1));
}

void GplForm::AdvanceMarker() {
  state_.MarkerFrame += state_.MarkerStep;
  if (state_.MarkerFrame > kLastMarkerFrame) state_.MarkerFrame = kFirstMarkerFrame;
  if (state_.MarkerFrame < kFirstMarkerFrame) state_.MarkerFrame = kLastMarkerFrame;
}

// The tile erases the previous frame under the marker's new place only; rows the marker
// leaves keep what was drawn there.
void GplForm::DrawMarkerFrame() {
  DXDraw.Draw(ImageList, kMarkerTile, kMarkerX, state_.MarkerY);
  DXDraw.Draw(ImageList, state_.MarkerFrame, kMarkerX, state_.MarkerY);
}

void GplForm::MoveSelectionDown() {
  state_.MarkerStep = 1;
  state_.TitleShown = false;
  state_.SelectY += kSelectionStep;
  int g = state_.SelectY - kSelectionStep;
  if (state_.SelectY > kLastSelection) {
    state_.SelectY = kLastSelection;
    state_.MarkerY = kLastSelection + kMarkerBelowSelection;
    return;
  }
  DrawMenu();
  while (g < state_.SelectY) {
    g += 2;
    state_.MarkerY = g + kMarkerBelowSelection;
    AdvanceMarker();
    DrawMarkerFrame();
    DXDraw.Draw(ImageList, kBanner, kBannerX, 0);
    DXDraw.Flip();
  }
}

void GplForm::MoveSelectionUp() {
  state_.MarkerStep = -1;
  state_.TitleShown = false;
  state_.SelectY -= kSelectionStep;
  int g;
  if (state_.SelectY < kFirstSelection) {
    state_.SelectY = kFirstSelection;
    if (!state_.TitleLeft) return;
    // The title has just gone: the marker comes up to the first entry.
    state_.TitleLeft = false;
    g = kFirstSelection + kSelectionStep;
  } else {
    state_.TitleLeft = false;
    g = state_.SelectY + kSelectionStep;
  }
  DrawMenu();
  while (g > state_.SelectY) {
    g -= 2;
    state_.MarkerY = g + kMarkerBelowSelection;
    AdvanceMarker();
    DrawMarkerFrame();
    DXDraw.Draw(ImageList, kBanner, kBannerX, 0);
    DXDraw.Flip();
  }
}

void GplForm::DXTimer2Timer() {
  AdvanceMarker();
  DrawMarkerFrame();
  DXDraw.Flip();
}

void GplForm::ReturnToMenu() {
  DrawMenu();
  DXDraw.Draw(ImageList, kBanner, kBannerX, 0);
  DXDraw.Draw(ImageList, state_.MarkerFrame, kMarkerX, state_.SelectY + kMarkerBelowSelection);
  DXTimer2.SetEnabled(true);
  state_.MarkerY = state_.SelectY + kMarkerBelowSelection;
  DXDraw.Flip();
  state_.Article = 0;
}

bool GplForm::ExitReader() {
  int v = TrackBar1.Position();
  if (!DXDraw.CanDraw()) return false;
  // The music fades to 2, not to silence, before the menu leaves.
  while (v > 2) {
    v -= 1;
    MIDASsetMusicVolume(PlayHandle, static_cast<unsigned>(v));
    DXDraw.Flip();
  }
  // Illustration out to the right, entries to the left, marker up, banner down.
  int x = 400;
  do {
    AdvanceMarker();
    x -= 8;
    DXDraw.Fill(0);
    DXDraw.Draw(ImageList, kMenuArt, 400 - x, kMenuArtY);
    for (int n = 1; n <= kArticleCount; ++n) DXDraw.Draw(ImageList, ArticleOf(n).entryPicture, x, 120 + 60 * (n - 1));
    DXDraw.Draw(ImageList, kBanner, kBannerX, 400 - x);
    DXDraw.Draw(ImageList, state_.MarkerFrame, kMarkerX, x - 400 + state_.SelectY + kMarkerBelowSelection);
    DXDraw.Flip();
  } while (x > -700);
  DXTimer2.SetEnabled(false);
  app_.Terminate();
  return true;
}

}  // namespace reader
