// Under node the program sees the machine's environment (TMPDIR, DORQ_OPTIONS ...), as a
// native program does, rather than emscripten's made-up one.
Module.preRun = (Module.preRun || []).concat(function () { Object.assign(ENV, process.env); });
