// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Out of sight (another tab, the phone locked), the program's clock stands still and its sound
// is suspended; shown again, it goes on from the same frame without catching up.
'use strict';

// setVisible(bool): to the program; soundContext(): the page's AudioContext, or null.
function dorqPauseWhenHidden(setVisible, soundContext) {
  function follow() {
    setVisible(!document.hidden);
    const context = soundContext();
    if (!context || context.state === 'closed') return;
    if (document.hidden) context.suspend();
    else context.resume();
  }
  document.addEventListener('visibilitychange', follow);
  if (document.hidden) follow();
}
