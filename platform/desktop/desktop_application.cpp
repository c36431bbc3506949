// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/desktop_application.h"

#include <cctype>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/clean_end.h"
#include "platform/desktop.h"
#include "platform/runtime/command_line.h"
#include "platform/system.h"
#include "platform/trace.h"

namespace platform {

namespace {

// A path's last part; Windows paths may use either separator.
std::string FileNameOf(const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); }

// The display options given to this program go to the programs it starts, after those they
// would read anyway: like a command line, they win.
void HandOn(const std::vector<std::string>& words) {
  if (words.empty()) return;
  std::string options = sys::Environment("DORQ_OPTIONS").value_or("");
  for (const std::string& word : words) options += (options.empty() ? "" : " ") + word;
  sys::SetEnvironment("DORQ_OPTIONS", options);
}

}  // namespace
std::string DefaultTitle(const std::string& programPath) {
  std::string name = FileNameOf(programPath);
  name = name.substr(0, name.find('.'));
  for (std::size_t i = 0; i < name.size(); ++i) {
    auto c = static_cast<unsigned char>(name[i]);
    name[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
  }
  return name;
}

void DesktopApplication::Run(const std::function<void()>& show) {
  show();
  RunDesktopLoop([this] { return terminated_; });
}

int RunDesktopProgram(std::string_view name, int argc, char** argv,
                      const std::function<int(DesktopApplication&)>& program) {
  clean_end::Install();
  CommandLine line;
  if (const std::optional<int> end = ReadCommandLine(argc, argv, ProgramKind::Desktop, line)) return *end;
  HandOn(line.handedOn);

  std::unique_ptr<TraceFile> trace;
  try {
    if (!line.options.trace.empty()) trace = std::make_unique<TraceFile>(line.options.trace);
  } catch (const std::exception& e) {
    if (clean_end::Requested()) return clean_end::ExitCode();  // the wait for its reader ended
    SayError(e.what());
    return kExitFailed;
  }
  const auto start = std::chrono::steady_clock::now();
  if (trace) {
    SetTraceWriter([&](std::string_view text) {
      auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
      trace->Write(ms.count(), text);
      trace->Flush();
    });
  }

  clean_end::SetLastWords([](int exitCode) { Trace("exit " + std::to_string(exitCode)); });
  int code = kExitFailed;
  try {
    NameWindows(name);
    OpenDisplay();
    DesktopApplication app(DefaultTitle(sys::ProgramFile(argc > 0 ? argv[0] : nullptr)));
    try {
      code = program(app);
    } catch (const std::exception& e) {
      DesktopMessageBox(e.what(), "Application Error");
      code = kExitFailed;
    }
  } catch (const std::exception& e) {
    SayError(e.what());  // no display
    Trace("error " + TraceEscaped(e.what()));
  }
  // A signal ended the loop the normal way: its forms are gone, and with them the carried
  // files.
  if (clean_end::Requested()) code = clean_end::ExitCode();
  clean_end::SetLastWords({});
  Trace("exit " + std::to_string(code));
  SetTraceWriter({});
  return code;
}

}  // namespace platform
