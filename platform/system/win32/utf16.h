// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// UTF-8 inside, UTF-16 at the Win32 calls. Windows only.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace platform::win32 {

inline std::wstring Utf16(std::string_view utf8) {
  // The conversion call treats a length of 0 as an error, so empty text never reaches it.
  if (utf8.empty()) return {};
  // The first call only counts the UTF-16 units, the second fills them in. The length is passed
  // explicitly, so the input needs no terminating zero and none is counted: the two bytes of "é"
  // give n = 1.
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

inline std::string Utf8(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0, nullptr,
                                    nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// The full path of this program's file.
inline std::string ProgramFile() {
  std::wstring buffer(32768, L'\0');
  const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  // n leaves out the terminating zero; on failure it is 0 and the result is empty.
  buffer.resize(n);
  return Utf8(buffer);
}

}  // namespace platform::win32
