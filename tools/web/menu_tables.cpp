// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Writes what the menu's web page shows and decides, from the launcher's own code: the menu
// picture in every light state the pointer can reach, composed as the desktop window shows it,
// the window's outline, which component takes the pointer at every pixel of each state, what
// each component's mouse move and click do, and the About page in Unicode.
//
//   menu_tables SKIN LIGHT1 LIGHT2 LIGHT3 LIGHT4 MASK2 ABOUT SITE_DIR [EXPECT_DIR]
//
// SITE_DIR gets menu.json, menu.png (no light) and light-N.png (what state N adds, cropped
// to where it differs). EXPECT_DIR, when given, gets state-N.png: the whole composed picture
// of state N, as the desktop window draws it, for the page's tests to hold the page to.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "launcher/cp437.h"
#include "launcher/hot_areas.h"
#include "launcher/menu_picture.h"
#include "launcher/outline.h"

namespace {

using launcher::Component;
using launcher::Lights;

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WritePng(const std::string& path, const platform::RgbImage& image) {
  png_image out{};
  out.version = PNG_IMAGE_VERSION;
  out.width = static_cast<png_uint_32>(image.width);
  out.height = static_cast<png_uint_32>(image.height);
  out.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&out, path.c_str(), 0, image.pixels.data(), 0, nullptr))
    throw std::runtime_error("cannot write " + path + ": " + out.message);
}

