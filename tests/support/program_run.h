// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Runs a program binary headless, in a temporary folder of its own, and reads its trace.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/png.h"

namespace dorq::testing {

struct TraceEvent {
  std::int64_t ms = 0;
  std::string kind;                // flip, key, music, box, carry, spawn, exit, ...
  std::vector<std::string> words;  // the words after the kind
  std::string text;                // the line after the time
};

struct ProgramRun {
  int exitCode = -1;
  std::vector<TraceEvent> events;
  std::string tmpDir;  // the program's TMPDIR, there for the test to look at until it ends
  std::string errors;  // what the program wrote to standard error
  std::string dumpDir;

  // Index of the first event at or after from for which match is true; -1 when none.
  int Find(const std::function<bool(const TraceEvent&)>& match, int from = 0) const;
  int FindText(const std::string& prefix, int from = 0) const;
  // Flips strictly between two event indices.
  int FlipsBetween(int from, int to) const;
  // Lengths of the runs of consecutive flips (events in between that are not flips end a
  // run, MIDASpoll lines excepted), in order.
  std::vector<int> FlipRuns() const;
  std::vector<const TraceEvent*> Music(const std::string& call) const;
  // With --trace-draws: the drawing calls (fill, draw, draw-add, text lines, without their
  // time) made since the flip before presented frame n, in order; n counts from 1.
  std::vector<std::string> DrawList(int frame) const;
  int PresentedFrames() const { return static_cast<int>(draws.size()); }

  std::vector<std::vector<std::string>> draws;  // draws[n - 1]: before flip n
};

bool IsDrawCall(const TraceEvent& e);

struct RunSpec {
  std::string binary;
  std::vector<std::string> args;  // platform options and program arguments after --headless
  std::map<std::string, std::string> env;
  bool dump = false;
  std::string dumpFrames;  // "A-B" or empty for all
};

// Runs spec.binary --headless --trace FILE args...; throws on a failure to start it.
ProgramRun RunHeadless(const RunSpec& spec);

// A fresh, empty folder under the system's temporary folder, removed when the test ends
// (kept, and named on standard error, when the test failed).
std::string MakeTempDir();

// A dumped frame (counted from 1), decoded; throws when there is none.
platform::RgbImage DumpedFrame(const ProgramRun& run, int frame);

// RGB of a pixel of a dumped frame.
struct Rgb8 {
  int r, g, b;
  bool operator==(const Rgb8&) const = default;
};
Rgb8 DumpedPixel(const ProgramRun& run, int frame, int x, int y);
Rgb8 PixelOf(const platform::RgbImage& image, int x, int y);

// Picture `index` of a program's picture list, decoded from its manifest's file.
platform::RgbImage ListedPicture(const std::string& program, int index);
// A picture's pixel as the 16-bit surface shows it.
Rgb8 ShownPixelOf(const platform::RgbImage& image, int x, int y);

}  // namespace dorq::testing
