// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "tests/support/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <gtest/gtest.h>

#include "platform/png.h"
#include "platform/surface.h"

// Starts a program under test as a child process in its own temporary folder, waits for it to end,
// and turns the trace it wrote into events that tests search and count. RunHeadless fills a
// ProgramRun in one go; its methods then only read the events and the draw lists derived from
// them. Dumped frames are decoded from their files at each call, so they must be fetched before
// the test ends.
extern char** environ;

namespace dorq::testing {

namespace {

// Removes the folders a test made when it ends; a failed test's folders stay, and are named.
class TempDirCleaner : public ::testing::EmptyTestEventListener {
 public:
  // gtest deletes the listeners appended to it, so only a plain pointer is kept here. The static's
  // initializer runs once, so the listener is registered a single time.
  static TempDirCleaner& Instance() {
    static TempDirCleaner* cleaner = [] {
      auto* c = new TempDirCleaner;
      ::testing::UnitTest::GetInstance()->listeners().Append(c);  // gtest owns it from here
      return c;
    }();
    return *cleaner;
  }
  void Add(const std::string& dir) { dirs_.push_back(dir); }

  void OnTestEnd(const ::testing::TestInfo& test) override {
    for (const std::string& dir : dirs_) {
      if (test.result()->Failed()) {
        std::fprintf(stderr, "kept the failed test's folder %s\n", dir.c_str());
      } else {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
      }
    }
    // Cleared after a failed test too, so a kept folder isn't removed when a later test passes.
    dirs_.clear();
  }

 private:
  std::vector<std::string> dirs_;
};

}  // namespace

std::string MakeTempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/dorq-test-XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable buffer with its own
  // terminating zero.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  TempDirCleaner::Instance().Add(buffer.data());
  return buffer.data();
}

namespace {

// The line "1200 music MIDASpoll" gives ms 1200, kind "music", words {"MIDASpoll"} and text "music
// MIDASpoll". A trace that can't be opened gives no events rather than an error.
std::vector<TraceEvent> ReadTrace(const std::string& path) {
  std::vector<TraceEvent> events;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    TraceEvent e;
    words >> e.ms >> e.kind;
    std::size_t after = line.find(' ');
    e.text = after == std::string::npos ? "" : line.substr(after + 1);
    for (std::string w; words >> w;) e.words.push_back(w);
    events.push_back(std::move(e));
  }
  return events;
}

// A flip closes the current list even when nothing was drawn, which keeps list n - 1 matched to
// flip n. Calls after the last flip belong to no presented frame and are dropped.
std::vector<std::vector<std::string>> DrawLists(const std::vector<TraceEvent>& events) {
  std::vector<std::vector<std::string>> lists;
  std::vector<std::string> current;
  for (const TraceEvent& e : events) {
    if (IsDrawCall(e)) current.push_back(e.text);
    if (e.kind == "flip") lists.push_back(std::exchange(current, {}));
  }
  return lists;
}

bool IsPoll(const TraceEvent& e) { return e.kind == "music" && !e.words.empty() && e.words[0] == "MIDASpoll"; }

}  // namespace

ProgramRun RunHeadless(const RunSpec& spec) {
  ProgramRun run;
  run.tmpDir = MakeTempDir();
  const std::string trace = run.tmpDir + "/trace.txt";
  std::vector<std::string> argv{spec.binary, "--headless", "--trace", trace};
  if (spec.dump) {
    run.dumpDir = run.tmpDir + "/frames";
    ::mkdir(run.dumpDir.c_str(), 0700);
    argv.insert(argv.end(), {"--dump", run.dumpDir});
    if (!spec.dumpFrames.empty()) argv.insert(argv.end(), {"--dump-frames", spec.dumpFrames});
  }
  argv.insert(argv.end(), spec.args.begin(), spec.args.end());

  std::map<std::string, std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string kv = *e;
    auto eq = kv.find('=');
    if (eq != std::string::npos) env[kv.substr(0, eq)] = kv.substr(eq + 1);
  }
  // The caller's DORQ_OPTIONS isn't passed on. spec.env is applied last, so a test can still set
  // it, or replace TMPDIR.
  env.erase("DORQ_OPTIONS");
  env["TMPDIR"] = run.tmpDir;
  for (const auto& [k, v] : spec.env) env[k] = v;

  std::vector<std::string> envStrings;
  for (const auto& [k, v] : env) envStrings.push_back(k + "=" + v);
  // These arrays point into argv and envStrings, which must not grow from here until the spawn: a
  // reallocation would leave the pointers dangling.
  std::vector<char*> cargv, cenv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  for (auto& e : envStrings) cenv.push_back(e.data());
  cenv.push_back(nullptr);

  const std::string errors = run.tmpDir + "/errors.txt";
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid;
  int spawned = ::posix_spawn(&pid, spec.binary.c_str(), &actions, nullptr, cargv.data(), cenv.data());
  ::posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + spec.binary);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A program ended by a signal reports 128 plus the signal's number, as shells do: SIGABRT, 6,
  // gives 134. The trace is read only after the wait, when the program has finished writing it.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.events = ReadTrace(trace);
  std::ifstream in(errors);
  run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  run.draws = DrawLists(run.events);
  return run;
}

