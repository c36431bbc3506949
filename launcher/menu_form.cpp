// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "launcher/menu_form.h"

#include "launcher/embedded.h"
#include "launcher/icon.h"
#include "launcher/outline.h"
#include "platform/spawn.h"
#include "platform/system.h"

namespace launcher {

namespace {

// Builds the menu window and carries out what its pointer events call for. The constructor loads
// the pictures and hooks the window's events; after that OnPointer lets pointer_ interpret each
// event and applies the outcome as light changes, clicks and window moves. Clicks pass through
// OnClick to the button handlers. lights_ feeds both hit testing and drawing, and after
// construction only SetLights changes it.
HighlightPictures LoadHighlights() {
  return {platform::DecodePng(DORQ_BYTES(launcher_light1)), platform::DecodePng(DORQ_BYTES(launcher_light2)),
          platform::DecodePng(DORQ_BYTES(launcher_light3)), platform::DecodePng(DORQ_BYTES(launcher_light4))};
}

}  // namespace

CoolForm::CoolForm(platform::SkinWindow& window) : Picture(platform::DecodePng(DORQ_BYTES(launcher_skin))) {
  window.SetOutline(ReadOutline(DORQ_BYTES(launcher_mask2)));
  window.SetIcons(Icons());
}

// Members are initialised in the order the class declares them: window_ must stay ahead of
// CoolForm1, whose constructor sets the outline and icons on it.
Form1::Form1(platform::DesktopApplication& app, platform::ScreenSize screen)
    : app_(app),
      screen_(screen),
      window_(kFormWidth, kFormHeight, app.Title()),
      CoolForm1(window_),
      images_(LoadHighlights()),
      FileSource1("FileSource1", platform::sys::kProgramExtension, DORQ_BYTES(launcher_scroller), false, true),
      FileSource2("FileSource2", platform::sys::kProgramExtension, DORQ_BYTES(launcher_reader), false, true) {
  // The first picture is set here because SetLights returns early while the lights are unchanged.
  window_.SetPicture(ComposeMenu(CoolForm1.Picture, images_, lights_));
  window_.OnPointer = [this](const platform::PointerEvent& e) { OnPointer(e); };
  // Closed from the desktop (the task bar, a close key): the program ends as by its quit item.
  window_.OnCloseRequest = [this] { app_.Terminate(); };
}

// On a 1024 x 768 screen this gives (361, 265).
void Form1::Show() { window_.Show((screen_.width - kFormWidth) / 2, (screen_.height - kFormHeight) / 2); }

void Form1::CoolButton3Click() { Start(FileSource1, "scroller"); }
void Form1::CoolButton4Click() { Start(FileSource2, "reader"); }

void Form1::Start(const dorq::FileSource& store, std::string_view program) {
  const std::string path = store.FileName();
  // An empty result means the program started; otherwise it holds the reason, which ends the
  // message.
  const std::optional<std::string> failure = platform::StartProgram(path);
  if (!failure) return;
  // Started from the desktop's menu, the launcher has no terminal to say it on.
  std::string text = "Cannot start the " + std::string(program);
  if (!path.empty()) text += " (" + path + ")";
  platform::DesktopMessageBox(text + ": " + *failure + ".", app_.Title());
}

void Form1::CoolButton5Click() {
  platform::Bell();
  Image3Click();
}

void Form1::CoolButton6Click() { app_.Terminate(); }

void Form1::Image3Click() {
  // Before SetAboutForm has run, a click here does nothing.
  if (about_ != nullptr) about_->Show();
}

void Form1::OnPointer(const platform::PointerEvent& e) {
  // Handle sees the lights and window position as they were before this event changes either.
  PointerOutcome out = pointer_.Handle(e, lights_, {window_.Left(), window_.Top()});
  if (out.mouseMove) {
    // Changed on a copy, so SetLights can compare it with lights_ and skip redrawing.
    Lights lights = lights_;
    MouseMove(*out.mouseMove, lights);
    SetLights(lights);
  }
  if (out.click) Click(*out.click);
  if (out.moveWindow) window_.MoveTo(out.moveWindow->left, out.moveWindow->top);
}

void Form1::Click(Component c) {
  switch (OnClick(c)) {
    case ClickAction::StartScroller: CoolButton3Click(); break;
    case ClickAction::StartReader: CoolButton4Click(); break;
    case ClickAction::BeepAndShowAbout: CoolButton5Click(); break;
    case ClickAction::ShowAbout: Image3Click(); break;
    case ClickAction::Quit: CoolButton6Click(); break;
    case ClickAction::None: break;  // the strips, the gaps and the skin
  }
}

void Form1::SetLights(const Lights& lights) {
  // A picture set to the state it has already changes nothing on screen.
  if (lights == lights_) return;
  lights_ = lights;
  window_.SetPicture(ComposeMenu(CoolForm1.Picture, images_, lights_));
}

}  // namespace launcher
