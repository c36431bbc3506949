// In the browser main sleeps between frames (ASYNCIFY): callMain returns at its first sleep,
// and main's own return, much later, would end nothing. Here that return is the program's exit:
// standard output flushed, the runtime ended, Module.onExit told the code.
Module.dorqMain = function (args) {
  callMain(args);
  if (Asyncify.currData) Asyncify.whenDone().then(function (code) { exit(code); });
};
