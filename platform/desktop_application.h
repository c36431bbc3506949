// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The application object of a desktop program (the launcher): its title, the message loop
// and the quit request, and the run that reports an escaping error in the platform's box.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class DesktopApplication {
 public:
  explicit DesktopApplication(std::string title) : title_(std::move(title)) {}

  // The default title: the program file's name up to its first ".", its first letter in upper
  // case and every other in lower case (program files here are named in lower case).
  const std::string& Title() const { return title_; }
  // Shows the main form (show) and takes events until the quit request.
  void Run(const std::function<void()>& show);
  void Terminate() { terminated_ = true; }

 private:
  std::string title_;
  bool terminated_ = false;
};

std::string DefaultTitle(const std::string& programPath);

// Runs a desktop program. Its options come from its command line only (--trace FILE, the
// display options it hands on to the programs it starts through DORQ_OPTIONS, --help,
// --version), read as every program reads them, with the same messages and exit codes; it
// needs a display. The trace's times are milliseconds since the start. An error escaping the
// program shows the platform's "Application Error" box and the program ends with 1. name is
// the program's own ("launcher"), whatever its file is called: the desktop's class of its
// windows.
int RunDesktopProgram(std::string_view name, int argc, char** argv,
                      const std::function<int(DesktopApplication&)>& program);

}  // namespace platform
