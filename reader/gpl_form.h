// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Tgplform, the reader's one form: its components, its state and its event handlers, with
// the operations they share (music controls, article pages, title screen and menu).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/application.h"
#include "platform/picture_list.h"
#include "platform/trackbar.h"
#include "reader/memo.h"
#include "reader/reader_state.h"
#include "shared/file_store.h"
#include "shared/midas.h"

namespace reader {

class GplForm {
 public:
  explicit GplForm(platform::Application& app);
  // The same form carrying another module (stored layout: 4-byte length, then the bytes).
  GplForm(platform::Application& app, std::span<const std::uint8_t> carriedModule);

  // Event handlers.
  void FormCreate();
  void FormShow();
  void FormKeyDown(platform::VirtualKey& Key);
  // Tells the platform what touches mean on the screen shown now (touch_map.cpp).
  void NameTouchMap();
  void DXDrawInitialize();
  void DXDrawRestoreSurface();
  void DXTimer1Timer();
  void DXTimer2Timer();

  // Music and volume.
  void VolumeUp();
  void VolumeDown();
  void ToggleMusic();

  // Article pages.
  void DrawPage(int n);
  void FadePage(int n);
  void DrawArticleBackdrop(int n);
  void NextPage(int n);
  void PreviousPage(int n);
  // Opens article n with its header entrance; the key handler then shows its first page in
  // the same event (ShowFirstPage).
  void OpenArticle(int n);
  void ShowFirstPage(int n);

  // Title screen and menu.
  void LeaveTitle();
  void DrawMenu();
  void MoveSelectionDown();
  void MoveSelectionUp();
  void ReturnToMenu();
  // False when the display cannot draw: nothing happens and the program goes on.
  bool ExitReader();

  // The article box named "memo<n>", found without regard to case among the form's boxes.
  const Memo& FindMemo(int n) const;

  const ReaderState& State() const { return state_; }
  ReaderState& MutableState() { return state_; }
  const platform::TrackBar& Volume() const { return TrackBar1; }
  bool Timer1Enabled() const { return DXTimer1.Enabled(); }
  bool Timer2Enabled() const { return DXTimer2.Enabled(); }

 private:
  void TitleOpening(unsigned songPosition);
  void AdvanceMarker();
  void DrawMarkerFrame();

  platform::Application& app_;
  platform::Display& DXDraw;
  platform::PictureList ImageList;
  dorq::FileSource FileSource1;
  platform::FrameTimer DXTimer1;
  platform::FrameTimer DXTimer2;
  platform::TrackBar TrackBar1{0, 59, 59};
  Memo Memo1, Memo2, Memo3, Memo4, Memo5, Memo6;
  std::array<const Memo*, 6> textControls_;
  ReaderState state_;
};

// Module-wide music state: it outlives re-initialisations of the display.
extern MIDASmodule ModuleHandle;
extern MIDASmodulePlayHandle PlayHandle;
extern bool MusicPlaying;

}  // namespace reader
