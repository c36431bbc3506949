// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/runtime/command_line.h"

#include <cstdio>
#include <stdexcept>

#include "platform/runtime/help.h"
#include "platform/system.h"

namespace platform {

namespace {

// What a desktop program takes: its trace, and the display options, which it hands on to the
// programs it starts (returned in order, values with them).
std::vector<std::string> DisplayOptionsOfADesktopProgram(const std::vector<std::string>& args) {
  std::vector<std::string> display;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--trace") {
      ++i;  // its value may look like anything
    } else if (a == "--scale") {
      display.push_back(a);
      if (i + 1 < args.size()) display.push_back(args[++i]);
    } else if (a == "--window" || a == "--fullscreen") {
      display.push_back(a);
    } else if (a.starts_with("--")) {
      throw std::invalid_argument("command line: " + a + " is not an option of this program");
    }
  }
  return display;
}

}  // namespace

std::optional<int> ReadCommandLine(int argc, char** argv, ProgramKind kind, CommandLine& line) {
  std::vector<std::string> args = sys::Arguments(argc, argv);
  const std::string name = sys::ProgramName();
  if (AnswerHelpOrVersion(args, name, kind, stdout)) return 0;
  try {
    if (kind == ProgramKind::Desktop) {
      const std::vector<std::string> given = args;
      TakeAllOptions(nullptr, args, line.options);  // what no program takes is refused alike
      line.handedOn = DisplayOptionsOfADesktopProgram(given);
      if (!args.empty()) throw std::invalid_argument("command line: unknown argument " + args.front());
    } else {
      const std::optional<std::string> environment = sys::Environment("DORQ_OPTIONS");
      TakeAllOptions(environment ? environment->c_str() : nullptr, args, line.options);
    }
  } catch (const std::invalid_argument& e) {
    SayError(e.what());
    std::fprintf(stderr, "Try '%s --help' for the options.\n", name.c_str());
    return kExitBadOption;
  }
  line.args = std::move(args);
  return std::nullopt;
}

void SayError(std::string_view text) {
  std::fprintf(stderr, "%s: %.*s\n", sys::ProgramName().c_str(), static_cast<int>(text.size()), text.data());
}

}  // namespace platform
