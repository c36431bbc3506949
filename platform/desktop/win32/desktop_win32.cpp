// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The desktop windows on Win32 itself: the outline as the window's region, the picture as a
// device-independent bitmap, the text view as a read-only edit control.
#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <csignal>
#include <stdexcept>
#include <vector>

#include "platform/clean_end.h"
#include "platform/desktop.h"
#include "platform/desktop/win32/win32_data.h"
#include "platform/system/win32/utf16.h"
#include "platform/trace.h"

namespace platform {

namespace {

constexpr wchar_t kSkinClass[] = L"DorqSkinWindow";
constexpr wchar_t kTextClass[] = L"DorqTextWindow";

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

[[noreturn]] void Failed(const char* what) {
  const DWORD error = GetLastError();
  throw std::runtime_error(std::string(what) + " (Windows error " + std::to_string(error) + ")");
}

// Each window keeps its owner in its user data, set as the window is created.
template <class Owner>
LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (owner != nullptr) {
    LRESULT result = 0;
    if (owner->Handle(hwnd, message, wParam, lParam, result)) return result;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterClassOnce(const wchar_t* name, WNDPROC proc, HBRUSH background) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (GetClassInfoExW(Instance(), name, &wc)) return;
  wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;  // no CS_DBLCLKS: the second press of a double click is a press of its own
  wc.hInstance = Instance();
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  if (RegisterClassExW(&wc) == 0) Failed("cannot register a window class");
}

HICON MakeIcon(const RgbImage& image) {
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = image.width;
  header.bV5Height = -image.height;  // top-down, as the picture's rows are
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (colour == nullptr) return nullptr;
  const std::vector<std::uint32_t> pixels = win32::IconPixels(image);
  std::copy(pixels.begin(), pixels.end(), static_cast<std::uint32_t*>(bits));
  const std::vector<std::uint8_t> noMask(static_cast<std::size_t>((image.width + 15) / 16 * 2) * image.height, 0);
  HBITMAP mask = CreateBitmap(image.width, image.height, 1, 1, noMask.data());
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = mask != nullptr ? CreateIconIndirect(&info) : nullptr;
  if (mask != nullptr) DeleteObject(mask);
  DeleteObject(colour);
  return icon;
}

// The icons of a window: the smallest for its title bar, the largest for Alt+Tab and the task
// bar. Destroyed after the window that shows them.
class WindowIcons {
 public:
  WindowIcons() = default;
  WindowIcons(const WindowIcons&) = delete;
  WindowIcons& operator=(const WindowIcons&) = delete;
  ~WindowIcons() { Free(); }

  void Give(HWND window, std::span<const RgbImage> icons) {
    if (icons.empty()) return;
    auto area = [](const RgbImage& i) { return i.width * i.height; };
    const auto [small, big] = std::minmax_element(icons.begin(), icons.end(),
                                                  [&](const RgbImage& a, const RgbImage& b) { return area(a) < area(b); });
    HICON madeSmall = MakeIcon(*small), madeBig = MakeIcon(*big);
    if (madeSmall == nullptr || madeBig == nullptr) {  // the window keeps the system's icon
      if (madeSmall != nullptr) DestroyIcon(madeSmall);
      if (madeBig != nullptr) DestroyIcon(madeBig);
      return;
    }
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(madeBig));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(madeSmall));
    Free();
    small_ = madeSmall, big_ = madeBig;
  }

 private:
  void Free() {
    if (small_ != nullptr) DestroyIcon(small_);
    if (big_ != nullptr) DestroyIcon(big_);
    small_ = big_ = nullptr;
  }
  HICON small_ = nullptr, big_ = nullptr;
};

}  // namespace

ScreenSize OpenDisplay() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

// Windows groups a program's windows by its file.
void NameWindows(std::string_view) {}

struct SkinWindow::Impl {
  Impl(SkinWindow& o, int w, int h) : owner(o), width(w), height(h) {}
  ~Impl() {
    if (hwnd != nullptr) {
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      DestroyWindow(hwnd);
    }
  }

  bool Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void Pointer(PointerEvent::Kind kind, int button, LPARAM lParam);
  void ApplyOutline() const;

  SkinWindow& owner;
  int width, height;
  HWND hwnd = nullptr;
  WindowIcons icons;  // destroyed after the window
  std::vector<std::uint8_t> region;
  std::vector<std::uint32_t> pixels;
};

