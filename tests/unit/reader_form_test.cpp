// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The reader's form driven in-process, headless: key sequences through the key handler, timer
// ticks as the message loop would give them, and what each step presented.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/application.h"
#include "platform/trace.h"
#include "reader/articles.h"
#include "reader/gpl_form.h"
#include "shared/midas.h"
#include "tests/support/program_run.h"

namespace {

using platform::VirtualKey;
using reader::GplForm;
namespace vk = platform::vk;

using Action = std::function<void(GplForm&, platform::Application&)>;

// Makes an action that presses one key. The handler gets a fresh local copy at each run, so
// nothing it does to its argument can change the stored key, and the same action can be used in
// many sequences.
Action Key(VirtualKey key) {
  return [key](GplForm& form, platform::Application&) {
    VirtualKey k = key;
    form.FormKeyDown(k);
  };
}

// DXTimer1 ticks, one refresh period apart, until the title opening has run.
Action TitleOpening() {
  return [](GplForm& form, platform::Application& app) {
    // The limit of 1200 ticks ends the loop when the timer stays enabled, as it does once a key
    // has taken the screen away from the opening.
    for (int tick = 0; tick < 1200 && form.Timer1Enabled(); ++tick) {
      form.DXTimer1Timer();
      // Waiting moves the clock and with it the song whose position the opening waits for. No wait
      // follows the last tick, so the step ends with the opening's final frame.
      if (form.Timer1Enabled()) app.WaitForNextTick();
    }
  };
}

// Calls the marker's timer handler once by hand, so a test decides exactly how many turns happen.
Action MarkerTick() {
  return [](GplForm& form, platform::Application&) { form.DXTimer2Timer(); };
}

struct Snapshot {
  // Not known when the snapshot is taken; RunReader fills it in from the trace after the run has
  // ended.
  int flips = 0;  // frames presented by the step
  reader::ReaderState state;
  bool timer1 = false, timer2 = false;
  int volume = 0;
  MIDASmodulePlayHandle play = 0;
  bool musicPlaying = false;
  // The front surface is copied, so later steps do not change what an earlier snapshot shows.
  platform::Surface screen;  // what the screen shows after the step
};

// The record of one whole run. The index into steps equals the index of the action, and the trace
// is divided by marker lines that RunReader writes.
struct Session {
  Snapshot start;              // after display initialisation
  std::vector<Snapshot> steps;  // one per action
  std::vector<std::string> trace;

