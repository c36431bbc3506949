// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "launcher/hot_areas.h"

#include <algorithm>
#include <utility>

namespace launcher {

namespace {

// Answers three questions about the menu form from fixed tables: which component a point hits, how
// a move over it changes the lights, and what a click on it means. ComponentAt reads the lights
// and MouseMove writes them, so the result of one move can change which component the next event
// reaches. Nothing is stored here; the caller owns the Lights.
enum class Move { None, LightOnly, AllOut, KeepOn };

struct MouseMoveRow {
  Component component;
  Move action;
  int image;  // the picture LightOnly or KeepOn shows
};

// Each Component needs a row, because MouseMove dereferences the search result directly.
constexpr std::array<MouseMoveRow, 15> kMouseMoves = {{
    {Component::CoolForm1, Move::None, 0},
    {Component::CoolButton3, Move::LightOnly, 0},
    {Component::CoolButton4, Move::LightOnly, 1},
    {Component::CoolButton5, Move::LightOnly, 2},
    {Component::CoolButton6, Move::LightOnly, 3},
    {Component::CoolButton1, Move::AllOut, 0},
    {Component::CoolButton2, Move::AllOut, 0},
    {Component::CoolButton7, Move::AllOut, 0},
    {Component::CoolButton8, Move::AllOut, 0},
    {Component::CoolButton9, Move::AllOut, 0},
    {Component::CoolButton10, Move::AllOut, 0},
    {Component::Image1, Move::KeepOn, 0},
    {Component::Image2, Move::KeepOn, 1},
    {Component::Image3, Move::KeepOn, 2},
    {Component::Image4, Move::KeepOn, 3},
}};

constexpr std::array<std::pair<Component, ClickAction>, 8> kClicks = {{
    {Component::CoolButton3, ClickAction::StartScroller},
    {Component::CoolButton4, ClickAction::StartReader},
    {Component::CoolButton5, ClickAction::BeepAndShowAbout},
    {Component::CoolButton6, ClickAction::Quit},
    {Component::Image1, ClickAction::StartScroller},
    {Component::Image2, ClickAction::StartReader},
    {Component::Image3, ClickAction::ShowAbout},
    {Component::Image4, ClickAction::Quit},
}};

}  // namespace

// The reference points into kComponents, so it stays valid for the whole run.
const Area& AreaOf(Component c) {
  return std::find_if(kComponents.begin(), kComponents.end(), [c](const Placed& p) { return p.component == c; })->area;
}

// Relies on Image1 to Image4 being consecutive in the enum: Image3 gives index 2.
std::optional<int> ImageIndex(Component c) {
  if (c >= Component::Image1 && c <= Component::Image4)
    return static_cast<int>(c) - static_cast<int>(Component::Image1);
  return std::nullopt;
}

std::optional<Component> ComponentAt(int x, int y, const Lights& lights) {
  // Runs backwards because the table is listed bottom to top. At (290, 120), just right of
  // CoolButton6, a lit Image4 is hit; with that light off the search falls through to CoolForm1.
  for (auto it = kComponents.rbegin(); it != kComponents.rend(); ++it) {
    auto image = ImageIndex(it->component);
    if (image && !lights[*image]) continue;
    if (it->area.Contains(x, y)) return it->component;
  }
  return std::nullopt;
}

void MouseMove(Component c, Lights& lights) {
  const MouseMoveRow& row =
      *std::find_if(kMouseMoves.begin(), kMouseMoves.end(), [c](const MouseMoveRow& r) { return r.component == c; });
  switch (row.action) {
    case Move::None: break;
    // Clearing first leaves one light: from CoolButton3 to CoolButton4, picture 0 goes out and
    // picture 1 comes on.
    case Move::LightOnly: lights = {}; lights[row.image] = true; break;
    case Move::AllOut: lights = {}; break;
    case Move::KeepOn: lights[row.image] = true; break;
  }
}

ClickAction OnClick(Component c) {
  for (const auto& [component, action] : kClicks)
    if (component == c) return action;
  return ClickAction::None;
}

}  // namespace launcher
