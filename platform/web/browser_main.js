// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// In the browser main sleeps between frames (ASYNCIFY): callMain returns at its first sleep,
// and emscripten ends the run after main's own return, much later, with EXITSTATUS, which it
// leaves at 0. Main's return is made that status here, as it comes (before that end), so the
// page is told the program's real exit code.
Module.dorqMain = function (args) {
  callMain(args);
  if (!Asyncify.currData) return;
  Asyncify.asyncPromiseHandlers = {
    resolve: function (code) { EXITSTATUS = code; },
    reject: function (error) { abort(error); },
  };
};
