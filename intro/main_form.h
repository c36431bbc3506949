// TMainForm of the intro: its components, its show state and its event handlers.
#pragma once

#include "platform/application.h"
#include "platform/picture_list.h"
#include "shared/file_store.h"
#include "shared/midas.h"
#include "intro/show_state.h"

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

  const ShowState& State() const { return state_; }

 private:
  void PlayEnding();

  platform::Application& app_;
  platform::Display& DXDraw;
  platform::PictureList DXImageList1;
  dorq::FileSource FileSource1;
  platform::FrameTimer DXTimer;
  platform::Timer Timer1;
  ShowState state_;
};

// Module-wide music state: survives re-initialisations of the display.
extern MIDASmodule ModuleHandle;
extern MIDASmodulePlayHandle PlayHandle;

}  // namespace intro
