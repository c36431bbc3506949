// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Where the pointer goes on the menu form, what each move lights, clicks with capture, and
// dragging the window by bare skin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/hot_areas.h"
#include "launcher/menu_pointer.h"

namespace {

using launcher::Component;
using launcher::Lights;
using Kind = platform::PointerEvent::Kind;

constexpr Lights kDark{};
// The flags stand for Image1 to Image4 in that order, as the table test below confirms by index.
constexpr Lights kImage1{true, false, false, false};
constexpr Lights kImage4{false, false, false, true};

struct DeliveryCase {
  const char* what;
  int x, y;
  Lights lights;
  // No value means that the point lies outside the form. Bare skin inside the form is CoolForm1
  // instead.
  std::optional<Component> expected;
};

TEST(LauncherDelivery, TopmostVisibleComponentUnderThePointer) {
  // Where neighbours overlap, the rows probe both sides of the border, so a change in the stacking
  // order or in an edge by one pixel shows up. A shown picture lies beneath the hot areas, so
  // Image4 can be hit only where CoolButton6 does not cover it, as at columns 290 and 291.
  const DeliveryCase cases[] = {
      {"CoolButton3 inside", 30, 120, kDark, Component::CoolButton3},
      {"CoolButton7 takes columns 67..69 of CoolButton3", 67, 120, kDark, Component::CoolButton7},
      {"CoolButton7 takes column 69", 69, 120, kDark, Component::CoolButton7},
      {"CoolButton3's last column left to it", 66, 120, kDark, Component::CoolButton3},
      {"CoolButton3 takes row 150 of CoolButton2", 30, 150, kDark, Component::CoolButton3},
      {"CoolButton2 below it", 30, 151, kDark, Component::CoolButton2},
      {"CoolButton6 takes row 103 of CoolButton1", 250, 103, kDark, Component::CoolButton6},
      {"CoolButton6 takes row 104 of CoolButton1", 250, 104, kDark, Component::CoolButton6},
      {"CoolButton1 above it", 250, 102, kDark, Component::CoolButton1},
      {"bare column 141 between CoolButton4 and CoolButton9", 141, 120, kDark, Component::CoolForm1},
      {"bare column 226 between CoolButton10 and CoolButton6", 226, 120, kDark, Component::CoolForm1},
      {"CoolButton4's last column", 140, 120, kDark, Component::CoolButton4},
      {"CoolButton9's first column", 142, 120, kDark, Component::CoolButton9},
      {"hidden Image4 receives nothing", 290, 120, kDark, Component::CoolForm1},
      {"shown Image4 past its hot area, column 290", 290, 120, kImage4, Component::Image4},
      {"shown Image4 past its hot area, column 291, row 146", 291, 146, kImage4, Component::Image4},
      {"Image4 ends at column 291", 292, 120, kImage4, Component::CoolForm1},
      {"Image4 starts at row 107", 290, 106, kImage4, Component::CoolForm1},
      {"a shown picture lies under its hot area", 10, 120, kImage1, Component::CoolButton3},
      {"another picture's light changes nothing at 290", 290, 120, kImage1, Component::CoolForm1},
      {"the skin everywhere else", 150, 30, kDark, Component::CoolForm1},
      {"left of CoolButton1", 4, 80, kDark, Component::CoolForm1},
      {"outside the form", 301, 100, kDark, std::nullopt},
  };
  // The comparison is between optionals, so a component returned outside the form fails just as a
  // missing one inside it does.
  for (const DeliveryCase& c : cases)
    EXPECT_EQ(launcher::ComponentAt(c.x, c.y, c.lights), c.expected) << c.what;
}

TEST(LauncherDelivery, CoolButton8IsNeverReached) {
  // Lights can change what lies under a point, so the whole form is searched under all 16
  // combinations of the four pictures.
  for (int bits = 0; bits < 16; ++bits) {
    // Bit 0 stands for Image1 and bit 3 for Image4; bits = 5 shows Image1 and Image3.
    Lights lights{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
    for (int y = 0; y < launcher::kFormHeight; ++y)
      for (int x = 0; x < launcher::kFormWidth; ++x)
        ASSERT_NE(launcher::ComponentAt(x, y, lights), Component::CoolButton8) << x << "," << y;
  }
}

// The mouse-move table: for Image1..Image4, S shown, H hidden, U unchanged.
TEST(LauncherLights, MouseMoveTable) {
  // Buttons with a picture show it and hide the other three, and the remaining buttons hide all
  // four. An image row touches its own light alone, and the form's row changes nothing, so a
  // picture stays lit while the pointer crosses bare skin.
  const std::pair<Component, std::string> table[] = {
      {Component::CoolButton3, "SHHH"},  {Component::CoolButton4, "HSHH"},  {Component::CoolButton5, "HHSH"},
      {Component::CoolButton6, "HHHS"},  {Component::CoolButton1, "HHHH"},  {Component::CoolButton2, "HHHH"},
      {Component::CoolButton7, "HHHH"},  {Component::CoolButton8, "HHHH"},  {Component::CoolButton9, "HHHH"},
      {Component::CoolButton10, "HHHH"}, {Component::Image1, "SUUU"},       {Component::Image2, "USUU"},
      {Component::Image3, "UUSU"},       {Component::Image4, "UUUS"},       {Component::CoolForm1, "UUUU"},
  };
  for (const auto& [component, row] : table) {
    for (int bits = 0; bits < 16; ++bits) {
      const Lights before{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
      // MouseMove changes the lights in place, so the starting state is kept aside for the U
      // entries.
      Lights after = before;
      launcher::MouseMove(component, after);
      for (int i = 0; i < 4; ++i) {
        // With bits = 8 only Image4 is lit. For Image1's row SUUU the expected result is Image1
        // and Image4 lit: the S sets the first and the U keeps the fourth.
        const bool expected = row[i] == 'S' || (row[i] == 'U' && before[i]);
        EXPECT_EQ(after[i], expected) << "component " << static_cast<int>(component) << " from " << bits << " image "
                                      << i + 1;
      }
    }
  }
}

// A sequence of pointer events against a window standing at (400, 300).
struct Step {
  Kind kind;
  // Moves carry button 0. The coordinates are relative to the window's corner at the time of the
  // step, so after a drag the same x and y mean another point on the screen.
  int button, x, y;
};

// What came out of one played sequence, in order of arrival. Clicks and window positions are kept
// apart from the moves, so their order against each other is not recorded.
struct Seen {
  std::vector<Component> moves, clicks;
  std::vector<launcher::WindowPosition> windows;
};

// Feeds the steps through one fresh MenuPointer and applies its answers to the local lights and
// window, as the following steps depend on both. Lights is taken by value, so one sequence leaves
// nothing behind for the next.
Seen Play(const std::vector<Step>& steps, Lights lights = kDark) {
  launcher::MenuPointer pointer;
  launcher::WindowPosition window{400, 300};
  Seen seen;
  for (const Step& s : steps) {
    // The screen position is derived from the window as it stands now. At (400, 300) a step to
    // (151, 115) is the screen point (551, 415).
    platform::PointerEvent e{s.kind, s.button, s.x, s.y, window.left + s.x, window.top + s.y};
    auto out = pointer.Handle(e, lights, window);
    if (out.mouseMove) {
      seen.moves.push_back(*out.mouseMove);
      // The lights change after the event has been handled, so a picture lit by this move can
      // receive the next event but not this one.
      launcher::MouseMove(*out.mouseMove, lights);
    }
    if (out.click) seen.clicks.push_back(*out.click);
    if (out.moveWindow) {
      // Without this the later steps would be placed against the old corner, and a drag of more
      // than one move would come out wrong.
      window = *out.moveWindow;
      seen.windows.push_back(window);
    }
  }
  return seen;
}

TEST(LauncherClicks, PressAndReleaseInsideTheSameRectangle) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<Component> clicks;
  };
  // The click depends on the pressed item's whole rectangle and not on which component is topmost
  // at the release. In the gap row the release at (68, 120) lies where CoolButton7 is topmost, yet
  // CoolButton3 still gets its click because column 68 is inside its rectangle too.
  const Case cases[] = {
      {"press and release on an item", {{Kind::Press, 1, 30, 120}, {Kind::Release, 1, 31, 121}}, {Component::CoolButton3}},
      {"press on one item, release on another",
       {{Kind::Press, 1, 30, 120}, {Kind::Move, 0, 100, 120}, {Kind::Release, 1, 100, 120}}, {}},
      {"leave and come back before the release",
       {{Kind::Press, 1, 30, 120}, {Kind::Move, 0, 100, 120}, {Kind::Move, 0, 30, 120}, {Kind::Release, 1, 30, 120}},
       {Component::CoolButton3}},
      {"the release over a gap still inside the item's rectangle",
       {{Kind::Press, 1, 30, 120}, {Kind::Release, 1, 68, 120}}, {Component::CoolButton3}},
      {"the right button clicks nothing", {{Kind::Press, 3, 30, 120}, {Kind::Release, 3, 30, 120}}, {}},
      {"a double click is two clicks",
       {{Kind::Press, 1, 100, 120}, {Kind::Release, 1, 100, 120}, {Kind::Press, 1, 100, 120}, {Kind::Release, 1, 100, 120}},
       {Component::CoolButton4, Component::CoolButton4}},
      {"a strip has no click of its own", {{Kind::Press, 1, 150, 90}, {Kind::Release, 1, 150, 90}}, {Component::CoolButton1}},
      {"a release without a press", {{Kind::Release, 1, 30, 120}}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Play(c.steps).clicks, c.clicks) << c.what;
}

TEST(LauncherClicks, TheCapturingItemReceivesEveryMoveUntilTheRelease) {
  // Six events give four entries in moves, because the press and the release report none. The two
  // moves made with the button down go to CoolButton3, wherever the pointer is.
  Seen seen = Play({{Kind::Move, 0, 30, 120},
                    {Kind::Press, 1, 30, 120},
                    {Kind::Move, 0, 100, 120},   // over CoolButton4, still CoolButton3's
                    {Kind::Move, 0, 150, 30},    // over bare skin
                    {Kind::Release, 1, 150, 30},
                    {Kind::Move, 0, 100, 120}});  // free again
  EXPECT_EQ(seen.moves, (std::vector<Component>{Component::CoolButton3, Component::CoolButton3,
                                                Component::CoolButton3, Component::CoolButton4}));
  // The release comes at (150, 30), outside CoolButton3's rectangle, so the capture ends without a
  // click.
  EXPECT_TRUE(seen.clicks.empty());
}

TEST(LauncherClicks, Image4ReachesPastItsHotArea) {
  // The first move is needed: CoolButton6 lights Image4, and a hidden Image4 would leave (290,
  // 120) to the form. The press at column 291 and row 146 uses the picture's last column.
  Seen seen = Play({{Kind::Move, 0, 250, 120}, {Kind::Move, 0, 290, 120}, {Kind::Press, 1, 291, 146},
                    {Kind::Release, 1, 291, 146}});
  EXPECT_EQ(seen.moves, (std::vector<Component>{Component::CoolButton6, Component::Image4}));
  EXPECT_EQ(seen.clicks, (std::vector<Component>{Component::Image4}));
}

TEST(LauncherDrag, BareSkinMovesTheWindowByThePointersDistance) {
  // Buttons 1, 2 and 3 must drag alike, although button 3 clicks nothing on an item.
  for (int button : {1, 2, 3}) {
    // The press at (141, 120) is the screen point (541, 420). The first move reaches (551, 415),
    // which puts the window at (410, 295). The second is at (131, 120) in the moved window, or
    // (541, 415) on the screen, and brings it back to (400, 295).
    Seen seen = Play({{Kind::Press, button, 141, 120},
                      {Kind::Move, 0, 151, 115},     // 10 right, 5 up, against the window at press
                      {Kind::Move, 0, 131, 120},     // the window has moved: coordinates follow it
                      {Kind::Release, button, 131, 120},
                      {Kind::Move, 0, 100, 100}});
    // Two positions and no third: the release and the move after it must leave the window where it
    // is.
    EXPECT_EQ(seen.windows, (std::vector<launcher::WindowPosition>{{410, 295}, {400, 295}})) << "button " << button;
    // Moves while dragging light nothing; the first move after the release does.
    EXPECT_EQ(seen.moves, std::vector<Component>{Component::CoolButton1}) << "button " << button;
    EXPECT_TRUE(seen.clicks.empty());
  }
}

TEST(LauncherDrag, AHotAreaNeverDrags) {
  // The points lie on CoolButton3, CoolButton1 and CoolButton7.
  for (auto [x, y] : {std::pair{30, 120}, {150, 90}, {68, 120}}) {
    // Button 3 is used because it gives no click on an item. The press must still not fall through
    // to the form and start a drag.
    Seen seen = Play({{Kind::Press, 3, x, y}, {Kind::Move, 0, x + 20, y + 20}, {Kind::Release, 3, x + 20, y + 20}});
    EXPECT_TRUE(seen.windows.empty()) << x << "," << y;
  }
}

}  // namespace
