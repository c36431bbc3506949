// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// TMainForm of the intro: its components, its show state and its event handlers.
#pragma once

#include <optional>

#include "intro/credits.h"
#include "intro/show_state.h"
#include "platform/application.h"
#include "platform/picture_list.h"
#include "shared/file_store.h"
#include "shared/midas.h"

namespace intro {

class MainForm {
 public:
  explicit MainForm(platform::Application& app);

  // Event handlers.
  void FormShow();
  void FormKeyDown(platform::VirtualKey key);
  void DXDrawInitialize();
  void DXDrawFinalize();
  void Timer1Timer();
  void DXTimerTimer();
  void DXTimer1Timer();
  void Timer2Timer();

  // One frame of the ending: the illustration at (320, illustrationY) and, while it is still
  // leaving, the banner at (bannerX, 0).
  void DrawEndingFrame(std::optional<int> bannerX, int illustrationY);

 private:
  void PlaySlideIn();
  void DrawRows();
  void StartPause();

  platform::Application& app_;
  platform::Display& DXDraw;
  platform::PictureList DXImageList1;
  RowTexts rowTexts_;
  dorq::FileSource FileSource1;
  platform::FrameTimer DXTimer;
  platform::FrameTimer DXTimer1;
  platform::Timer Timer1;
  platform::Timer Timer2;
  ShowState state_;
};

// Module-wide music state: survives re-initialisations of the display.
extern MIDASmodule ModuleHandle;
extern MIDASmodulePlayHandle PlayHandle;

}  // namespace intro
