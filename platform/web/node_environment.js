// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Under node the program sees the machine's environment (TMPDIR, DORQ_OPTIONS ...), as a
// native program does, rather than emscripten's made-up one; and its own file is the script
// (without .js), not node, which is what /proc/self/exe names.
Module.preRun = (Module.preRun || []).concat(function () {
  Object.assign(ENV, process.env);
  const script = require('path').resolve(process.argv[1]).replace(/\.js$/, '');
  const readlink = FS.readlink;
  FS.readlink = function (path) { return path === '/proc/self/exe' ? script : readlink(path); };
});