  bool TraceHas(const std::string& text) const {
    for (const std::string& line : trace)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  // Lines of the trace between step i's start and the next step's.
  std::vector<std::string> StepTrace(int i) const {
    std::vector<std::string> out;
    // Lines before the first marker belong to the start-up and to no step, hence the start at -1.
    // Step 0 is what lies between the first and the second marker.
    int step = -1;
    for (const std::string& line : trace) {
      if (line.find(" test step") != std::string::npos) ++step;
      else if (step == i) out.push_back(line);
    }
    return out;
  }
};

struct RunSetup {
  // Four length bytes, low byte first, and then the module's own bytes. Left empty, the form is
  // built with the module it carries itself.
  std::optional<std::vector<std::uint8_t>> carriedModule;  // stored layout
  std::vector<platform::Span> loseSurface;
};

// Runs the reader's start-up as its program block does, then the actions in order.
Session RunReader(const std::vector<Action>& actions, const RunSetup& setup = {}) {
  Session session;
  const std::string dir = dorq::testing::MakeTempDir();
  platform::Options options;
  options.headless = true;
  options.trace = dir + "/trace.txt";
  options.loseSurface = setup.loseSurface;
  const char* oldTmp = std::getenv("TMPDIR");
  // The value is copied before TMPDIR is set, because the pointer from getenv may no longer hold
  // the old text afterwards.
  const std::string savedTmp = oldTmp != nullptr ? oldTmp : "";
  ::setenv("TMPDIR", dir.c_str(), 1);
  platform::RunProgram(options, {}, [&](platform::Application& app) {
    MIDASstartup();
    MIDASsetOption(MIDAS_OPTION_MIXBUFLEN, 200);
    MIDASinit();
    MIDASstartBackgroundPlay(0);
    // These are namespace variables that outlive a form. Without the reset, a run would start with
    // the handles left by the previous test in the same process.
    reader::ModuleHandle = 0;
    reader::PlayHandle = 0;
    reader::MusicPlaying = false;
    {
      // The optional allows a choice between two constructors, and the enclosing block destroys
      // the form while the application and MIDAS are still alive.
      std::optional<GplForm> form;
      if (setup.carriedModule) form.emplace(app, *setup.carriedModule);
      else form.emplace(app);
      auto snap = [&] {
        Snapshot s;
        s.state = form->State();
        s.timer1 = form->Timer1Enabled();
        s.timer2 = form->Timer2Enabled();
        s.volume = form->Volume().Position();
        s.play = reader::PlayHandle;
        s.musicPlaying = reader::MusicPlaying;
        s.screen = app.GetDisplay().Front();
        return s;
      };
      // FormShow comes before the display is initialised, and the initialisation starts the music.
      // The start snapshot is therefore taken with the song loaded and the opening's timer
      // running.
      form->FormShow();
      app.GetDisplay().Initialize();
      session.start = snap();
      for (const Action& action : actions) {
        // The marker goes in before the action, so that the lines the action writes fall under its
        // own step.
        platform::Trace("test step");
        action(*form, app);
        session.steps.push_back(snap());
      }
      // A closing marker ends the last step, so lines written during the shutdown are not counted
      // as its work.
      platform::Trace("test step");
    }
    MIDASstopBackgroundPlay();
    MIDASclose();
    return 0;
  });
  // The environment is shared by the whole process. A variable that was not set before is removed
  // again and not left behind as an empty one.
  if (oldTmp != nullptr) ::setenv("TMPDIR", savedTmp.c_str(), 1);
  else ::unsetenv("TMPDIR");
  // The trace is read after RunProgram has returned, when the run has nothing more to write to it.
  std::ifstream in(options.trace);
  for (std::string line; std::getline(in, line);) session.trace.push_back(line);
  // Numbers the steps as StepTrace does. Two actions give the markers 0, 1 and 2, and a flip after
  // marker 2 is dropped by the upper bound.
  int step = -1;
  for (const std::string& line : session.trace) {
    if (line.find(" test step") != std::string::npos) ++step;
    else if (line.find(" flip ") != std::string::npos && step >= 0 && step < static_cast<int>(session.steps.size()))
      ++session.steps[static_cast<std::size_t>(step)].flips;
  }
  // The trace has to go first, because rmdir removes an empty directory and nothing else.
  std::remove(options.trace.c_str());
  ::rmdir(dir.c_str());
  return session;
}

// The first list is taken by value and extended, so the shared sequences below stay as they are.
std::vector<Action> Then(std::vector<Action> a, const std::vector<Action>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Each sequence is built from an earlier one, and variables in one file are initialised in the
// order of their definition, so this order must stay. Tests use the sizes as step indexes: one
// action for the title, two for the menu, three for article 1 and four for article 2.
const std::vector<Action> kTitle{TitleOpening()};
const std::vector<Action> kMenu = Then(kTitle, {Key(vk::Down)});                    // first entry
const std::vector<Action> kArticle1 = Then(kMenu, {Key(vk::Enter)});                 // page 0
const std::vector<Action> kArticle2 = Then(kMenu, {Key(vk::Down), Key(vk::Enter)});  // page 0

TEST(ReaderStartUp, TheTitleComesInOnceTheSongReachesItsSecondPosition) {
  Session s = RunReader(kTitle);
  EXPECT_EQ(s.start.state.SelectY, 30);
  EXPECT_TRUE(s.start.timer1);
  // The count covers the whole step, including the ticks spent waiting for the song, so 44 also
  // shows that those ticks presented nothing.
  EXPECT_EQ(s.steps[0].flips, 44);
  EXPECT_TRUE(s.steps[0].state.TitleShown);
  // Nothing is drawn before the cue: the first frame shown is the first of the opening.
  EXPECT_TRUE(s.TraceHas("position 1"));
  // No message box may appear during a normal start.
  EXPECT_FALSE(s.TraceHas("box "));
}

// Every cell of the table of screens and keys.
struct Cell {
  const char* name;
  std::vector<Action> before;
  VirtualKey key;
  int flips;
  int article, selectY, page;
  bool titleShown, timer2;
  int markerY;
};

TEST(ReaderKeys, EveryScreenAnswersEveryKey) {
  using namespace vk;
  const VirtualKey Other = Space;
  // The entries are 50 apart, so five more Downs lead from 80 to 80 + 5 * 50 = 330, the sixth and
  // last one.
  const std::vector<Action> kLastEntry = Then(kMenu, {Key(Down), Key(Down), Key(Down), Key(Down), Key(Down)});
  // Sums keep the parts of a step apart. 101 + 25 is the title leaving and then the marker
  // arriving, 15 + 1 a fade and then the new page. 57 + 138 is the volume going from 59 down to 2,
  // one frame a step, and then the slide-out. Once the marker has arrived, it stands 16 below the
  // selection, so 80 gives 96.
  const Cell cells[] = {
      // name                         before      key         flips art sel  page shown  timer2 markerY
      {"title Up",                    kTitle,     Up,         0,    0,  80,  0,   false, true,  0},
      {"title Down",                  kTitle,     Down,       25,   0,  80,  0,   false, true,  96},
      {"title Enter",                 kTitle,     Enter,      0,    0,  30,  0,   true,  false, 0},
      {"title Escape",                kTitle,     Escape,     57 + 138, 0, 30, 0, true,  false, 0},
      {"title other key",             kTitle,     Other,      101 + 25, 0, 80, 0, false, true,  96},
      {"title keypad plus",           kTitle,     KeypadPlus, 101 + 25, 0, 80, 0, false, true,  96},
      {"menu Up at the first entry",  kMenu,      Up,         0,    0,  80,  0,   false, true,  96},
      {"menu Up",                     Then(kMenu, {Key(Down)}), Up, 25, 0, 80, 0, false, true,  96},
      {"menu Down",                   kMenu,      Down,       25,   0,  130, 0,   false, true,  146},
      {"menu Down at the last entry", kLastEntry, Down,       0,    0,  330, 0,   false, true,  346},
      {"menu Enter",                  kMenu,      Enter,      75 + 1, 1, 80, 0,   false, false, 96},
      {"menu Escape",                 kMenu,      Escape,     57 + 138, 0, 80, 0, false, false, 96},
      {"menu other key",              kMenu,      Other,      0,    0,  80,  0,   false, true,  96},
      {"article Up on page 0",        kArticle1,  Up,         15 + 1, 1, 80, 0,   false, false, 96},
      {"article Down",                kArticle1,  Down,       15 + 1, 1, 80, 1,   false, false, 96},
      {"article Enter",               kArticle1,  Enter,      0,    1,  80,  0,   false, false, 96},
      {"article Escape",              kArticle2,  Escape,     1,    0,  130, 0,   false, true,  146},
      {"article other key",           kArticle1,  Other,      0,    1,  80,  0,   false, false, 96},
  };
  for (const Cell& c : cells) {
    SCOPED_TRACE(c.name);
    // The key is the last action, so the final snapshot counts its frames alone and none of those
    // used to reach the screen.
    Session s = RunReader(Then(c.before, {Key(c.key)}));
    const Snapshot& last = s.steps.back();
    EXPECT_EQ(last.flips, c.flips);
    EXPECT_EQ(last.state.Article, c.article);
    EXPECT_EQ(last.state.SelectY, c.selectY);
    EXPECT_EQ(last.state.Page, c.page);
    EXPECT_EQ(last.state.TitleShown, c.titleShown);
    EXPECT_EQ(last.timer2, c.timer2);
    EXPECT_EQ(last.state.MarkerY, c.markerY);
    EXPECT_FALSE(last.state.TitleLeft);
  }
}

TEST(ReaderKeys, ArticlesOpenWithTheirEntrancesAndEnterAgainReopensAfterEscape) {
  // Frames of the entrance for articles 1 to 6. The page that follows adds one more, which is the
  // + 1 in the checks.
  const int entrance[] = {75, 50, 125, 380, 50, 50};
  std::vector<Action> actions = kTitle;
  // Each round selects, opens and leaves one article. The first Down takes the marker from the
  // title to the first entry, and the later ones move it on by one.
  for (int n = 1; n <= 6; ++n) {
    actions.push_back(Key(n == 1 ? vk::Down : vk::Down));
    actions.push_back(Key(vk::Enter));
    actions.push_back(Key(vk::Escape));
  }
  actions.push_back(Key(vk::Enter));  // the selection stayed at the last article's entry
  Session s = RunReader(actions);
  for (int n = 1; n <= 6; ++n) {
    // Step 0 is the opening, so article n is opened in step 3n - 1 and left in step 3n: article 2
    // in steps 5 and 6.
    const Snapshot& opened = s.steps[static_cast<std::size_t>(3 * n - 1)];
    EXPECT_EQ(opened.flips, entrance[n - 1] + 1) << n;
    EXPECT_EQ(opened.state.Article, n);
    const Snapshot& back = s.steps[static_cast<std::size_t>(3 * n)];
    EXPECT_EQ(back.state.Article, 0);
    EXPECT_EQ(back.state.MarkerY, reader::ArticleOf(n).selectY + 16);
  }
  EXPECT_EQ(s.steps.back().flips, 50 + 1);
  EXPECT_EQ(s.steps.back().state.Article, 6);
}

TEST(ReaderKeys, PagesStopAtBothEndsWithAFadeEachTime) {
  using namespace vk;
  // Article 1 ends on page 4: a fifth Down fades and shows page 4 again; Up on page 0 shows 0.
  Session s = RunReader(Then(kArticle1, {Key(Down), Key(Down), Key(Down), Key(Down), Key(Down), Key(Up), Key(Up), Key(Up),
                                   Key(Up), Key(Up)}));
  // Ten keys, five Down and five Up. The repeated 4 and the repeated 0 are the keys that meet an
  // end.
  const int pages[] = {1, 2, 3, 4, 4, 3, 2, 1, 0, 0};
  for (std::size_t i = 0; i < 10; ++i) {
    const Snapshot& step = s.steps[kArticle1.size() + i];
    EXPECT_EQ(step.state.Page, pages[i]) << i;
    // The 15 fade frames and the page's own frame come even when the page number does not change.
    EXPECT_EQ(step.flips, 16) << i;
  }
}

TEST(ReaderKeys, UpOnTheTitleLeavesItStandingAndTheMarkerTurnsAtTheTop) {
  using namespace vk;
  Session s = RunReader(Then(kTitle, {Key(Up), MarkerTick(), Key(Space), Key(Down)}));
  // Step 0 is the title opening, so the four actions added here begin at step 1.
  const Snapshot &up = s.steps[1], &tick = s.steps[2], &space = s.steps[3], &down = s.steps[4];
  EXPECT_EQ(up.screen.pixels, s.steps[0].screen.pixels);  // the title stays
  EXPECT_EQ(tick.flips, 1);
  EXPECT_EQ(tick.state.MarkerFrame, 30);  // turned backwards from 11, wrapping
  EXPECT_EQ(tick.state.MarkerY, 0);
  EXPECT_EQ(space.flips, 0);  // the title state is over: no second leaving
  EXPECT_EQ(down.flips, 25);
  // Up had already moved the selection from the title's 30 to the first entry at 80, so this Down
  // goes on to the second entry, 50 lower.
  EXPECT_EQ(down.state.SelectY, 130);
}

TEST(ReaderKeys, AKeyOnTheBlackScreenLeavesTheTitleAndTheOpeningNeverRuns) {
  Session s = RunReader({Key(vk::Space), TitleOpening()});
  // The same 101 + 25 frames as for such a key on the finished title: the leaving runs although
  // the title has not come in yet.
  EXPECT_EQ(s.steps[0].flips, 126);
  // TitleOpening goes through all of its 1200 ticks here, as the timer stays enabled, and none of
  // them may present a frame.
  EXPECT_EQ(s.steps[1].flips, 0);
  EXPECT_TRUE(s.steps[1].timer1);  // enabled, but it no longer holds the idle slot
}

TEST(ReaderMenu, TheMarkerTurnsTheWayOfTheLastMoveAndWraps) {
  using namespace vk;
  Session s = RunReader(Then(kTitle, {Key(Down), MarkerTick(), Key(Down), Key(Up), MarkerTick()}));
  EXPECT_EQ(s.steps[1].state.MarkerFrame, 16);  // 11 + 25 frames, through 30 back to 11
  EXPECT_EQ(s.steps[2].state.MarkerFrame, 17);
  // The marker has 20 frames, 11 to 30, so a move of 25 frames shifts it by 5: from 17 forward to
  // 22, and on the way up from 22 back to 17. A single tick then shifts it by 1 in the direction
  // of the last move.
  EXPECT_EQ(s.steps[3].state.MarkerFrame, 22);
  EXPECT_EQ(s.steps[4].state.MarkerFrame, 17);
  EXPECT_EQ(s.steps[5].state.MarkerFrame, 16);
  EXPECT_EQ(s.steps[5].state.MarkerStep, -1);
}

TEST(ReaderEnding, VolumeFadesToTwoThenTheMenuSlidesOutAndTheProgramEnds) {
  Session s = RunReader(Then(kMenu, {Key(vk::KeypadMinus), Key(vk::Escape)}));
  // The keypad key is the step at kMenu.size(), so the Escape that ends the program is the one
  // after it.
  std::vector<std::string> lines = s.StepTrace(static_cast<int>(kMenu.size()) + 1);
  std::vector<int> volumes;
  int flipsAfterFade = 0;
  for (const std::string& line : lines) {
    auto at = line.find("MIDASsetMusicVolume ");
    if (at != std::string::npos) {
      // The call's name and the space after it take 20 characters; the handle and the volume
      // follow.
      std::istringstream words(line.substr(at + 20));
      int handle, volume;
      words >> handle >> volume;
      volumes.push_back(volume);
      // Starting again at each volume change leaves, after the loop, the number of flips since the
      // last change.
      flipsAfterFade = 0;
    } else if (line.find(" flip ") != std::string::npos) {
      ++flipsAfterFade;
    }
  }
  // One call for each volume from 53 down to 2 makes 52.
  ASSERT_EQ(volumes.size(), 52u);  // from 54 after the minus key
  EXPECT_EQ(volumes.front(), 53);
  EXPECT_EQ(volumes.back(), 2);
  EXPECT_EQ(flipsAfterFade, 1 + 138);  // the last fade frame, then the slide-out
  EXPECT_EQ(s.steps.back().volume, 54);  // the slider is left as it was
  EXPECT_FALSE(s.steps.back().timer2);
}

TEST(ReaderEnding, WithoutADrawableDisplayEscapeDoesNotEndTheReader) {
  // The span runs from frame 0 to 1000 seconds, far longer than the run lasts, so the surface is
  // lost from beginning to end. Its ends use different measures, which keeps them from being
  // compared.
  platform::Span always{{platform::When::Kind::Frames, 0}, {platform::When::Kind::Millis, 1000000}};
  Session s = RunReader({Key(vk::Space), Key(vk::Down), Key(vk::Escape)}, RunSetup{std::nullopt, {always}});
  EXPECT_TRUE(s.steps[0].state.TitleShown);  // the title could not leave
  EXPECT_EQ(s.steps[1].state.SelectY, 80);   // Down does not ask the display
  EXPECT_TRUE(s.steps[2].timer2);            // no ending: the marker timer still runs
  for (const std::string& line : s.StepTrace(2)) EXPECT_EQ(line.find("MIDASsetMusicVolume"), std::string::npos) << line;
  // With the surface lost, no step may present a frame, not even those that changed the state.
  for (const Snapshot& step : s.steps) EXPECT_EQ(step.flips, 0);
}

TEST(ReaderPages, PagesStillTurnWhileTheDisplayCannotDraw) {
  platform::Span always{{platform::When::Kind::Frames, 0}, {platform::When::Kind::Millis, 1000000}};
  // Down selects article 1, Enter opens it on page 0, and the two Downs turn to page 2, although
  // none of this can be seen.
  Session s = RunReader({Key(vk::Down), Key(vk::Enter), Key(vk::Down), Key(vk::Down)}, RunSetup{std::nullopt, {always}});
  EXPECT_EQ(s.steps[1].state.Article, 1);  // the entrance runs without asking
  EXPECT_EQ(s.steps[3].state.Page, 2);
}

// The faded copy overwrites the white text one pixel off: what stays white is exactly the
// white text less itself shifted by the offset difference.
TEST(ReaderPages, FadeDrawsOnePixelOffOverTheWhitePage) {
  // The pages are drawn from article 2, and the shift between white text and faded copy is worked
  // out anew for each of them.
  for (int page : {0, 4, 5}) {
    SCOPED_TRACE(page);
    Session s = RunReader({Key(vk::Enter),  // sets the text style, does nothing else on the title
                           [page](GplForm& form, platform::Application& app) {
                             // The state is set by hand to reach the page directly, without an
                             // entrance whose frames would be mixed into the picture.
                             form.MutableState().Article = 2;
                             form.MutableState().Page = page;
                             form.MutableState().TextTop = reader::kTextTop;
                             // On a black screen the white pixels are the text and nothing else,
                             // which the comparison below relies on.
                             app.GetDisplay().Fill(0);
                             form.DrawPage(2);
                           },
                           [](GplForm& form, platform::Application&) {
                             form.MutableState().TextTop = reader::kTextTop;  // as every key event does
                             form.FadePage(2);
                           }});
    const platform::Surface &white = s.steps[1].screen, &faded = s.steps[2].screen;
    EXPECT_EQ(s.steps[1].flips, 1);
    // These 15 frames are the fade part of the 16 that a page turn takes in the key table.
    EXPECT_EQ(s.steps[2].flips, 15);
    // The distance in rows between the two drawings. With a shift of 1 and white ink at rows 20
    // and 21 of a column, the copy covers row 21 and row 20 stays white.
    const int shift = reader::FadeOffset(page) - reader::WhiteOffset(page);
    std::set<std::pair<int, int>> expected, got;
    for (int y = 0; y < platform::kScreenHeight; ++y)
      for (int x = 0; x < platform::kScreenWidth; ++x) {
        const int sy = y - shift;  // where the faded copy of this pixel's ink came from
        // Rows beyond the screen hold no ink, so the bounds are tested before At is called.
        const bool coveredByFade = sy >= 0 && sy < platform::kScreenHeight && white.At(x, sy) == 0xFFFF;
        if (white.At(x, y) == 0xFFFF && !coveredByFade) expected.insert({x, y});
        if (faded.At(x, y) == 0xFFFF) got.insert({x, y});
        // After the last fade step the copy must have reached black, so no shade in between may
        // remain.
        EXPECT_TRUE(faded.At(x, y) == 0xFFFF || faded.At(x, y) == 0) << x << "," << y;
      }
    // If nothing had been drawn, the two sets would both be empty and equal. This check keeps that
    // from passing.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(got, expected);
  }
}

TEST(ReaderMusic, VolumeStepsByFiveAndClampsAtBothEnds) {
  std::vector<Action> actions = kMenu;
  // Thirteen presses are one more than needed to reach the end from 59, so the last one shows the
  // clamp holding.
  for (int i = 0; i < 13; ++i) actions.push_back(Key(vk::KeypadMinus));
  for (int i = 0; i < 13; ++i) actions.push_back(Key(vk::KeypadPlus));
  Session s = RunReader(actions);
  // Eleven steps of five lead from 59 to 4, and the twelfth stops at 0. On the way up 55 + 5 would
  // be 60, so that step stops at 59.
  const int down[] = {54, 49, 44, 39, 34, 29, 24, 19, 14, 9, 4, 0, 0};
  const int up[] = {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 59, 59};
  for (std::size_t i = 0; i < 13; ++i) {
    EXPECT_EQ(s.steps[kMenu.size() + i].volume, down[i]);
    EXPECT_EQ(s.steps[kMenu.size() + 13 + i].volume, up[i]);
    // The volume keys change the sound and present no frame.
    EXPECT_EQ(s.steps[kMenu.size() + i].flips, 0);
  }
  std::vector<std::string> lines = s.StepTrace(static_cast<int>(kMenu.size()));
  // A press makes a single MIDAS call and writes nothing else to the trace.
  ASSERT_EQ(lines.size(), 1u);
  // The handle comes from the snapshot, so the call must have gone to the song now playing. The 1
  // at the end is the call's result.
  const std::string call = "MIDASsetMusicVolume " + std::to_string(s.steps[kMenu.size()].play) + " 54 = 1";
  EXPECT_NE(lines[0].find(call), std::string::npos) << lines[0];
}

TEST(ReaderMusic, MStopsAndRestartsTheSongFromItsStart) {
  Session s = RunReader(Then(kMenu, {Key(vk::M), Key(vk::M)}));
  const Snapshot &stopped = s.steps[kMenu.size()], &again = s.steps[kMenu.size() + 1];
  EXPECT_EQ(stopped.play, 0u);
  EXPECT_FALSE(stopped.musicPlaying);
  EXPECT_TRUE(again.musicPlaying);
  // The restarted song must have a real handle, as the stop had set it to 0.
  EXPECT_NE(again.play, 0u);
  // The play call must appear in the trace of the second M itself, so the one made at start-up
  // does not count.
  bool restarted = false;
  for (const std::string& line : s.StepTrace(static_cast<int>(kMenu.size()) + 1))
    restarted |= line.find("MIDASplayModule ") != std::string::npos && line.find(" 1 = ") != std::string::npos;
  EXPECT_TRUE(restarted);
}

TEST(ReaderMusic, MOnTheTitleStopsTheMusicAndLeavesTheTitle) {
  Session s = RunReader(Then(kTitle, {Key(vk::M)}));
  // M leaves the title with the same 126 frames as any other key without a meaning of its own
  // there, and the music stops as well.
  EXPECT_EQ(s.steps[1].flips, 126);
  EXPECT_FALSE(s.steps[1].musicPlaying);
}

TEST(ReaderMusic, ABrokenCarriedModuleLeavesTheReaderSilentWithItsKeysWorking) {
  // The stored length of 12 matches the text below, so the block is well formed and it is the
  // loading of the module that fails.
  std::vector<std::uint8_t> stored{12, 0, 0, 0};
  for (char c : std::string("not a module")) stored.push_back(static_cast<std::uint8_t>(c));
  Session s = RunReader({TitleOpening(), Key(vk::Down), Key(vk::M), Key(vk::Enter), Key(vk::Down), Key(vk::Escape),
                         Key(vk::Escape)},
                        RunSetup{stored, {}});
  EXPECT_TRUE(s.TraceHas("box Module loading error | "));
  // The library itself started properly, so the failure may show up as a loading error alone.
  EXPECT_FALSE(s.TraceHas("box MIDAS error"));
  // The opening waits for the song, so without one its timer is not enabled, and the TitleOpening
  // step ends at once.
  EXPECT_FALSE(s.start.timer1);
  EXPECT_EQ(s.steps[0].flips, 0);  // no opening without music
  EXPECT_EQ(s.steps[1].flips, 25);
  EXPECT_FALSE(s.steps[2].musicPlaying);  // M does nothing
  EXPECT_TRUE(s.StepTrace(2).empty());
  // From here on the counts equal those of a run with music: 75 + 1 for the entrance, 15 + 1 for
  // the page, 1 for the return to the menu.
  EXPECT_EQ(s.steps[3].flips, 76);
  EXPECT_EQ(s.steps[4].flips, 16);
  EXPECT_EQ(s.steps[5].flips, 1);
  // The ending takes its 57 fade frames even though no song is there to be faded.
  EXPECT_EQ(s.steps[6].flips, 57 + 138);
}

// The carried module taken away before the display initialises again: the store gives no
// name, the load fails with "Module loading error", and the reader goes on without music.
TEST(ReaderMusic, ACarriedModuleThatVanishedGivesTheModuleLoadingError) {
  // Initialising the display a second time makes the form load its module again, by which time the
  // file is gone.
  Session s = RunReader({[](GplForm&, platform::Application& app) {
                           // RunReader has pointed TMPDIR at a directory made for this run, so the
                           // search cannot touch files of other programs.
                           for (const auto& e : std::filesystem::directory_iterator(std::getenv("TMPDIR")))
                             if (e.path().filename().string().starts_with("~fs")) std::filesystem::remove(e.path());
                           app.GetDisplay().Finalize();
                           app.GetDisplay().Initialize();
                         },
                         Key(vk::Down)});
  EXPECT_TRUE(s.TraceHas("music MIDASloadModule  = 0")) << "an empty name";
  EXPECT_TRUE(s.TraceHas("box Module loading error | Unable to open file"));
  EXPECT_FALSE(s.TraceHas("carry delete")) << "the store deletes nothing that is not there";
  // This reads the variable itself after the run, so the failed load must have left no handle
  // behind.
  EXPECT_EQ(reader::PlayHandle, 0u);
  // The menu still opens with the marker's 25 frames, so the failed load has not blocked the keys.
  EXPECT_EQ(s.steps[1].flips, 25);
}

}  // namespace