int ProgramRun::Find(const std::function<bool(const TraceEvent&)>& match, int from) const {
  for (int i = std::max(from, 0); i < static_cast<int>(events.size()); ++i)
    if (match(events[static_cast<std::size_t>(i)])) return i;
  return -1;
}

int ProgramRun::FindText(const std::string& prefix, int from) const {
  return Find([&](const TraceEvent& e) { return e.text.starts_with(prefix); }, from);
}

// from may be -1, to count from the first event, but no lower. A to of -1, from a search that
// found nothing, gives 0.
int ProgramRun::FlipsBetween(int from, int to) const {
  int n = 0;
  for (int i = from + 1; i < to && i < static_cast<int>(events.size()); ++i)
    if (events[static_cast<std::size_t>(i)].kind == "flip") ++n;
  return n;
}

// Flip, flip, MIDASpoll, flip, key, flip gives {3, 1}. Traced draw calls end a run as well.
std::vector<int> ProgramRun::FlipRuns() const {
  std::vector<int> runs;
  int current = 0;
  for (const TraceEvent& e : events) {
    if (e.kind == "flip") {
      ++current;
    } else if (!IsPoll(e) && current > 0) {
      runs.push_back(current);
      current = 0;
    }
  }
  if (current > 0) runs.push_back(current);
  return runs;
}

// The pointers lead into events, so they hold only while this ProgramRun lives and its events are
// unchanged.
std::vector<const TraceEvent*> ProgramRun::Music(const std::string& call) const {
  std::vector<const TraceEvent*> out;
  for (const TraceEvent& e : events)
    if (e.kind == "music" && !e.words.empty() && e.words[0] == call) out.push_back(&e);
  return out;
}

bool IsDrawCall(const TraceEvent& e) {
  return e.kind == "fill" || e.kind == "draw" || e.kind == "draw-add" || e.kind == "text";
}

std::vector<std::string> ProgramRun::DrawList(int frame) const {
  if (frame < 1 || frame > PresentedFrames()) throw std::out_of_range("no presented frame " + std::to_string(frame));
  return draws[static_cast<std::size_t>(frame - 1)];
}

// Frame 12 is read from 000012.png in dumpDir, which is set only when the run was made with dump
// on.
platform::RgbImage DumpedFrame(const ProgramRun& run, int frame) {
  char name[32];
  std::snprintf(name, sizeof name, "/%06d.png", frame);
  std::ifstream in(run.dumpDir + name, std::ios::binary);
  if (!in) throw std::runtime_error("no dumped frame " + std::to_string(frame));
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return platform::DecodePng(bytes);
}

Rgb8 PixelOf(const platform::RgbImage& image, int x, int y) {
  // Pixels lie row by row: x 3, y 2 in a picture 10 wide is index 23. at() checks only that index,
  // so the caller keeps x below the width.
  platform::Rgb p = image.pixels.at(static_cast<std::size_t>(y) * image.width + x);
  return {p.r, p.g, p.b};
}

Rgb8 DumpedPixel(const ProgramRun& run, int frame, int x, int y) { return PixelOf(DumpedFrame(run, frame), x, y); }

platform::RgbImage ListedPicture(const std::string& program, int index) {
  const std::string folder = std::string(DORQ_SOURCE_DIR) + "/assets/" + program + "/";
  std::ifstream manifest(folder + "pictures.txt");
  for (std::string line; std::getline(manifest, line);) {
    std::istringstream words(line);
    int listed = -1;
    std::string file;
    // Lines that don't start with a number and a file name are skipped, and the first line with
    // the wanted index wins.
    if (!(words >> listed >> file) || listed != index) continue;
    std::ifstream in(folder + file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return platform::DecodePng(bytes);
  }
  throw std::runtime_error("no picture " + std::to_string(index) + " of " + program);
}

Rgb8 ShownPixelOf(const platform::RgbImage& image, int x, int y) {
  const Rgb8 p = PixelOf(image, x, y);
  const platform::Rgb shown = platform::ToRgb(platform::Rgb565(p.r, p.g, p.b));
  return {shown.r, shown.g, shown.b};
}

}  // namespace dorq::testing
