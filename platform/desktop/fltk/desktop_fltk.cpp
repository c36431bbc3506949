// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The desktop windows on FLTK, with the outline through X11's SHAPE extension (FLTK's own
// shaped windows do not cut the window on every X server).
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/extensions/shape.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/clean_end.h"
#include "platform/desktop.h"
#include "platform/desktop/fltk/window_manager.h"
#include "platform/trace.h"
#include "platform/x11/lost_display.h"

namespace platform {

namespace {

// The desktop's own close key reaches a window's callback as Escape; these windows have no
// key handling, so only a real close request counts.
bool IsCloseRequest() { return !(Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape); }

std::vector<unsigned char> Packed(const RgbImage& image) {
  std::vector<unsigned char> bytes;
  bytes.reserve(image.pixels.size() * 3);
  for (const Rgb& p : image.pixels) bytes.insert(bytes.end(), {p.r, p.g, p.b});
  return bytes;
}

// A window's icons, kept for as long as the window may be made again.
class Icons {
 public:
  void Give(Fl_Window& window, std::span<const RgbImage> icons) {
    bytes_.clear();
    images_.clear();
    std::vector<const Fl_RGB_Image*> given;
    for (const RgbImage& icon : icons) {
      std::vector<unsigned char>& rgba = bytes_.emplace_back();
      for (const Rgb& p : icon.pixels)
        rgba.insert(rgba.end(), {p.r, p.g, p.b, static_cast<unsigned char>(p.r | p.g | p.b ? 255 : 0)});
      given.push_back(images_.emplace_back(std::make_unique<Fl_RGB_Image>(rgba.data(), icon.width, icon.height, 4)).get());
    }
    window.icons(given.data(), static_cast<int>(given.size()));
  }

 private:
  std::vector<std::vector<unsigned char>> bytes_;
  std::vector<std::unique_ptr<Fl_RGB_Image>> images_;
};

class SkinFlWindow final : public Fl_Double_Window {
 public:
  SkinFlWindow(int w, int h, SkinWindow& owner) : Fl_Double_Window(w, h), owner_(owner) {}

  std::vector<unsigned char> rgb;

  void draw() override {
    if (rgb.size() == static_cast<std::size_t>(w()) * h() * 3) fl_draw_image(rgb.data(), 0, 0, w(), h(), 3);
  }

  int handle(int event) override {
    PointerEvent p;
    switch (event) {
      case FL_PUSH: p.kind = PointerEvent::Kind::Press; p.button = Fl::event_button(); break;
      case FL_RELEASE: p.kind = PointerEvent::Kind::Release; p.button = Fl::event_button(); break;
      case FL_ENTER: case FL_MOVE: case FL_DRAG: p.kind = PointerEvent::Kind::Move; break;
      case FL_LEAVE: return 1;
      default: return Fl_Double_Window::handle(event);
    }
    p.x = Fl::event_x(), p.y = Fl::event_y();
    p.rootX = Fl::event_x_root(), p.rootY = Fl::event_y_root();
    if (owner_.OnPointer) owner_.OnPointer(p);
    return 1;
  }

 private:
  SkinWindow& owner_;
};

void ApplyOutline(Fl_Window& window, const std::vector<XRectangle>& rects) {
  if (!window.shown() || rects.empty()) return;
  XShapeCombineRectangles(fl_display, fl_xid(&window), ShapeBounding, 0, 0, const_cast<XRectangle*>(rects.data()),
                          static_cast<int>(rects.size()), ShapeSet, Unsorted);
}

// The desktop's stand-in for a face of the old desktop: "Terminal" is Terminus here, which
// has every glyph of code page 437.
std::string FaceFor(std::string_view faceName) {
  return faceName == "Terminal" ? "Terminus (TTF)" : std::string(faceName);
}

}  // namespace

ScreenSize OpenDisplay() {
  if (fl_display == nullptr) {
    WatchDisplayConnections();
    ::Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) throw std::runtime_error(NoDisplayText("set DISPLAY"));
    fl_open_display(d);
    WatchDisplayConnections();  // again: FLTK's own watch would end the process from inside
  }
  int x, y, w, h;
  Fl::screen_xywh(x, y, w, h, 0);
  return {w, h};
}

void NameWindows(std::string_view programName) {
  static std::string name;  // FLTK keeps the pointer
  name = programName;
  Fl_Window::default_xclass(name.c_str());
}

struct SkinWindow::Impl {
  explicit Impl(int w, int h, SkinWindow& owner) : window(w, h, owner) {}
  SkinFlWindow window;
  std::vector<XRectangle> outline;
  Icons icons;
  std::string title;
};

SkinWindow::SkinWindow(int width, int height, std::string_view title)
    : impl_(std::make_unique<Impl>(width, height, *this)) {
  impl_->title = title;
  impl_->window.label(impl_->title.c_str());
  impl_->window.border(0);
  impl_->window.color(FL_BLACK);
  impl_->window.end();
  impl_->window.callback([](Fl_Widget*, void* self) {
    auto* w = static_cast<SkinWindow*>(self);
    if (IsCloseRequest() && w->OnCloseRequest) w->OnCloseRequest();
  }, this);
}

SkinWindow::~SkinWindow() = default;