void SkinWindow::Impl::Pointer(PointerEvent::Kind kind, int button, LPARAM lParam) {
  PointerEvent p;
  p.kind = kind;
  p.button = button;
  p.x = GET_X_LPARAM(lParam), p.y = GET_Y_LPARAM(lParam);  // beyond the window while captured
  POINT screen{p.x, p.y};
  ClientToScreen(hwnd, &screen);
  p.rootX = screen.x, p.rootY = screen.y;
  if (owner.OnPointer) owner.OnPointer(p);
}

bool SkinWindow::Impl::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  using Kind = PointerEvent::Kind;
  constexpr WPARAM kButtons = MK_LBUTTON | MK_MBUTTON | MK_RBUTTON;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      if (pixels.size() == static_cast<std::size_t>(width) * height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, 0, 0, width, height, 0, 0, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
      }
      EndPaint(window, &ps);
      return true;
    }
    case WM_ERASEBKGND:
      result = 1;  // the picture covers the whole window: no flash of the background
      return true;
    // A press keeps the pointer's events until every button is up again, outside too.
    case WM_LBUTTONDOWN: case WM_MBUTTONDOWN: case WM_RBUTTONDOWN:
      SetCapture(window);
      Pointer(Kind::Press, message == WM_LBUTTONDOWN ? 1 : message == WM_MBUTTONDOWN ? 2 : 3, lParam);
      return true;
    case WM_LBUTTONUP: case WM_MBUTTONUP: case WM_RBUTTONUP:
      Pointer(Kind::Release, message == WM_LBUTTONUP ? 1 : message == WM_MBUTTONUP ? 2 : 3, lParam);
      if ((wParam & kButtons) == 0) ReleaseCapture();
      return true;
    case WM_MOUSEMOVE:
      Pointer(Kind::Move, 0, lParam);
      return true;
    case WM_CLOSE:
      if (owner.OnCloseRequest) owner.OnCloseRequest();
      return true;
    case WM_ENDSESSION:
      // The session ends with this message: the program does not live to destroy its forms.
      if (wParam != 0) {
        clean_end::Request(SIGTERM);
        clean_end::DeleteTrackedFiles();
      }
      return true;
    default:
      return false;
  }
}

void SkinWindow::Impl::ApplyOutline() const {
  if (hwnd == nullptr) return;
  if (region.empty()) {
    SetWindowRgn(hwnd, nullptr, TRUE);
    return;
  }
  HRGN rgn = ExtCreateRegion(nullptr, static_cast<DWORD>(region.size()), reinterpret_cast<const RGNDATA*>(region.data()));
  if (rgn == nullptr) Failed("cannot make the window's outline");
  if (SetWindowRgn(hwnd, rgn, TRUE) == 0) DeleteObject(rgn);  // the window owns it once set
}

