/*
 * Carries a desktop program from its command line to its exit code. RunDesktopProgram reads the
 * options, opens the trace if one is asked for, then the display, and hands the program an
 * application titled after the program file. Through Run the program shows its form and enters the
 * message loop, which is given the flag that Terminate sets as its sign to end.
 */
#include "platform/desktop_application.h"

#ifdef _WIN32
#include "platform/utf16.h"
#else
#include <unistd.h>
#endif

#include <cctype>
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/clean_end.h"
#include "platform/desktop.h"
#include "platform/help.h"
#include "platform/system.h"
#include "platform/trace.h"

namespace platform {

namespace {

constexpr char kUsage[] =
    "usage: %s [--trace FILE]\n"
    "  --trace FILE  write the trace (one event a line; - for standard output)\n"
    "  --help        this text\n"
    "  --version     the version\n";

// The program file itself, so that a link of another name still gives the program's title.
std::string ProgramFile(const char* argv0) {
#ifdef _WIN32
  (void)argv0;
  return win32::ProgramFile();
#else
  char buffer[4096];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  // readlink adds no terminating zero, so the string is built from the length; a failed call falls
  // back on argv[0], and a null one gives an empty string.
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string(argv0 != nullptr ? argv0 : "");
#endif
}

// A path's last part; Windows paths may use either separator.
std::string FileNameOf(const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); }

}  // namespace

std::string DefaultTitle(const std::string& programPath) {
  std::string name = FileNameOf(programPath);
  // "/opt/myTool.v2.bin" gives "myTool" here and "Mytool" below; a name without a dot is kept
  // whole.
  name = name.substr(0, name.find('.'));
  for (std::size_t i = 0; i < name.size(); ++i) {
    // toupper and tolower are undefined for negative values other than EOF, which bytes above 127
    // become where char is signed.
    auto c = static_cast<unsigned char>(name[i]);
    name[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
  }
  return name;
}

void DesktopApplication::Run(const std::function<void()>& show) {
  show();
  RunDesktopLoop([this] { return terminated_; });
}

int RunDesktopProgram(int argc, char** argv, const std::function<int(DesktopApplication&)>& program) {
  clean_end::Install();
  const char* self = argc > 0 ? argv[0] : "launcher";
  const std::vector<std::string> args = sys::Arguments(argc, argv);
  std::string tracePath;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A closing --trace with no file after it falls through to the unknown argument; of several,
    // the last file counts.
    if (a == "--trace" && i + 1 < args.size()) {
      tracePath = args[++i];
    } else if (a == "--help") {
      std::printf(kUsage, self);
      return 0;
    } else if (a == "--version") {
      PrintVersion(FileNameOf(ProgramFile(self)), stdout);
      return 0;
    } else {
      std::fprintf(stderr, "%s: unknown argument %s\n", self, a.c_str());
      std::fprintf(stderr, kUsage, self);
      return 2;
    }
  }

  std::unique_ptr<TraceFile> trace;
  try {
    if (!tracePath.empty()) trace = std::make_unique<TraceFile>(tracePath);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", self, e.what());
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  if (trace) {
    SetTraceWriter([&](std::string_view text) {
      auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
      trace->Write(ms.count(), text);
      trace->Flush();
    });
  }

  int code = 1;
  try {
    OpenDisplay();
    DesktopApplication app(DefaultTitle(ProgramFile(self)));
    // This handler runs while app still exists and the display has been opened, so the error can
    // go in a box; a failure of OpenDisplay goes to stderr and leaves code at 1.
    try {
      code = program(app);
    } catch (const std::exception& e) {
      DesktopMessageBox(e.what(), "Application Error");
      code = 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", self, e.what());  // no display
  }
  // A signal or a lost display ended the loop the normal way: its forms are gone, and with
  // them the carried files.
  if (clean_end::Requested()) code = clean_end::ExitCode();
  Trace("exit " + std::to_string(code));
  // The writer refers to the locals trace and start, so it is taken out before they go, but after
  // the exit line.
  SetTraceWriter({});
  return code;
}

}  // namespace platform
