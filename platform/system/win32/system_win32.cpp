// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "platform/system.h"
#include "platform/system/win32/utf16.h"

namespace platform::sys {

namespace {

using win32::Utf16;
using win32::Utf8;

std::string ErrorText(DWORD code) { return std::system_category().message(static_cast<int>(code)); }

// A C stream over a Win32 handle; the handle is closed on failure.
std::FILE* StreamOf(HANDLE handle, int flags, const char* mode) {
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, mode);
  if (file == nullptr) _close(fd);
  return file;
}

}  // namespace

std::string ProgramName() {
  std::string name = win32::ProgramFile();
  name = name.substr(name.find_last_of("\\/") + 1);
  return name.substr(0, name.rfind('.'));
}

std::string ProgramFile(const char*) { return win32::ProgramFile(); }

std::vector<std::string> Arguments(int, char**) {
  // The narrow arguments are in the ANSI code page; the wide ones are whole.
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; wide != nullptr && i < count; ++i) args.push_back(Utf8(wide[i]));
  LocalFree(wide);
  return args;
}

std::optional<std::string> Environment(const char* name) {
  const std::wstring wideName = Utf16(name);
  const DWORD n = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (n == 0) return std::nullopt;
  std::wstring value(n, L'\0');
  const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), n);
  return Utf8({value.data(), length});
}

void SetEnvironment(const char* name, const std::optional<std::string>& value) {
  // Through the C library, whose copy of the environment the programs it starts receive.
  _wputenv_s(Utf16(name).c_str(), Utf16(value.value_or("")).c_str());
}

std::tm LocalTime(std::time_t moment) {
  std::tm local{};
  localtime_s(&local, &moment);
  return local;
}

void SleepUntil(std::chrono::steady_clock::time_point deadline) {
  // SDL asks Windows for its 1 ms timer resolution while it runs.
  std::this_thread::sleep_until(deadline);
}

std::string TempFolder() {
  wchar_t buffer[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
  if (n == 0 || n > MAX_PATH) throw std::runtime_error("No temporary folder: " + ErrorText(GetLastError()));
  std::string folder = Utf8({buffer, n});
  // The one separator before a name is added back by whoever joins them.
  if (folder.back() == '\\') folder.pop_back();
  return folder;
}

Kind KindOf(const std::string& path) {
  if (path.empty()) return Kind::None;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Utf16(path).c_str(), GetFileExInfoStandard, &data)) return Kind::None;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return Kind::Folder;
  return data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE ? Kind::Other : Kind::File;
}

bool Exists(const std::string& path) { return GetFileAttributesW(Utf16(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

bool RemoveFile(const std::string& path) { return DeleteFileW(Utf16(path).c_str()) != 0; }

std::FILE* OpenFile(const std::string& path, const char* mode) {
  std::wstring wideMode = Utf16(mode);
  if (wideMode.find(L'b') == std::wstring::npos) wideMode += L'b';
  return _wfopen(Utf16(path).c_str(), wideMode.c_str());
}

// Windows has no FIFO in its file system: a named pipe opens at once or fails.
std::FILE* OpenOutput(const std::string& path) { return OpenFile(path, "wb"); }

bool ReaderLeft(int error) { return error == EPIPE || error == EINVAL; }

std::FILE* StandardOutput() {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out == nullptr || out == INVALID_HANDLE_VALUE || _fileno(stdout) < 0) return nullptr;
  // Lines end in "\n" alone, as everywhere else.
  _setmode(_fileno(stdout), _O_BINARY);
  return stdout;
}

std::FILE* CreateExclusive(const std::string& path, bool) {
  const std::wstring wide = Utf16(path);
  // CREATE_NEW fails on any name that exists; a reparse point (a link, a junction) is
  // opened as itself, never followed.
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // A folder under the name answers "access denied".
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS || Exists(path)) return nullptr;
    throw std::runtime_error("Cannot create file \"" + path + "\". " + ErrorText(error));
  }
  std::FILE* file = StreamOf(handle, 0, "wb");
  if (file == nullptr) {
    DeleteFileW(wide.c_str());
    throw std::runtime_error("Cannot create file \"" + path + "\". No stream for it");
  }
  return file;
}

std::FILE* OpenRegularFile(const std::string& path, std::uint64_t& size) {
  if (path.empty()) return nullptr;
  // Opening a folder fails without backup semantics; pipes and devices are told by their type.
  HANDLE handle = CreateFileW(Utf16(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  LARGE_INTEGER length;
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &length)) {
    CloseHandle(handle);
    return nullptr;
  }
  size = static_cast<std::uint64_t>(length.QuadPart);
  return StreamOf(handle, _O_RDONLY, "rb");
}

}  // namespace platform::sys
