// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Starting a carried program through the shell's "open", which neither waits for the program
// nor ties it to this one.
#include <windows.h>
#include <shellapi.h>

#include "platform/desktop/win32/win32_data.h"
#include "platform/spawn.h"
#include "platform/system/win32/utf16.h"

namespace platform::detail {

std::string StartDetached(const std::string& path) {
  const HINSTANCE result =
      ShellExecuteW(nullptr, L"open", win32::Utf16(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return win32::ShellStartFailure(reinterpret_cast<std::intptr_t>(result));
}

}  // namespace platform::detail
