// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Headless runs that fail say so on standard error and end with exit code 1; bad platform
// options end with 2 and name where they came from.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace {

using dorq::testing::ProgramRun;
using dorq::testing::RunHeadless;

const std::string kBuild = DORQ_BUILD_DIR;

// Runs headless; the run's folder goes again unless a check has failed (then it is kept and
// named).
void RunAndCheck(const dorq::testing::RunSpec& spec, const std::function<void(const ProgramRun&)>& checks) {
  ProgramRun run = RunHeadless(spec);
  checks(run);
  if (::testing::Test::HasFailure()) ADD_FAILURE() << "kept " << run.tmpDir;
  else std::filesystem::remove_all(run.tmpDir);
}

const std::vector<std::string> kPrograms{kBuild + "/intro/intro", kBuild + "/scroller/scroller",
                                         kBuild + "/reader/reader"};

TEST(FailedRuns, AnUnwritableTemporaryFolderIsSaidAndEndsWithCodeOne) {
  // The intro's error box, and the scroller's and reader's error swallowed by their traps.
  for (const std::string& program : kPrograms) {
    RunAndCheck({program, {"--until", "f10"}, {{"TMPDIR", "/nonexistent/dorq"}}, false, {}}, [&](const ProgramRun& run) {
      EXPECT_EQ(run.exitCode, 1) << program;
      EXPECT_NE(run.errors.find("Cannot create file \"/nonexistent/dorq/~fs"), std::string::npos) << run.errors;
      EXPECT_EQ(run.events.back().text, "exit 1") << program;
    });
  }
}

TEST(FailedRuns, EveryBoxGoesToStandardError) {
  RunAndCheck({kPrograms[0], {"--no-sound", "--until", "f10"}, {}, false, {}}, [](const ProgramRun& run) {
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors.rfind("MIDAS error: ", 0), 0u) << run.errors;
    EXPECT_GE(run.FindText("box MIDAS error | "), 0);
  });
}

TEST(FailedRuns, AnOutputThatCannotBeWrittenInFullFailsTheRun) {
  for (const char* option : {"--wav", "--trace"}) {
    // The trace of the run itself goes to /dev/full here when --trace is the option tested,
    // since the last --trace wins.
    RunAndCheck({kPrograms[0], {option, "/dev/full", "--until", "f10"}, {}, false, {}}, [&](const ProgramRun& run) {
      EXPECT_EQ(run.exitCode, 1) << option;
      EXPECT_NE(run.errors.find(std::string(option) + ": /dev/full is incomplete"), std::string::npos) << run.errors;
    });
  }
}

TEST(FailedRuns, BadOptionsNameTheirSource) {
  struct Case {
    std::vector<std::string> args;
    std::string environment, said;
  } cases[] = {
      {{"--dump-frames", "10-5"}, "", "command line: --dump-frames: '10-5' ends before it starts"},
      {{"--lose-surface", "200ms-100ms"}, "", "command line: --lose-surface: '200ms-100ms' ends before it starts"},
      {{"--keys", "200ms:0"}, "", "command line: --keys: unknown key '0'"},
      {{}, "--headless window", "DORQ_OPTIONS: 'window' is not an option"},
      {{}, "--until 10", "DORQ_OPTIONS: --until: '10' is not fN or Nms"},
  };
  for (const Case& c : cases) {
    std::map<std::string, std::string> env;
    if (!c.environment.empty()) env["DORQ_OPTIONS"] = c.environment;
    RunAndCheck({kPrograms[1], c.args, env, false, {}}, [&](const ProgramRun& run) {
      EXPECT_EQ(run.exitCode, 2) << c.said;
      EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
    });
  }
}

// What a program says and its exit code when run with args and no display, standard error
// and standard output together.
std::pair<std::string, int> RunPlainly(const std::string& binary, const std::vector<std::string>& args) {
  std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u DORQ_OPTIONS '" + binary + "'";
  for (const std::string& a : args) command += " '" + a + "'";
  std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  std::string said;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) said.append(buffer, n);
  const int status = ::pclose(pipe);
  return {said, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// Every program, full-screen or the launcher's window, reads its command line alike: the same
// message, naming the program, and the same exit code for the same slip.
TEST(FailedRuns, EveryProgramReadsItsCommandLineAlike) {
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string said;  // NAME stands for the program's name
  } cases[] = {
      {{"--trace", "/nonexistent/dorq/trace"}, 1, "NAME: --trace: cannot write /nonexistent/dorq/trace: "},
      {{"--bogus"}, 2, "NAME: command line: unknown option --bogus\nTry 'NAME --help' for the options.\n"},
      {{"-w"}, 2, "NAME: command line: unknown option -w\nTry 'NAME --help' for the options.\n"},
      {{"--trace", ""}, 2, "NAME: command line: --trace wants a value\n"},
  };
  for (const std::string name : {"intro", "scroller", "reader", "launcher"}) {
    for (const Case& c : cases) {
      const auto [said, code] = RunPlainly(kBuild + "/" + name + "/" + name, c.args);
      std::string expected = c.said;
      for (std::size_t at; (at = expected.find("NAME")) != std::string::npos;) expected.replace(at, 4, name);
      EXPECT_EQ(code, c.code) << name << " " << c.args[0] << ": " << said;
      EXPECT_EQ(said.rfind(expected, 0), 0u) << name << " " << c.args[0] << " said: " << said;
    }
    const auto [help, code] = RunPlainly(kBuild + "/" + name + "/" + name, {"-h"});
    EXPECT_EQ(code, 0) << name;
    EXPECT_EQ(help.rfind("Usage: " + std::string(name) + " [OPTION]...", 0), 0u) << help;
  }
}

}  // namespace
