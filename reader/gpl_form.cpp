// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "reader/gpl_form.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>
#include <string>

#include "shared/carried_music.h"
#include "shared/embedded.h"
#include "shared/music_errors.h"

DORQ_EMBEDDED(reader_music);
DORQ_EMBEDDED(reader_memo1);
DORQ_EMBEDDED(reader_memo2);
DORQ_EMBEDDED(reader_memo3);
DORQ_EMBEDDED(reader_memo4);
DORQ_EMBEDDED(reader_memo5);
DORQ_EMBEDDED(reader_memo6);
extern const platform::PictureSource reader_pictures[];
extern const std::size_t reader_pictures_count;

namespace reader {

// Zero in either handle means none. ModuleHandle is kept when the music stops, so that ToggleMusic
// can play the module again under a new PlayHandle.
MIDASmodule ModuleHandle = 0;
MIDASmodulePlayHandle PlayHandle = 0;
bool MusicPlaying = false;

namespace {

// A view of the same bytes, not a copy; the length comes from the span, so the text needs no
// closing zero.
std::string_view TextOf(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

Memo MakeMemo(const char* name, std::span<const std::uint8_t> text) {
  return Memo(name, TextOf(text), kMemoTextWidth, MeasureMemoText);
}

// Ignores case, since FindMemo looks for "memo1" where the control is named "Memo1". Names of
// different lengths are never equal, and the casts keep tolower from getting a negative char,
// which it does not allow.
bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

GplForm::GplForm(platform::Application& app) : GplForm(app, DORQ_BYTES(reader_music)) {}

// textControls_ points at this object's own memos, and the timers and handlers hold this, so the
// form has to stay where it was built for as long as they may be used.
GplForm::GplForm(platform::Application& app, std::span<const std::uint8_t> carriedModule)
    : app_(app),
      DXDraw(app.GetDisplay()),
      ImageList(std::span(reader_pictures, reader_pictures_count)),
      FileSource1("FileSource1", ".xm", carriedModule),
      DXTimer1(app, 0, [this] { DXTimer1Timer(); }),
      DXTimer2(app, 50, [this] { DXTimer2Timer(); }),
      Memo1(MakeMemo("Memo1", DORQ_BYTES(reader_memo1))),
      Memo2(MakeMemo("Memo2", DORQ_BYTES(reader_memo2))),
      Memo3(MakeMemo("Memo3", DORQ_BYTES(reader_memo3))),
      Memo4(MakeMemo("Memo4", DORQ_BYTES(reader_memo4))),
      Memo5(MakeMemo("Memo5", DORQ_BYTES(reader_memo5))),
      Memo6(MakeMemo("Memo6", DORQ_BYTES(reader_memo6))),
      textControls_{&Memo1, &Memo2, &Memo3, &Memo4, &Memo5, &Memo6} {
  app.SetCaption("ZiRKoLa DoRQ' Issue #1");
  app.OnShow = [this] { FormShow(); };
  app.OnKeyDown = [this](platform::VirtualKey& key) {
    // The key is handled first, so that the touch map is named for the state it leaves.
    FormKeyDown(key);
    NameTouchMap();
  };
  DXDraw.OnInitialize = [this] { DXDrawInitialize(); };
  DXDraw.OnRestoreSurface = [this] { DXDrawRestoreSurface(); };
  // No page flipping: the back surface keeps its content, and frames draw only what changes.
  DXDraw.SetPresentation(platform::Display::Presentation::Copy);
  FormCreate();
}

// Finds the memos of articles 1 to 6 by name. Another number throws, which DrawPage and FadePage
// catch, leaving the page undrawn.
const Memo& GplForm::FindMemo(int n) const {
  const std::string name = "memo" + std::to_string(n);
  for (const Memo* memo : textControls_)
    if (SameName(memo->Name(), name)) return *memo;
  throw std::out_of_range("no text control " + name);
}

// The picture list's colour table would go to the display's palette; a 16-bit display has none.
void GplForm::FormCreate() {}

void GplForm::FormShow() {
  app_.HideCursor();
  if (dorq::StartCommandLineModule(app_.Args(), ModuleHandle, PlayHandle)) MusicPlaying = true;
}

void GplForm::DXDrawInitialize() {
  state_.Reset();
  NameTouchMap();  // the title's
  try {
    // Without its module the reader stays silent and has no title opening; the keys work.
    if (!dorq::StartCarriedModule(app_, FileSource1.FileName(), ModuleHandle, PlayHandle,
                                  [this] { dorq::ReportMidasError(app_); }))
      return;
    MusicPlaying = true;
    // Started only once the carried module plays, because DXTimer1Timer hands the music's position
    // to TitleOpening.
    DXTimer1.SetEnabled(true);
  } catch (const std::exception&) {
  }
}

// The next key or timer draws again; until then the screen shows what the display layer kept.
void GplForm::DXDrawRestoreSurface() {}

void GplForm::VolumeUp() {
  try {
    TrackBar1.SetPosition(TrackBar1.Position() + 5);
    // The position is read back after it is set, so the library gets what the slider holds even if
    // the slider limits it.
    MIDASsetMusicVolume(PlayHandle, static_cast<unsigned>(TrackBar1.Position()));
  } catch (const std::exception&) {
  }
}

void GplForm::VolumeDown() {
  try {
    TrackBar1.SetPosition(TrackBar1.Position() - 5);
    MIDASsetMusicVolume(PlayHandle, static_cast<unsigned>(TrackBar1.Position()));
  } catch (const std::exception&) {
  }
}

// Stopping leaves the module loaded, so the next call can start it again, looping. With nothing
// playing and no module loaded, neither branch runs.
void GplForm::ToggleMusic() {
  try {
    if (MusicPlaying && PlayHandle != 0) {
      if (!MIDASstopModule(PlayHandle)) dorq::ReportMidasError(app_);
      // Cleared even when the stop was reported as failed, so the old handle is not used again.
      PlayHandle = 0;
      MusicPlaying = false;
    } else if (!MusicPlaying && ModuleHandle != 0) {
      PlayHandle = MIDASplayModule(ModuleHandle, true);
      if (PlayHandle == 0) dorq::ReportMidasError(app_);
      MusicPlaying = true;
    }
  } catch (const std::exception&) {
  }
}

void GplForm::DXTimer1Timer() {
  MIDASplayStatus status{};
  try {
    if (MusicPlaying) {
      if (!MIDASgetPlayStatus(PlayHandle, &status)) dorq::ReportMidasError(app_);
    }
    // Keeps the library's volume on the slider's while the title waits for its cue.
    MIDASsetMusicVolume(PlayHandle, static_cast<unsigned>(TrackBar1.Position()));
  } catch (const std::exception&) {
  }
  // Outside the try, so the title is served even when a call above threw a std::exception. With no
  // music playing, status keeps its zeroes and the position passed is 0.
  TitleOpening(status.position);
}

}  // namespace reader
