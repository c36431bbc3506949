// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/runtime/help.h"

#include <algorithm>

namespace platform {

namespace {

// Answers --help, -h and --version from the argument list alone, by writing fixed text to the
// stream the caller gives. The kind of program picks one of two option lists and the shape of the
// usage line. A true result means the answer has been given; false means that nothing was printed
// and the arguments are still to be parsed.
constexpr const char* kFullScreenOptions =
    "Options of every full-screen program of the issue (also read from DORQ_OPTIONS):\n"
    "  --window, --fullscreen     a window, or the full screen (default)\n"
    "  --scale sharp|integer|nearest\n"
    "                             how the 640 x 480 picture is enlarged: whole-factor pixels\n"
    "                             brought to fit (default), whole multiples with borders, or\n"
    "                             nearest neighbour to fit\n"
    "  --headless                 no window, no sound device, a virtual clock\n"
    "  --keys WHEN:KEY,...        keys to press; WHEN is fN (frames) or Nms; KEY a Windows\n"
    "                             virtual-key code or space esc enter up down m kp_plus\n"
    "                             kp_minus plus minus a..z\n"
    "  --until WHEN               close the window at that moment\n"
    "  --trace FILE               write the trace of events (- for standard output)\n"
    "  --trace-draws              the trace also lists every drawing call\n"
    "  --dump DIR                 write each presented frame as DIR/000001.png ...\n"
    "  --dump-frames A-B          only frames A to B\n"
    "  --wav FILE                 write the music as mixed (44100 Hz, 16-bit stereo)\n"
    "  --y4m FILE                 write a YUV4MPEG2 video, one picture per 1/60 s (- for\n"
    "                             standard output)\n"
    "  --y4m-scale N              enlarge the video's pictures N times (1 to 8)\n"
    "  --lose-surface WHEN-WHEN   the display cannot draw during that span\n"
    "  --reinit WHEN              the display is initialised again at that moment\n"
    "  --no-sound                 no sound device and no silent output\n"
    "  -h, --help, --version      this text, and the version\n"
    "\n"
    "Alt+Enter switches between window and full screen. See man 6 dorq.\n";

// Neither list drives the parsing: TakeOptions compares the option names itself, so an option
// added there has to be written here by hand. The test of the manual page reads the full-screen
// list, not this one.
constexpr const char* kDesktopOptions =
    "Options of the launcher:\n"
    "  --window, --fullscreen     the programs it starts open in a window, or take the full\n"
    "                             screen (default)\n"
    "  --scale sharp|integer|nearest\n"
    "                             how those programs enlarge their 640 x 480 picture\n"
    "  --trace FILE               write the trace of events (- for standard output)\n"
    "  -h, --help, --version      this text, and the version\n"
    "\n"
    "The programs it starts also read DORQ_OPTIONS. See man 6 dorq.\n";

}  // namespace

bool AnswerHelpOrVersion(const std::vector<std::string>& args, std::string_view program, ProgramKind kind,
                         std::FILE* out) {
  // Compares whole arguments at any position, so --help is found after a file name, and even where
  // it stands as another option's value.
  auto asked = [&](std::string_view option) { return std::find(args.begin(), args.end(), option) != args.end(); };
  // A string_view need not end in a null byte, so the name is printed with %.*s, which takes its
  // length as an int.
  const int length = static_cast<int>(program.size());
  // Help is looked for first and wins when both are asked for: --version --help prints the help
  // alone.
  if (asked("--help") || asked("-h")) {
    const bool desktop = kind == ProgramKind::Desktop;
    // A full-screen program named reader gets "Usage: reader [OPTION]... [ARGUMENT]..."; a desktop
    // program's line stops after the options.
    std::fprintf(out, "Usage: %.*s [OPTION]...%s\nZiRKoLa DoRQ Issue #1, a disk magazine of 1998.\n\n%s", length,
                 program.data(), desktop ? "" : " [ARGUMENT]...", desktop ? kDesktopOptions : kFullScreenOptions);
    return true;
  }
  if (asked("--version")) {
    PrintVersion(program, out);
    return true;
  }
  return false;
}

void PrintVersion(std::string_view program, std::FILE* out) {
  // DORQ_VERSION has to be a string, as %s takes it. The test expects three numbers joined by dots
  // between the closing bracket's space and the newline.
  std::fprintf(out, "%.*s (ZiRKoLa DoRQ Issue #1) %s\n", static_cast<int>(program.size()), program.data(),
               DORQ_VERSION);
}

}  // namespace platform
