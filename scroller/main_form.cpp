// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "scroller/main_form.h"

#include <exception>
#include <span>

#include "scroller/motion.h"
#include "scroller/pictures.h"
#include "scroller/text_band.h"
#include "scroller/texts.h"
#include "shared/carried_music.h"
#include "shared/embedded.h"
#include "shared/music_errors.h"

DORQ_EMBEDDED(scroller_music);
extern const platform::PictureSource scroller_pictures[];
extern const std::size_t scroller_pictures_count;

namespace scroller {

MIDASmodule ModuleHandle = 0;
MIDASmodulePlayHandle PlayHandle = 0;
bool MusicPlaying = false;

MainForm::MainForm(platform::Application& app)
    : app_(app),
      DXDraw(app.GetDisplay()),
      DXImageList1(std::span(scroller_pictures, scroller_pictures_count), "DXImageList1"),
      FileSource1("FileSource1", ".xm", DORQ_BYTES(scroller_music)),
      DXTimer(app, 0, [this] { DXTimerTimer(); }) {
  app.SetCaption("ZiRKoLa DoRQ Intro Issue #1");
  app.OnShow = [this] { FormShow(); };
  app.OnKeyDown = [this](platform::VirtualKey& key) { FormKeyDown(key); };
  // By touch, a finger drawn up or down is Up or Down (the speed), a tap the ending.
  platform::TouchMap touch = platform::TapOnly(platform::vk::Space);
  touch.swipeUp = platform::vk::Up;
  touch.swipeDown = platform::vk::Down;
  app.SetTouchMap(touch);
  DXDraw.OnInitialize = [this] { DXDrawInitialize(); };
  DXDraw.OnFinalize = [this] { DXDrawFinalize(); };
  DXDraw.SetPresentation(platform::Display::Presentation::Flip);
}

void MainForm::FormShow() {
  app_.HideCursor();
  if (dorq::StartCommandLineModule(app_.Args(), ModuleHandle, PlayHandle)) MusicPlaying = true;
}

void MainForm::DXDrawInitialize() {
  state_ = ScrollerState{};
  // Without its module no frame timer runs: the screen stays dark until an ending key.
  if (!dorq::StartCarriedModule(app_, FileSource1.FileName(), ModuleHandle, PlayHandle,
                                [this] { dorq::MidasErrorExit(app_); }))
    return;
  MusicPlaying = true;
  DXTimer.SetEnabled(true);
}

void MainForm::DXDrawFinalize() { DXTimer.SetEnabled(false); }

void MainForm::DXTimerTimer() {
  const std::string_view text = ScrollText(state_.TextNumber);
  if (!DXDraw.CanDraw()) return;
  DXDraw.Fill(0);
  if (!state_.FirstFrame) {
    StepLogo(state_);
    DrawRegularPictures();
  }
  if (state_.FirstFrame) {
    PlayOpeningSlideIn();
    state_.FirstFrame = false;
  }
  // After the slide-in the band goes over whatever the back surface holds: no fill.
  TextBand(state_, text, [this](int item, std::int32_t x, std::int32_t y) { DXDraw.Draw(DXImageList1, item, x, y); });
  DXDraw.Flip();
  if (state_.MusicOn) MIDASpoll();
}

void MainForm::DrawRegularPictures() {
  DXDraw.Draw(DXImageList1, kIllustration, 20, 0);
  DXDraw.Draw(DXImageList1, kLettering, 400, 0);
  DXDraw.DrawAdd(DXImageList1, kLogo, LogoRect(state_.LogoWidth, state_.LogoAngle), LogoStrength(state_.LogoWidth));
}

void MainForm::PlayOpeningSlideIn() {
  // Illustration and foreground piece come down from above, the lettering in from the
  // right; the music waits until the slide is over.
  SlidePosition p = kSlideInStart;
  do {
    DXDraw.Fill(0);
    p = NextSlideIn(p);
    DXDraw.Draw(DXImageList1, kIllustration, 20, p.y);
    DXDraw.Draw(DXImageList1, kLettering, p.x - 10, 0);
    DXDraw.Draw(DXImageList1, kForeground, 20, p.y + 348);
    DXDraw.Flip();
  } while (p.y < 0);
}

void MainForm::FormKeyDown(platform::VirtualKey key) {
  using namespace platform::vk;
  if (key == KeypadPlus || key == KeypadMinus) {
    try {
      TrackBar1.SetPosition(TrackBar1.Position() + (key == KeypadPlus ? 5 : -5));
      MIDASsetMusicVolume(PlayHandle, static_cast<unsigned>(TrackBar1.Position()));
    } catch (const std::exception&) {
    }
  }
  if (key == M) state_.MusicOn = !state_.MusicOn;
  state_.ScrollSpeed = SpeedAfterKey(state_.ScrollSpeed, key);
  if (key == KeypadPlus || key == KeypadMinus || key == M || key == Up || key == Down) return;

  DXTimer.SetEnabled(false);
  if (!DXDraw.CanDraw()) return;
  try {
    PlayEnding();
  } catch (const std::exception&) {
    // The ending goes as far as it can; the error exit still passes (it is no exception).
  }
}

void MainForm::PlayEnding() {
  // The volume goes down from 49 whatever it was; nothing is drawn, the last two frames
  // take turns on the screen.
  for (unsigned v = 49; v >= 2; --v) {
    MIDASsetMusicVolume(PlayHandle, v);
    DXDraw.Flip();
  }
  if (MusicPlaying && PlayHandle != 0) {
    if (!MIDASstopModule(PlayHandle)) dorq::MidasErrorExit(app_);
    PlayHandle = 0;
    MusicPlaying = false;
  }
  MIDASstopBackgroundPlay();
  MIDASclose();

  // The lettering leaves to the right while the logo shrinks where it stands.
  std::int32_t x = 400;
  do {
    x += 8;
    DXDraw.Fill(0);
    state_.LogoWidth -= 1;
    DXDraw.Draw(DXImageList1, kIllustration, 20, 0);
    DXDraw.Draw(DXImageList1, kLettering, x, 0);
    DXDraw.DrawAdd(DXImageList1, kLogo, LogoRect(state_.LogoWidth, state_.LogoAngle), 255);
    DXDraw.Flip();
  } while (x < 750);

  for (std::int32_t y = -4; y >= -700; y -= 4) {
    DXDraw.Fill(0);
    DXDraw.Draw(DXImageList1, kIllustration, 20, y);
    DXDraw.Flip();
  }
  app_.Terminate();
}

}  // namespace scroller
