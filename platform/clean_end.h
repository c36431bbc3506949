// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Clean ends: SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE (on Windows the console's Ctrl+C
// as SIGINT, Ctrl+Break as SIGBREAK, and its close, logoff and shutdown as SIGTERM) only ask
// the program to end; its loop sees the request and ends the normal way, so forms are
// destroyed and carried files deleted. Independent of any toolkit, so every kind of message
// loop can read it. A lost display cannot wait for the loop: it ends the process at once,
// after the same clean-up (EndAtOnce).
#pragma once

#include <functional>
#include <string>

namespace platform::clean_end {

// Installs the handlers; call once, first thing in main.
void Install();
// True once an end was asked for.
bool Requested();
// The exit code of the asked-for end: 128 + the signal's number (a lost display counts as
// SIGHUP, the hang-up of the program's terminal: 129).
int ExitCode();
// Asks for the end; safe in a signal handler and from any thread.
void Request(int signalNumber);

// Carried files, tracked while they exist, so that they can be deleted at once when the
// program may not live to destroy its forms. Main thread only; not for signal handlers.
void Track(const std::string& path);
// True when the file was still tracked, that is not yet deleted by DeleteTrackedFiles: only
// then may its owner delete it (the name may belong to someone else's file by now).
bool Untrack(const std::string& path);
// Deletes the tracked files, each deletion traced as the file store traces its own.
void DeleteTrackedFiles();

// What a run writes last when it ends at once: its trace's exit line, its recordings closed.
// Set by the run for its length; an empty function clears it.
void SetLastWords(std::function<void(int exitCode)> words);
// Ends the process from a place no call may return to (a lost display connection, whose
// toolkit would go on drawing on it): asks for the end, deletes the tracked files, says the
// last words with the end's exit code and exits with it, running no destructor, so that no
// library thread outlives what it was using. Main thread only.
[[noreturn]] void EndAtOnce(int signalNumber);

// While one lives, a process this program forks (a toolkit's message box shown from a
// process of its own) ends with the program: it dies when the program dies, even by SIGKILL,
// and a request for the end (a signal) kills it at once, so that whoever waits for it goes
// on to the end. One at a time, on the main thread.
class ForkedChildrenEnd {
 public:
  ForkedChildrenEnd();
  ~ForkedChildrenEnd();
  ForkedChildrenEnd(const ForkedChildrenEnd&) = delete;
  ForkedChildrenEnd& operator=(const ForkedChildrenEnd&) = delete;
};

}  // namespace platform::clean_end
