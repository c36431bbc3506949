// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The menu form's components in the order of its description, which is also their stacking
// order (first at the bottom), where the pointer goes, and what each mouse move lights.
#pragma once

#include <array>
#include <optional>

namespace launcher {

enum class Component {
  CoolForm1,
  Image1, Image2, Image3, Image4,
  CoolButton1, CoolButton2, CoolButton3, CoolButton4, CoolButton5,
  CoolButton6, CoolButton7, CoolButton8, CoolButton9, CoolButton10,
};

struct Area {
  int left, top, width, height;
  bool Contains(int x, int y) const { return x >= left && x < left + width && y >= top && y < top + height; }
};

struct Placed {
  Component component;
  Area area;
};

constexpr int kFormWidth = 301;
constexpr int kFormHeight = 238;

// Bottom to top.
constexpr std::array<Placed, 15> kComponents = {{
    {Component::CoolForm1, {0, 0, kFormWidth, kFormHeight}},
    {Component::Image1, {6, 110, 62, 39}},
    {Component::Image2, {80, 109, 60, 38}},
    {Component::Image3, {153, 108, 63, 40}},
    {Component::Image4, {227, 107, 65, 40}},
    {Component::CoolButton1, {5, 76, 292, 29}},
    {Component::CoolButton2, {5, 150, 290, 26}},
    {Component::CoolButton3, {5, 108, 65, 43}},
    {Component::CoolButton4, {77, 108, 64, 41}},
    {Component::CoolButton5, {151, 108, 66, 44}},
    {Component::CoolButton6, {227, 103, 63, 44}},
    {Component::CoolButton7, {67, 100, 10, 56}},
    {Component::CoolButton8, {351, 116, 17, 63}},
    {Component::CoolButton9, {142, 97, 12, 60}},
    {Component::CoolButton10, {214, 94, 12, 62}},
}};

const Area& AreaOf(Component c);

// Which highlight pictures are shown, Image1 to Image4.
using Lights = std::array<bool, 4>;

// The index 0..3 of a highlight picture.
std::optional<int> ImageIndex(Component c);

// The topmost visible component whose rectangle holds (x, y); hidden highlight pictures
// receive nothing. Outside the form: none.
std::optional<Component> ComponentAt(int x, int y, const Lights& lights);

// The component's OnMouseMove handler, applied to the lights: an item lights its own
// picture alone, a strip or gap puts every light out, a shown picture keeps itself shown,
// the skin has no handler.
void MouseMove(Component c, Lights& lights);

// What the component's OnClick handler does; the strips, the gaps and the skin have none.
enum class ClickAction { None, StartScroller, StartReader, BeepAndShowAbout, ShowAbout, Quit };
ClickAction OnClick(Component c);

}  // namespace launcher
