// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The web edition's one module: the intro, the scroller and the reader, run as the page names
// it (its thisProgram, argv[0]), so that the browser fetches their common part once.
#include <cstdio>
#include <string_view>

#include "intro/program.h"
#include "platform/application.h"
#include "reader/program.h"
#include "scroller/program.h"

namespace {

struct Program {
  std::string_view name;
  int (*run)(platform::Application&);
};

constexpr Program kPrograms[] = {{"intro", intro::Program}, {"scroller", scroller::Program}, {"reader", reader::Program}};

}  // namespace

int main(int argc, char** argv) {
  const std::string_view name = argc > 0 ? argv[0] : "";
  for (const Program& program : kPrograms)
    if (program.name == name) return platform::RunProgram(program.name, argc, argv, program.run);
  std::fprintf(stderr, "issue: no program named \"%.*s\" (intro, scroller, reader)\n", static_cast<int>(name.size()),
               name.data());
  return 2;
}