void SkinWindow::SetOutline(std::span<const OutlineRect> rects) {
  impl_->outline.clear();
  for (const OutlineRect& r : rects)
    impl_->outline.push_back({static_cast<short>(r.left), static_cast<short>(r.top),
                              static_cast<unsigned short>(r.right - r.left), static_cast<unsigned short>(r.bottom - r.top)});
  ApplyOutline(impl_->window, impl_->outline);
}

void SkinWindow::SetIcons(std::span<const RgbImage> icons) { impl_->icons.Give(impl_->window, icons); }

void SkinWindow::SetPicture(const RgbImage& picture) {
  impl_->window.rgb = Packed(picture);
  impl_->window.redraw();
}

void SkinWindow::Show(int left, int top) {
  impl_->window.position(left, top);
  wm::ShowWithHints(impl_->window, [this](::Window xid) {
    wm::KeepInTaskBar(xid);
    ApplyOutline(impl_->window, impl_->outline);
  });
}

void SkinWindow::MoveTo(int left, int top) { impl_->window.position(left, top); }
int SkinWindow::Left() const { return impl_->window.x(); }
int SkinWindow::Top() const { return impl_->window.y(); }

struct TextWindow::Impl {
  Impl(int w, int h) : window(w, h), view(0, 0, w, h) {}
  Fl_Text_Buffer buffer;  // outlives the view that shows it
  Fl_Double_Window window;
  Fl_Text_Display view;
  std::string caption;
  Icons icons;
  std::optional<wm::FrameExtents> frame;  // asked once, before the first show
  bool shownOnce = false;
};

TextWindow::TextWindow(std::string_view caption, int clientWidth, int clientHeight, std::string_view utf8Text,
                       std::string_view faceName, int pixelSize)
    : impl_(std::make_unique<Impl>(clientWidth, clientHeight)) {
  impl_->caption = caption;
  impl_->window.label(impl_->caption.c_str());
  impl_->buffer.text(std::string(utf8Text).c_str());
  static std::string face;  // FLTK keeps the name's pointer
  face = FaceFor(faceName);
  Fl::set_font(FL_FREE_FONT, face.c_str());
  Fl_Text_Display& v = impl_->view;
  v.buffer(&impl_->buffer);
  v.textfont(FL_FREE_FONT);
  v.textsize(pixelSize);
  v.textcolor(FL_BLACK);
  v.color(FL_WHITE);
  v.box(FL_FLAT_BOX);
  // Right only: lines longer than the view run past its edge, with no scroll bar below.
  v.scrollbar_align(FL_ALIGN_RIGHT);
  v.resize(0, 0, clientWidth, clientHeight);  // laid out again with the face and bars chosen
  impl_->window.resizable(&v);
  impl_->window.size_range(100, 100);
  impl_->window.end();
  impl_->window.callback([](Fl_Widget* w, void*) {
    if (IsCloseRequest()) w->hide();
  });
}

TextWindow::~TextWindow() = default;

void TextWindow::SetIcons(std::span<const RgbImage> icons) { impl_->icons.Give(impl_->window, icons); }

WindowSize TextWindow::OuterSize() {
  if (!impl_->frame) impl_->frame = wm::AskFrameExtents();
  const wm::FrameExtents& f = *impl_->frame;
  return {impl_->window.w() + f.left + f.right, impl_->window.h() + f.top + f.bottom};
}

void TextWindow::Show(int left, int top) {
  Fl_Double_Window& w = impl_->window;
  if (w.shown()) {
    w.show();  // visible already, or minimised: brought to the front
    return;
  }
  // Closing the window destroyed it; made again, it keeps the place the user gave it.
  const bool first = !impl_->shownOnce;
  impl_->shownOnce = true;
  OuterSize();
  const int x = left + impl_->frame->left, y = top + impl_->frame->top;
  if (first) w.position(x, y);
  wm::ShowWithHints(w, [&](::Window xid) {
    wm::WithoutMaximise(xid);
    // FLTK pulls a window that does not fit wholly onto the screen; the frame's corner goes
    // where it was asked all the same.
    if (first) XMoveWindow(fl_display, xid, x, y);
  });
}

bool TextWindow::Visible() const { return impl_->window.visible() != 0; }

void Bell() {
  Trace("beep");
  fl_beep(FL_BEEP_DEFAULT);
}

void RunDesktopLoop(const std::function<bool()>& done) {
  // A signal interrupts the wait; the period bounds the delay should it come just before it.
  while (!done() && !clean_end::Requested()) Fl::wait(0.25);
}

namespace {
// The box's own loop waits without end: a signal's end closes it as it ends the menu's loop.
void CloseBoxOnEnd(void*) {
  if (!clean_end::Requested()) Fl::repeat_timeout(0.25, CloseBoxOnEnd);
  else if (Fl_Window* box = Fl::modal()) box->hide();
}
}  // namespace

void DesktopMessageBox(std::string_view text, std::string_view caption) {
  Trace("box " + TraceEscaped(caption) + " | " + TraceEscaped(text));
  if (fl_display == nullptr || clean_end::Requested()) return;
  fl_message_title(std::string(caption).c_str());
  Fl::add_timeout(0.25, CloseBoxOnEnd);
  fl_alert("%s", std::string(text).c_str());
  Fl::remove_timeout(CloseBoxOnEnd);
}

}  // namespace platform
