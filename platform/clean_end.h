// Clean ends: SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE, and a lost display connection
// (on Windows the console's Ctrl+C as SIGINT, Ctrl+Break as SIGBREAK, and its close, logoff
// and shutdown as SIGTERM) only ask the program to end; its loop sees the request and ends the normal way, so forms
// are destroyed and carried files deleted. Independent of any toolkit, so every kind of
// message loop can read it.
#pragma once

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
// program may not live to destroy its forms (a display connection lost inside a drawing
// call can crash the graphics driver). Main thread only; not for signal handlers.
void Track(const std::string& path);
// True when the file was still tracked, that is not yet deleted by DeleteTrackedFiles: only
// then may its owner delete it (the name may belong to someone else's file by now).
bool Untrack(const std::string& path);
void DeleteTrackedFiles();

}  // namespace platform::clean_end
