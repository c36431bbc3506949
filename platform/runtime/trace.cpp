// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/trace.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/clean_end.h"
#include "platform/system.h"

namespace platform {

namespace {
// Passes trace lines to whichever writer is set, and supplies a file to write them to and the
// escaping that keeps a text on one line. Without a writer Trace does nothing, so callers need no
// test of their own. The writer is a static inside a function, so it exists from its first use,
// even during static initialisation elsewhere.
std::function<void(std::string_view)>& Writer() {
  static std::function<void(std::string_view)> writer;
  return writer;
}
}  // namespace

bool TraceEnabled() { return static_cast<bool>(Writer()); }

void Trace(std::string_view text) {
  if (auto& w = Writer()) w(text);
}

// An empty function switches tracing off; this has to happen before anything the writer captured
// is gone.
void SetTraceWriter(std::function<void(std::string_view)> writer) { Writer() = std::move(writer); }

TraceFile::TraceFile(const std::string& path) {
  if (path == "-") {
    file_ = sys::StandardOutput();
    // With file_ left null, Write, Flush and Close do nothing.
    if (file_ == nullptr) return;
  } else {
    file_ = sys::OpenOutput(path);
    if (file_ == nullptr) throw std::runtime_error("--trace: cannot write " + path + ": " + std::strerror(errno));
    own_ = true;
  }
  std::setvbuf(file_, nullptr, sys::kLineBuffering, 0);
}

TraceFile::~TraceFile() { Close(); }

bool TraceFile::Close() {
  if (file_ == nullptr) return true;
  // ferror also remembers an earlier failed write, which a flush that succeeds would hide.
  bool written = std::fflush(file_) == 0 && !std::ferror(file_);
  if (own_ && std::fclose(file_) != 0) written = false;
  // Makes a second Close, such as the destructor's, do nothing and return true.
  file_ = nullptr;
  return written;
}

void TraceFile::Write(std::int64_t millis, std::string_view text) {
  if (file_ == nullptr) return;
  const int n = std::fprintf(file_, "%lld %.*s\n", static_cast<long long>(millis), static_cast<int>(text.size()), text.data());
  // A reader that left the pipe (| head) ends the program the normal way, with or without a
  // signal to say so.
  if ((n < 0 || std::ferror(file_)) && !own_ && sys::ReaderLeft(errno)) clean_end::Request(sys::kReaderLeftSignal);
}

void TraceFile::Flush() {
  if (file_ != nullptr) std::fflush(file_);
}

std::string TraceEscaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // Tested as an unsigned byte, since a plain char may be negative and UTF-8 bytes from 0x80
        // up would then count as control characters. Those bytes pass unchanged, while 0x1b is
        // written as \x1b: its high half is 1 and its low half 11, the digit b.
        if (byte < 0x20 || byte == 0x7f) {
          out += "\\x";
          out += kHex[byte >> 4];
          out += kHex[byte & 15];
        } else {
          out += c;
        }
    }
  }
  return out;
}

}  // namespace platform
