// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The reader's state record, shared by its start-up, pages, menu and key handling.
#pragma once

namespace reader {

// Everything is zero or false when the form is created; display initialisation sets the
// fields it owns (Reset) and leaves MarkerY and TitleLeft as they are.
struct ReaderState {
  int TextTop = 0;        // y of the next text line
  int Page = 0;           // page of the open article
  bool TitleShown = false;  // the title screen has not been left yet
  int Article = 0;        // 0: title or menu; 1..6: the open article
  int SelectY = 0;        // menu selection: 80, 130, ..., 330 once the menu was used
  int MarkerFrame = 0;    // picture of the marker's current frame, 11..30
  int MarkerY = 0;        // where the marker is drawn
  bool TitleLeft = false;  // the title was left during the current key event
  int MarkerStep = 0;     // +1 or -1: the way the marker turns

  void Reset() {
    MarkerStep = 1;
    TitleShown = true;
    TextTop = 0;
    Page = 0;
    Article = 0;
    SelectY = 30;
    MarkerFrame = 11;
  }
};

}  // namespace reader
