// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The intro's form: start-up with its music, the keys, and the ending.
#include "intro/main_form.h"

#include <span>

#include "intro/pictures.h"
#include "shared/carried_music.h"
#include "shared/embedded.h"
#include "shared/music_errors.h"

DORQ_EMBEDDED(intro_music);
DORQ_EMBEDDED(intro_credits);
extern const platform::PictureSource intro_pictures[];
extern const std::size_t intro_pictures_count;

namespace intro {

MIDASmodule ModuleHandle = 0;
MIDASmodulePlayHandle PlayHandle = 0;

MainForm::MainForm(platform::Application& app)
    : app_(app),
      DXDraw(app.GetDisplay()),
      DXImageList1(std::span(intro_pictures, intro_pictures_count), "DXImageList1"),
      rowTexts_(ParseRowTexts(DORQ_BYTES(intro_credits))),
      FileSource1("FileSource1", ".mod", DORQ_BYTES(intro_music)),
      DXTimer(app, 0, [this] { DXTimerTimer(); }),
      DXTimer1(app, 0, [this] { DXTimer1Timer(); }),
      Timer1(app, 2500, [this] { Timer1Timer(); }),
      Timer2(app, 3000, [this] { Timer2Timer(); }) {
  app.SetCaption("ZiRKoLa DoRQ Intro Issue #1");
  app.OnShow = [this] { FormShow(); };
  app.OnKeyDown = [this](platform::VirtualKey& key) { FormKeyDown(key); };
  // By touch, a tap ends the intro.
  app.SetTouchMap(platform::TapOnly(platform::vk::Space));
  DXDraw.OnInitialize = [this] { DXDrawInitialize(); };
  DXDraw.OnFinalize = [this] { DXDrawFinalize(); };
  DXDraw.SetPresentation(platform::Display::Presentation::Copy);
}

void MainForm::FormShow() { app_.HideCursor(); }

void MainForm::DXDrawInitialize() {
  state_ = ShowState{};
  // Without its module the show never starts: the intro waits for an ending key.
  if (!dorq::StartCarriedModule(app_, FileSource1.FileName(), ModuleHandle, PlayHandle,
                                [this] { dorq::MidasErrorExit(app_); }))
    return;
  Timer1.SetEnabled(true);
}

void MainForm::DXDrawFinalize() { DXTimer.SetEnabled(false); }

void MainForm::Timer1Timer() {
  Timer1.SetEnabled(false);
  DXTimer.SetEnabled(true);
}

void MainForm::FormKeyDown(platform::VirtualKey key) {
  using namespace platform::vk;
  if (key == M) state_.MusicOn = !state_.MusicOn;
  if (key == KeypadPlus || key == KeypadMinus || key == M || key == Up || key == Down) return;
  DXTimer.SetEnabled(false);
  if (!DXDraw.CanDraw()) return;
  // Banner out to the left over the illustration, then the illustration up; no polls.
  for (int x = -4; x >= -400; x -= 4) DrawEndingFrame(x, 0);
  for (int y = -4; y >= -700; y -= 4) DrawEndingFrame(std::nullopt, y);
  MIDASclose();
  app_.Terminate();
}

void MainForm::DrawEndingFrame(std::optional<int> bannerX, int illustrationY) {
  DXDraw.Fill(0);
  DXDraw.Draw(DXImageList1, kIllustration, 320, illustrationY);
  if (bannerX) DXDraw.Draw(DXImageList1, kBanner, *bannerX, 0);
  DXDraw.Flip();
}

}  // namespace intro
