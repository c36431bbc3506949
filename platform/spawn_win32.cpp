// Starting a carried program through the shell's "open", which neither waits for the program
// nor ties it to this one.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>

#include "platform/spawn.h"
#include "platform/trace.h"
#include "platform/utf16.h"
#include "platform/win32_data.h"

namespace platform {

namespace {

// Why the program could not start; the empty string when it did.
std::string Spawn(const std::string& path) {
  // An empty name would have the shell open whatever it takes the current folder to be.
  if (path.empty()) return "the carried file is gone";
  const HINSTANCE result =
      ShellExecuteW(nullptr, L"open", win32::Utf16(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return win32::ShellStartFailure(reinterpret_cast<std::intptr_t>(result));
}

std::string ProgramName() {
  std::string name = win32::ProgramFile();
  name = name.substr(name.find_last_of("\\/") + 1);
  return name.substr(0, name.rfind('.'));
}

}  // namespace

bool StartProgram(const std::string& path) {
  const std::string failure = Spawn(path);
  if (failure.empty()) {
    Trace("spawn " + TraceEscaped(path));
    return true;
  }
  Trace("spawn " + TraceEscaped(path) + " failed: " + TraceEscaped(failure));
  std::fprintf(stderr, "%s: cannot start %s: %s\n", ProgramName().c_str(),
               path.empty() ? "the carried program" : path.c_str(), failure.c_str());
  return false;
}

}  // namespace platform
