/*
 * Hands trace text to one process-wide writer and prints timed lines to a file or standard output.
 * Trace passes its text to the function SetTraceWriter stored last and drops it when that is
 * empty. TraceFile does not hook itself in: lines reach it through calls of Write.
 */
#include "platform/trace.h"

#include <stdexcept>

namespace platform {

namespace {
std::function<void(std::string_view)>& Writer() {
  static std::function<void(std::string_view)> writer;
  return writer;
}
}  // namespace

bool TraceEnabled() { return static_cast<bool>(Writer()); }

void Trace(std::string_view text) {
  if (auto& w = Writer()) w(text);
}

void SetTraceWriter(std::function<void(std::string_view)> writer) { Writer() = std::move(writer); }

TraceFile::TraceFile(const std::string& path) {
  if (path == "-") {
    file_ = stdout;
    return;
  }
  file_ = std::fopen(path.c_str(), "w");
  if (file_ == nullptr) throw std::runtime_error("cannot write the trace to " + path);
  own_ = true;
}

TraceFile::~TraceFile() {
  std::fflush(file_);
  // Standard output was not opened here, so it is flushed but left open.
  if (own_) std::fclose(file_);
}

void TraceFile::Write(std::int64_t millis, std::string_view text) {
  // The precision bounds the read, as a string_view need not end in a zero.
  std::fprintf(file_, "%lld %.*s\n", static_cast<long long>(millis), static_cast<int>(text.size()), text.data());
}

void TraceFile::Flush() { std::fflush(file_); }

}  // namespace platform
