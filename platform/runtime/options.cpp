// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/options.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

namespace platform {

namespace {

// Reads options from DORQ_OPTIONS and then from the command line into one Options, so a value
// given on the command line replaces the earlier one, while keys, lost-surface spans and reinit
// moments gather from both. TakeOptions removes the options it reads and leaves the plain
// arguments. ParseCount and ParseWhen return nullopt for text they cannot read; the Require
// functions throw invalid_argument with the option named, and TakeAllOptions puts the source in
// front of that message.
std::optional<std::int64_t> ParseCount(std::string_view text) {
  std::int64_t value = 0;
  if (text.empty()) return std::nullopt;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so end must reach the end of the text:
  // 12x is refused, not read as 12. A number too large for 64 bits is reported in ec.
  if (ec != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

When RequireWhen(std::string_view option, std::string_view text) {
  auto when = ParseWhen(text);
  if (!when) throw std::invalid_argument(std::string(option) + ": '" + std::string(text) + "' is not fN or Nms");
  return *when;
}

// "A-B" with A and B moments; the split is at the first '-' after A's digits. A span that
// ends before it starts is a slip, refused where both ends use the same measure.
Span RequireSpan(std::string_view option, std::string_view text) {
  auto dash = text.find('-');
  if (dash == std::string_view::npos) throw std::invalid_argument(std::string(option) + " wants WHEN-WHEN");
  // f10-f20 splits into f10 and f20. The second half keeps any further dash, so f1-f2-f3 is
  // refused by ParseWhen. Equal ends pass.
  Span span{RequireWhen(option, text.substr(0, dash)), RequireWhen(option, text.substr(dash + 1))};
  if (span.from.kind == span.to.kind && span.to.value < span.from.value)
    throw std::invalid_argument(std::string(option) + ": '" + std::string(text) + "' ends before it starts");
  return span;
}

std::vector<ScheduledKey> RequireKeys(std::string_view text) {
  std::vector<ScheduledKey> keys;
  while (!text.empty()) {
    auto comma = text.find(',');
    // Without a comma the item is all that is left, and the next line empties text to end the
    // loop. A comma at the very end is accepted; a doubled one makes an empty item, refused for
    // want of a colon.
    std::string_view item = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    auto colon = item.find(':');
    if (colon == std::string_view::npos) throw std::invalid_argument("--keys: '" + std::string(item) + "' is not WHEN:KEY");
    auto key = ParseKeyName(item.substr(colon + 1));
    if (!key) throw std::invalid_argument("--keys: unknown key '" + std::string(item.substr(colon + 1)) + "'");
    keys.push_back({RequireWhen("--keys", item.substr(0, colon)), *key});
  }
  return keys;
}

Scale RequireScale(std::string_view text) {
  if (text == "sharp") return Scale::Sharp;
  if (text == "integer") return Scale::Integer;
  if (text == "nearest") return Scale::Nearest;
  throw std::invalid_argument("--scale: '" + std::string(text) + "' is not sharp, integer or nearest");
}

}  // namespace

std::optional<When> ParseWhen(std::string_view text) {
  // f12 gives 12 frames and 250ms gives 250 milliseconds. A bare 250 gives nullopt, as do f and ms
  // alone, which fail the length tests.
  if (text.size() > 1 && text.front() == 'f') {
    if (auto n = ParseCount(text.substr(1))) return When{When::Kind::Frames, *n};
  } else if (text.size() > 2 && text.ends_with("ms")) {
    if (auto n = ParseCount(text.substr(0, text.size() - 2))) return When{When::Kind::Millis, *n};
  }
  return std::nullopt;
}

// Splits at white space alone. Quotes and backslashes are ordinary characters, so a value given
// through the environment cannot hold a space. A null text gives no words.
std::vector<std::string> SplitWords(const char* text) {
  std::vector<std::string> words;
  if (text == nullptr) return words;
  std::string word;
  for (const char* p = text;; ++p) {
    // The closing null counts as a separator, so the last word is stored before the loop ends. The
    // cast is needed because isspace is undefined for negative values, which a plain char may
    // have.
    if (*p == '\0' || std::isspace(static_cast<unsigned char>(*p))) {
      if (!word.empty()) words.push_back(std::move(word));
      // A moved-from string has no specified content, so it is emptied before the next word.
      word.clear();
      if (*p == '\0') break;
    } else {
      word += *p;
    }
  }
  return words;
}

// args is replaced only after the last word has been read: a throw leaves it as it was, but
// options keeps whatever was stored before the bad word.
void TakeOptions(std::vector<std::string>& args, Options& options) {
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A bare -- goes on to the comparisons below and is refused as unknown; it does not end the
    // options.
    if (!a.starts_with("--")) {
      // Short options are none of ours; "-" alone may be an argument.
      if (a.size() > 1 && a[0] == '-') throw std::invalid_argument("unknown option " + a);
      rest.push_back(a);
      continue;
    }
    auto value = [&]() -> std::string {
      // An empty next word counts as missing, but one that starts with dashes is taken as the
      // value: --trace --headless names a trace file --headless. Moving i on keeps the loop from
      // reading the value again as an argument.
      if (i + 1 >= args.size() || args[i + 1].empty()) throw std::invalid_argument(a + " wants a value");
      return args[++i];
    };
    if (a == "--window") options.window = true;
    else if (a == "--fullscreen") options.window = false;
    else if (a == "--headless") options.headless = true;
    else if (a == "--no-sound") options.noSound = true;
    else if (a == "--keys") {
      auto keys = RequireKeys(value());
      options.keys.insert(options.keys.end(), keys.begin(), keys.end());
    } else if (a == "--until") options.until = RequireWhen(a, value());
    else if (a == "--trace") options.trace = value();
    else if (a == "--trace-draws") options.traceDraws = true;
    else if (a == "--dump") options.dumpDir = value();
    else if (a == "--dump-frames") {
      std::string v = value();
      auto dash = v.find('-');
      // Without a dash substr takes the whole value, so 7 means frames 7 to 7, and 3-9 gives 3 and
      // 9. An open end such as 3- is refused, since ParseCount takes no empty text.
      auto first = ParseCount(std::string_view(v).substr(0, dash));
      auto last = dash == std::string::npos ? first : ParseCount(std::string_view(v).substr(dash + 1));
      if (!first || !last) throw std::invalid_argument("--dump-frames wants A-B");
      if (*last < *first) throw std::invalid_argument("--dump-frames: '" + v + "' ends before it starts");
      options.dumpFirst = *first;
      options.dumpLast = *last;
    } else if (a == "--wav") options.wav = value();
    else if (a == "--y4m") options.y4m = value();
    else if (a == "--y4m-scale") {
      auto scale = ParseCount(value());
      // The range check also keeps the cast to int below from losing anything.
      if (!scale || *scale < 1 || *scale > 8) throw std::invalid_argument("--y4m-scale wants 1 to 8");
      options.y4mScale = static_cast<int>(*scale);
    }
    else if (a == "--lose-surface") options.loseSurface.push_back(RequireSpan(a, value()));
    else if (a == "--reinit") options.reinit.push_back(RequireWhen(a, value()));
    else if (a == "--scale") options.scale = RequireScale(value());
    else throw std::invalid_argument("unknown option " + a);
  }
  args = std::move(rest);
}

void TakeAllOptions(const char* environment, std::vector<std::string>& args, Options& options) {
  std::vector<std::string> words = SplitWords(environment);
  try {
    TakeOptions(words, options);
    // Everything there is meant for the platform: a stray word is a slip, not an argument.
    if (!words.empty()) throw std::invalid_argument("'" + words.front() + "' is not an option");
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument(std::string("DORQ_OPTIONS: ") + e.what());
  }
  try {
    // Words left over here stay in args as the program's own arguments, unlike those from the
    // environment.
    TakeOptions(args, options);
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument(std::string("command line: ") + e.what());
  }
}

}  // namespace platform
