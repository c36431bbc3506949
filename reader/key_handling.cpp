// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The key handler: one fixed run of steps per key, in which earlier steps may change the key
// and the state that later steps see. It is the reader's whole screen logic.
#include "reader/articles.h"
#include "reader/gpl_form.h"

namespace reader {

void GplForm::FormKeyDown(platform::VirtualKey& Key) {
  using namespace platform::vk;
  app_.HideCursor();
  if (Key == KeypadPlus) VolumeUp();
  if (Key == KeypadMinus) VolumeDown();
  if (Key == M) ToggleMusic();
  // The marker turns on the title and in the menu; Enter and the articles stop it.
  DXTimer2.SetEnabled(state_.Article == 0 && Key != Enter);

  bool justOpened = false;
  state_.TextTop = kTextTop;
  platform::Canvas& canvas = DXDraw.GetCanvas();
  canvas.Font.Color = {255, 255, 255};
  canvas.Brush.Style = platform::BrushStyle::Clear;
  canvas.Font.Size = 9;
  canvas.Font.Name = "arial";

  // Any key but these four leaves the title, then acts as Up, which brings the menu in.
  if (state_.Article == 0 && state_.TitleShown && Key != Escape && Key != Up && Key != Down && Key != Enter) {
    if (!DXDraw.CanDraw()) return;
    LeaveTitle();
    Key = Up;
  }

  if (Key == Escape && state_.Article == 0 && !ExitReader()) return;
  if (Key == Escape && state_.Article != 0) ReturnToMenu();
  if (Key == Down && state_.Article == 0) MoveSelectionDown();
  if (Key == Up && state_.Article == 0) MoveSelectionUp();

  if (Key == Enter) {
    for (int n = 1; n <= kArticleCount; ++n) {
      if (ArticleOf(n).selectY != state_.SelectY) continue;
      if (state_.Article != n) {
        OpenArticle(n);
        // Up with the just-opened mark shows the first page below.
        Key = Up;
        justOpened = true;
      }
      break;
    }
  }

  if (state_.Article != 0) {
    const int n = state_.Article;
    if (Key == Up && justOpened) ShowFirstPage(n);
    else if (Key == Down && !justOpened) NextPage(n);
    else if (Key == Up && !justOpened) PreviousPage(n);
  }
}

}  // namespace reader
