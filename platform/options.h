// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Options every full-screen program accepts; the platform takes them out of the arguments
// before the program sees them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/keys.h"

namespace platform {

// A moment of a run: once N frames have been presented, or at N ms of (virtual) time.
struct When {
  enum class Kind { Frames, Millis } kind = Kind::Millis;
  std::int64_t value = 0;

  bool Reached(std::int64_t frames, std::int64_t millis) const {
    return kind == Kind::Frames ? frames >= value : millis >= value;
  }
};

struct ScheduledKey {
  When when;
  VirtualKey key;
};

struct Span {
  When from, to;
};

// How the 640 x 480 picture is enlarged: whole-factor nearest then linear to fit (Sharp), the
// largest whole multiple with black borders (Integer), or nearest to fit (Nearest).
enum class Scale { Sharp, Integer, Nearest };

struct Options {
  bool headless = false;
  bool window = false;
  bool noSound = false;  // no sound device and no silent fallback
  Scale scale = Scale::Sharp;
  std::vector<ScheduledKey> keys;
  std::optional<When> until;
  std::string trace;  // "-" for standard output
  bool traceDraws = false;  // every drawing call on the back surface in the trace
  std::string dumpDir;
  std::int64_t dumpFirst = 1;
  std::int64_t dumpLast = INT64_MAX;
  std::string wav;
  std::string y4m;  // "-" for standard output
  int y4mScale = 1;
  std::vector<Span> loseSurface;
  std::vector<When> reinit;
};

// Splits the words of an options variable (DORQ_OPTIONS) at white space.
std::vector<std::string> SplitWords(const char* text);

// Takes the platform options (words starting with "--") out of args and applies them to
// options; the remaining words are the program's own. Throws std::invalid_argument with a
// readable message for an unknown or malformed option, an empty value, or a short option
// ("-x": the programs take none).
void TakeOptions(std::vector<std::string>& args, Options& options);

// The options of a run: first the words of DORQ_OPTIONS (environment, may be null), which
// must all be platform options, then those of the command line, which win. The error's
// message names where the bad word came from ("DORQ_OPTIONS: ..." or "command line: ...").
void TakeAllOptions(const char* environment, std::vector<std::string>& args, Options& options);

std::optional<When> ParseWhen(std::string_view text);

}  // namespace platform
