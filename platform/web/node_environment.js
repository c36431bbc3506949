// Under node the program sees the machine's environment (TMPDIR, DORQ_OPTIONS ...), as a
// native program does, rather than emscripten's made-up one, and is named after its file.
Module.thisProgram = process.argv[1].replace(/\.js$/, '');
Module.preRun = (Module.preRun || []).concat(function () { Object.assign(ENV, process.env); });
