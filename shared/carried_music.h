// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// How every player starts its carried module when its display initialises: what a play or a
// module is held is stopped and freed, the carried file is loaded and started looping.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "shared/midas.h"

namespace dorq {

// After a tested call fails: the intros end the program, the reader reports and goes on.
using MusicFailure = std::function<void()>;

// Returns true when the module plays. A module that does not load shows "Module loading
// error" and gives false; every other failed call goes to onFailure.
bool StartCarriedModule(platform::Application& app, const std::string& fileName, MIDASmodule& module,
                        MIDASmodulePlayHandle& play, const MusicFailure& onFailure);

// A module named as the first command-line argument (see IsCommandLineModule) is loaded and
// started looping, its results untested and any error swallowed; true when it was started. It
// sounds until the display initialises and the carried module takes over.
bool StartCommandLineModule(const std::vector<std::string>& args, MIDASmodule& module, MIDASmodulePlayHandle& play);

}  // namespace dorq
