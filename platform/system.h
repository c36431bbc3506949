// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// What the operating system does its own way: files by name, the temporary folder, the
// command line and the environment. Names are UTF-8 throughout; the Windows side converts
// them to UTF-16 at its calls.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace platform::sys {

#ifdef _WIN32
inline constexpr char kSeparator = '\\';
// What ends a folder's part of a path.
inline constexpr char kFolderEnds[] = "\\/:";
// What a program file needs to be started as one.
inline constexpr char kProgramExtension[] = ".exe";
// The variable that names the temporary folder.
inline constexpr char kTempVariable[] = "TMP";
// How a stream written a line at a time is buffered: its C library buffers a line-buffered
// stream fully, so there each line goes out as one write of its own.
inline constexpr int kLineBuffering = _IONBF;
#else
inline constexpr char kSeparator = '/';
inline constexpr char kFolderEnds[] = "/:";
inline constexpr char kProgramExtension[] = "";
inline constexpr char kTempVariable[] = "TMPDIR";
inline constexpr int kLineBuffering = _IOLBF;
#endif

// This program's file name without its folder and extension, for messages.
std::string ProgramName();
// The full path of this program's file, so that a link of another name still gives the
// program's own name; argv0 where the system cannot tell.
std::string ProgramFile(const char* argv0);
// The arguments after the program's name, as UTF-8.
std::vector<std::string> Arguments(int argc, char** argv);
std::optional<std::string> Environment(const char* name);
// Sets a variable of this process's environment (and of the programs it starts); nullopt
// removes it.
void SetEnvironment(const char* name, const std::optional<std::string>& value);

// The local time of day for a moment of the system clock.
std::tm LocalTime(std::time_t moment);
// Returns once the steady clock has reached deadline: one absolute-deadline sleep, no
// spinning, and no drift from the time spent before the call.
void SleepUntil(std::chrono::steady_clock::time_point deadline);

// The temporary folder as a full path without a trailing separator.
std::string TempFolder();

enum class Kind { None, File, Folder, Other };
// What is under a name, links followed.
Kind KindOf(const std::string& path);
bool Exists(const std::string& path);
// Deletes a file (a link itself, not its target); false when nothing was deleted.
bool RemoveFile(const std::string& path);

// std::fopen by UTF-8 name; modes as fopen's, "b" always meant.
std::FILE* OpenFile(const std::string& path, const char* mode);
// An output file (a trace, a recording, a frame) opened for writing from its start, created
// when missing. A FIFO is waited for until a reader opens it, and an end asked for meanwhile
// (a signal) ends the wait: nullptr then, with errno EINTR.
std::FILE* OpenOutput(const std::string& path);
// The error a write to a pipe gives once its reader has left: EPIPE, and on Windows also
// the EINVAL its C library makes of a closed pipe.
bool ReaderLeft(int error);
// The number of the signal that tells of it on POSIX, kept on Windows for the same exit code.
inline constexpr int kReaderLeftSignal = 13;
// Standard output in binary mode, or nullptr when the program has none (a windowed Windows
// program started without redirection): output to it is then dropped.
std::FILE* StandardOutput();
// A new file under path for writing, made exclusively and never through a link: nullptr
// when anything (a file, a folder, a link, dangling or not) already has the name. Mode 0600,
// 0700 when executable. Other failures throw std::runtime_error naming the path.
std::FILE* CreateExclusive(const std::string& path, bool executable);
// An existing regular file opened for reading, without blocking on a FIFO or a device, and
// its size; nullptr for anything else.
std::FILE* OpenRegularFile(const std::string& path, std::uint64_t& size);

}  // namespace platform::sys
