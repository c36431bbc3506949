// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// TMainForm of the scroller: its components, its state record and its event handlers.
#pragma once

#include "platform/application.h"
#include "platform/picture_list.h"
#include "platform/trackbar.h"
#include "scroller/scroller_state.h"
#include "shared/file_store.h"
#include "shared/midas.h"

namespace scroller {

class MainForm {
 public:
  explicit MainForm(platform::Application& app);

  // Event handlers.
  void FormShow();
  void FormKeyDown(platform::VirtualKey key);
  void DXDrawInitialize();
  void DXDrawFinalize();
  void DXTimerTimer();

  const ScrollerState& State() const { return state_; }
  int Volume() const { return TrackBar1.Position(); }

 private:
  void DrawRegularPictures();
  void PlayOpeningSlideIn();
  void PlayEnding();

  platform::Application& app_;
  platform::Display& DXDraw;
  platform::PictureList DXImageList1;
  dorq::FileSource FileSource1;
  platform::FrameTimer DXTimer;
  platform::TrackBar TrackBar1{0, 59, 59};  // never shown: holds the music volume
  ScrollerState state_;
};

// Module-wide music state: survives re-initialisations of the display.
extern MIDASmodule ModuleHandle;
extern MIDASmodulePlayHandle PlayHandle;
extern bool MusicPlaying;

}  // namespace scroller
