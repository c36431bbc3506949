// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The trace: one line per event, time first in whole (virtual) milliseconds.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

bool TraceEnabled();
// Writes "TIME text" when a trace is being written.
void Trace(std::string_view text);

// Where Trace() writes while a program runs; set by the platform's run of the program and
// cleared (an empty function) at its end.
void SetTraceWriter(std::function<void(std::string_view)> writer);

// The trace's file: a path, or "-" for standard output.
class TraceFile {
 public:
  // Throws std::runtime_error when the file cannot be written. Written a line at a time, so
  // that a reader at the other end of a pipe sees each event as it happens.
  explicit TraceFile(const std::string& path);
  ~TraceFile();
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

  void Write(std::int64_t millis, std::string_view text);
  void Flush();
  // Flushes and closes; false (errno telling why) when any line was lost.
  bool Close();

 private:
  std::FILE* file_ = nullptr;
  bool own_ = false;
};

// A path or text as one trace field on one line: backslash, double quote and control bytes
// written as backslash escapes (\\ \" \n \r \t \xHH); other bytes as they are.
std::string TraceEscaped(std::string_view text);

}  // namespace platform