bool Same(platform::Rgb a, platform::Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

std::string JsonString(const std::string& utf8) {
  std::string out = "\"";
  for (unsigned char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\u%04x", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

const char* ComponentName(Component c) {
  static const char* const kNames[] = {"CoolForm1",   "Image1",      "Image2",      "Image3",      "Image4",
                                       "CoolButton1", "CoolButton2", "CoolButton3", "CoolButton4", "CoolButton5",
                                       "CoolButton6", "CoolButton7", "CoolButton8", "CoolButton9", "CoolButton10"};
  return kNames[static_cast<int>(c)];
}

const char* ActionName(launcher::ClickAction a) {
  switch (a) {
    case launcher::ClickAction::StartScroller: return "scroller";
    case launcher::ClickAction::StartReader: return "reader";
    case launcher::ClickAction::BeepAndShowAbout: return "beep-about";
    case launcher::ClickAction::ShowAbout: return "about";
    case launcher::ClickAction::Quit: return "quit";
    case launcher::ClickAction::None: break;
  }
  return "none";
}

int StackIndex(Component c) {
  for (std::size_t i = 0; i < launcher::kComponents.size(); ++i)
    if (launcher::kComponents[i].component == c) return static_cast<int>(i);
  throw std::logic_error("component outside the form");
}

// Which component takes the pointer at each pixel of the form, row by row, as its stacking
// index; -1 outside the outline, where the pointer reaches the page.
std::vector<int> Hits(const std::vector<platform::OutlineRect>& outline, const Lights& lights) {
  std::vector<int> hits;
  for (int y = 0; y < launcher::kFormHeight; ++y) {
    for (int x = 0; x < launcher::kFormWidth; ++x) {
      const bool inside = outline.empty() || std::any_of(outline.begin(), outline.end(), [x, y](const auto& r) {
                            return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                          });
      const auto c = inside ? launcher::ComponentAt(x, y, lights) : std::nullopt;
      hits.push_back(c ? StackIndex(*c) : -1);
    }
  }
  return hits;
}

// The hits as runs: [component, length, component, length ...].
std::string Runs(const std::vector<int>& hits) {
  std::ostringstream out;
  out << '[';
  for (std::size_t i = 0; i < hits.size();) {
    std::size_t j = i;
    while (j < hits.size() && hits[j] == hits[i]) ++j;
    out << (i ? "," : "") << hits[i] << ',' << j - i;
    i = j;
  }
  out << ']';
  return out.str();
}

// Every light state the pointer can bring about from all lights out, in the order they are
// first reached, with the pointer's hits in each. A component takes the pointer where it is
// the topmost visible one, and after a left press on it, everywhere until the release.
struct Reachable {
  std::vector<Lights> states;
  std::vector<std::vector<int>> hits;
};

Reachable ReachableStates(const std::vector<platform::OutlineRect>& outline) {
  Reachable r;
  std::vector<std::pair<std::size_t, int>> seen, todo;  // (state, captured component or -1)
  auto visit = [&](const Lights& lights, int captured) {
    auto it = std::find(r.states.begin(), r.states.end(), lights);
    const std::size_t s = static_cast<std::size_t>(it - r.states.begin());
    if (it == r.states.end()) {
      r.states.push_back(lights);
      r.hits.push_back(Hits(outline, lights));
    }
    if (std::find(seen.begin(), seen.end(), std::pair{s, captured}) != seen.end()) return;
    seen.emplace_back(s, captured);
    todo.emplace_back(s, captured);
  };
  auto moved = [&](std::size_t s, int component) {
    Lights next = r.states[s];
    launcher::MouseMove(launcher::kComponents[static_cast<std::size_t>(component)].component, next);
    return next;
  };
  visit(Lights{}, -1);
  while (!todo.empty()) {
    const auto [s, captured] = todo.back();
    todo.pop_back();
    if (captured >= 0) {
      visit(moved(s, captured), captured);  // a move while held
      visit(r.states[s], -1);               // the release
      continue;
    }
    std::vector<int> under = r.hits[s];
    std::sort(under.begin(), under.end());
    under.erase(std::unique(under.begin(), under.end()), under.end());
    for (int c : under) {
      if (c < 0) continue;
      visit(moved(s, c), -1);  // a move over it
      visit(r.states[s], c);   // a left press on it
    }
  }
  return r;
}

struct Box {
  int left, top, right, bottom;  // right and bottom exclusive; empty when right <= left
};

Box Differences(const platform::RgbImage& a, const platform::RgbImage& b) {
  Box box{a.width, a.height, 0, 0};
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * a.width + x;
      if (Same(a.pixels[i], b.pixels[i])) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    }
  return box;
}

platform::RgbImage Crop(const platform::RgbImage& image, const Box& box) {
  platform::RgbImage out{box.right - box.left, box.bottom - box.top, {}};
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) out.pixels.push_back(image.pixels[static_cast<std::size_t>(y) * image.width + x]);
  return out;
}

int Run(int argc, char** argv) {
  if (argc != 9 && argc != 10) {
    std::cerr << "usage: menu_tables SKIN LIGHT1 LIGHT2 LIGHT3 LIGHT4 MASK2 ABOUT SITE_DIR [EXPECT_DIR]\n";
    return 2;
  }
  const platform::RgbImage skin = platform::DecodePng(ReadFile(argv[1]));
  launcher::HighlightPictures pictures;
  for (int i = 0; i < 4; ++i) pictures[i] = platform::DecodePng(ReadFile(argv[2 + i]));
  const auto outline = launcher::ReadOutline(ReadFile(argv[6]));
  const auto aboutBytes = ReadFile(argv[7]);
  const std::string about = launcher::Cp437ToUtf8({reinterpret_cast<const char*>(aboutBytes.data()), aboutBytes.size()});
  const std::string site = argv[8];
  const std::string expect = argc == 10 ? argv[9] : "";

  const Reachable reachable = ReachableStates(outline);
  const std::vector<Lights>& states = reachable.states;
  std::vector<platform::RgbImage> composed;
  for (const Lights& lights : states) composed.push_back(launcher::ComposeMenu(skin, pictures, lights));
  WritePng(site + "/menu.png", composed[0]);

  std::ostringstream json;
  json << "{\n\"width\":" << launcher::kFormWidth << ",\"height\":" << launcher::kFormHeight << ",\n\"outline\":[";
  for (std::size_t i = 0; i < outline.size(); ++i)
    json << (i ? "," : "") << '[' << outline[i].left << ',' << outline[i].top << ',' << outline[i].right << ','
         << outline[i].bottom << ']';
  json << "],\n\"components\":[";
  for (std::size_t i = 0; i < launcher::kComponents.size(); ++i) {
    const launcher::Placed& p = launcher::kComponents[i];
    const auto image = launcher::ImageIndex(p.component);
    json << (i ? ",\n " : "\n ") << "{\"name\":\"" << ComponentName(p.component) << "\",\"area\":[" << p.area.left << ','
         << p.area.top << ',' << p.area.width << ',' << p.area.height << "],\"image\":" << (image ? *image : -1)
         << ",\"click\":\"" << ActionName(launcher::OnClick(p.component)) << "\"}";
  }
  json << "],\n\"states\":[";
  for (std::size_t s = 0; s < states.size(); ++s) {
    json << (s ? ",\n " : "\n ") << "{\"lights\":[";
    for (int i = 0; i < 4; ++i) json << (i ? "," : "") << (states[s][i] ? "true" : "false");
    json << "],\"overlay\":";
    const Box box = Differences(composed[0], composed[s]);
    if (box.right <= box.left) {
      json << "null";
    } else {
      const std::string name = "light-" + std::to_string(s) + ".png";
      WritePng(site + "/" + name, Crop(composed[s], box));
      json << "{\"src\":\"" << name << "\",\"left\":" << box.left << ",\"top\":" << box.top << '}';
    }
    // The state each component's mouse move leads to, by stacking index.
    json << ",\"moves\":[";
    for (std::size_t i = 0; i < launcher::kComponents.size(); ++i) {
      Lights next = states[s];
      launcher::MouseMove(launcher::kComponents[i].component, next);
      const auto it = std::find(states.begin(), states.end(), next);
      json << (i ? "," : "");
      if (it == states.end()) json << "null";  // a move this component never gets in this state
      else json << it - states.begin();
    }
    json << "],\"hits\":" << Runs(reachable.hits[s]) << '}';
    if (!expect.empty()) WritePng(expect + "/state-" + std::to_string(s) + ".png", composed[s]);
  }
  json << "],\n\"about\":" << JsonString(about) << "\n}\n";

  std::ofstream out(site + "/menu.json", std::ios::binary);
  out << json.str();
  out.close();
  if (!out) throw std::runtime_error("cannot write " + site + "/menu.json");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "menu_tables: " << e.what() << '\n';
    return 1;
  }
}