SkinWindow::SkinWindow(int width, int height, std::string_view title)
    : impl_(std::make_unique<Impl>(*this, width, height)) {
  RegisterClassOnce(kSkinClass, WindowProc<Impl>, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // No frame and no title bar; the system menu and minimising stay reachable from the task bar.
  impl_->hwnd = CreateWindowExW(WS_EX_APPWINDOW, kSkinClass, win32::Utf16(title).c_str(),
                                WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, width, height, nullptr, nullptr,
                                Instance(), impl_.get());
  if (impl_->hwnd == nullptr) Failed("cannot create the window");
}

SkinWindow::~SkinWindow() = default;

void SkinWindow::SetOutline(std::span<const OutlineRect> rects) {
  impl_->region = win32::RegionData(rects);
  impl_->ApplyOutline();
}

void SkinWindow::SetIcons(std::span<const RgbImage> icons) { impl_->icons.Give(impl_->hwnd, icons); }

void SkinWindow::SetPicture(const RgbImage& picture) {
  impl_->pixels = win32::BitmapPixels(picture);
  InvalidateRect(impl_->hwnd, nullptr, FALSE);
}

void SkinWindow::Show(int left, int top) {
  SetWindowPos(impl_->hwnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(impl_->hwnd, SW_SHOWNORMAL);
  UpdateWindow(impl_->hwnd);
}

void SkinWindow::MoveTo(int left, int top) {
  SetWindowPos(impl_->hwnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int SkinWindow::Left() const {
  RECT r;
  GetWindowRect(impl_->hwnd, &r);
  return r.left;
}

int SkinWindow::Top() const {
  RECT r;
  GetWindowRect(impl_->hwnd, &r);
  return r.top;
}

struct TextWindow::Impl {
  ~Impl() {
    if (frame != nullptr) {
      SetWindowLongPtrW(frame, GWLP_USERDATA, 0);
      DestroyWindow(frame);
    }
    if (font != nullptr) DeleteObject(font);  // after the view that used it
  }

  bool Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  WindowIcons icons;  // destroyed after the window
  HWND frame = nullptr;
  HWND view = nullptr;
  HFONT font = nullptr;
  bool shownOnce = false;
};

bool TextWindow::Impl::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_SIZE:
      if (view != nullptr) MoveWindow(view, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);  // made after the frame
      return true;
    case WM_SETFOCUS:
      SetFocus(view);
      return true;
    case WM_CTLCOLORSTATIC: {
      // A read-only edit control would take the dialog colour; the text view keeps the window's.
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      return true;
    }
    case WM_CLOSE:
      ShowWindow(window, SW_HIDE);
      return true;
    default:
      return false;
  }
}

TextWindow::TextWindow(std::string_view caption, int clientWidth, int clientHeight, std::string_view utf8Text,
                       std::string_view faceName, int pixelSize)
    : impl_(std::make_unique<Impl>()) {
  RegisterClassOnce(kTextClass, WindowProc<Impl>, GetSysColorBrush(COLOR_WINDOW));
  const DWORD style = WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX;
  RECT outer{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&outer, style, FALSE, 0);
  impl_->frame = CreateWindowExW(0, kTextClass, win32::Utf16(caption).c_str(), style, 0, 0, outer.right - outer.left,
                                 outer.bottom - outer.top, nullptr, nullptr, Instance(), impl_.get());
  if (impl_->frame == nullptr) Failed("cannot create the window");
  // Lines run past the right edge: no wrapping and no scroll bar below.
  impl_->view = CreateWindowExW(0, L"EDIT", L"",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL |
                                    ES_AUTOHSCROLL,
                                0, 0, clientWidth, clientHeight, impl_->frame, nullptr, Instance(), nullptr);
  if (impl_->view == nullptr) Failed("cannot create the text view");
  // The OEM character set: a face such as "Terminal" draws the block, shade and line
  // characters of code page 437 from the Unicode text.
  impl_->font = CreateFontW(-pixelSize, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, OEM_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN,
                            win32::Utf16(faceName).c_str());
  if (impl_->font != nullptr) SendMessageW(impl_->view, WM_SETFONT, reinterpret_cast<WPARAM>(impl_->font), FALSE);
  SetWindowTextW(impl_->view, win32::Utf16(win32::WithCrLf(utf8Text)).c_str());
}

TextWindow::~TextWindow() = default;

void TextWindow::SetIcons(std::span<const RgbImage> icons) { impl_->icons.Give(impl_->frame, icons); }

WindowSize TextWindow::OuterSize() {
  RECT r;
  GetWindowRect(impl_->frame, &r);
  return {r.right - r.left, r.bottom - r.top};
}

void TextWindow::Show(int left, int top) {
  HWND frame = impl_->frame;
  if (!impl_->shownOnce) SetWindowPos(frame, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  impl_->shownOnce = true;
  ShowWindow(frame, IsIconic(frame) ? SW_RESTORE : SW_SHOW);
  BringWindowToTop(frame);
  SetForegroundWindow(frame);
}

bool TextWindow::Visible() const { return IsWindowVisible(impl_->frame) != 0; }

void Bell() {
  Trace("beep");
  MessageBeep(0);
}

void RunDesktopLoop(const std::function<bool()>& done) {
  MSG msg;
  while (!done() && !clean_end::Requested()) {
    // A console's Ctrl+C is handled on a thread of its own and posts nothing here: the wait's
    // period bounds how late the loop sees it.
    MsgWaitForMultipleObjectsEx(0, nullptr, 250, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    while (!done() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

void DesktopMessageBox(std::string_view text, std::string_view caption) {
  Trace("box " + TraceEscaped(caption) + " | " + TraceEscaped(text));
  MessageBoxW(nullptr, win32::Utf16(text).c_str(), win32::Utf16(caption).c_str(),
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace platform
