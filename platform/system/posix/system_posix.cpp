// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/clean_end.h"
#include "platform/system.h"

namespace platform::sys {

std::string ProgramName() {
  const std::string file = ProgramFile(program_invocation_name);
  // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept;
  // "/usr/bin/demo" gives "demo".
  return file.substr(file.find_last_of('/') + 1);
}

std::string ProgramFile(const char* argv0) {
  char buffer[4096];
  // readlink adds no terminating zero, so the string below is built from the count n.
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string(argv0 != nullptr ? argv0 : "");
}

std::vector<std::string> Arguments(int argc, char** argv) {
  // With argc 0 both ends are argv and the list is empty; with argc 3 it holds argv[1] and
  // argv[2].
  return {argv + std::min(argc, 1), argv + argc};
}

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  // A variable set to nothing comes back as an empty string, distinct from the nullopt of an unset
  // one.
  return value;
}

void SetEnvironment(const char* name, const std::optional<std::string>& value) {
  if (value) ::setenv(name, value->c_str(), 1);
  else ::unsetenv(name);
}

std::tm LocalTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  return local;
}

void SleepUntil(std::chrono::steady_clock::time_point deadline) {
  // steady_clock is CLOCK_MONOTONIC on Linux, so its time points are that clock's readings.
  const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count();
  // A deadline at or before the clock's zero has passed. Returning here also keeps the remainder
  // below from being negative, which clock_nanosleep would refuse.
  if (since <= 0) return;
  // 2,500,000,000 ns becomes 2 s and 500,000,000 ns.
  timespec at{static_cast<std::time_t>(since / 1000000000), static_cast<long>(since % 1000000000)};
  // The call returns its error instead of setting errno. As the time is absolute, the same value
  // serves again after a signal, with no remainder to work out.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
}

std::string TempFolder() {
  const char* env = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  std::string folder = env != nullptr && *env != '\0' ? env : "/tmp";
  // A full path, whatever the working folder is when it is used.
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(folder, error);
  // When no absolute path can be made, the folder stays as it was given.
  if (!error) folder = full.lexically_normal().string();
  // Normalising keeps a trailing slash, so "/var/tmp/" loses it here; the root "/" must keep its
  // only one.
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

Kind KindOf(const std::string& path) {
  struct stat st;
  // stat follows links, so a dangling link is None here although Exists, which uses lstat, reports
  // it.
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return Kind::None;
  if (S_ISREG(st.st_mode)) return Kind::File;
  return S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::FILE* OpenFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

std::FILE* OpenOutput(const std::string& path) {
  // Opened without blocking: a FIFO with no reader yet gives ENXIO at once instead of a wait
  // that a signal's handler would only restart.
  const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC;
  int fd;
  // Only ENXIO is tried again, about every 20 ms; any other error leaves the loop and is returned
  // with its errno intact.
  while ((fd = ::open(path.c_str(), flags, 0666)) < 0 && errno == ENXIO) {
    if (clean_end::Requested()) {
      errno = EINTR;
      return nullptr;
    }
    // A signal cuts the pause short.
    const timespec pause{0, 20'000'000};
    ::nanosleep(&pause, nullptr);
  }
  if (fd < 0) return nullptr;
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    // close may change errno, so the reason is kept across it for the caller.
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return file;
}

bool ReaderLeft(int error) { return error == EPIPE; }

std::FILE* StandardOutput() { return stdout; }

std::FILE* CreateExclusive(const std::string& path, bool executable) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, executable ? 0700 : 0600);
  // A taken name is the one failure told by nullptr, so a caller can tell it from a folder that is
  // missing or not writable, which throws.
  if (fd < 0 && errno == EEXIST) return nullptr;
  if (fd < 0) throw std::runtime_error("Cannot create file \"" + path + "\". " + std::strerror(errno));
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    // Saved before the clean-up calls can overwrite it. The file removed below is the one just
    // created, since O_EXCL let no existing one through.
    const int error = errno;
    ::close(fd);
    ::unlink(path.c_str());
    throw std::runtime_error("Cannot create file \"" + path + "\". " + std::strerror(error));
  }
  return file;
}

std::FILE* OpenRegularFile(const std::string& path, std::uint64_t& size) {
  // Not blocking: a FIFO under the name must not hang the program before fstat tells.
  int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat st;
  std::FILE* file = nullptr;
  // Type and size are read from the open descriptor, not the name, so they belong to the very file
  // that is read even if the name is replaced meanwhile.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) file = ::fdopen(fd, "rb");
  // Reached when fstat fails, when the file is not a regular one and when no stream can be made;
  // size is then left untouched.
  if (file == nullptr) {
    ::close(fd);
    return nullptr;
  }
  size = static_cast<std::uint64_t>(st.st_size);
  return file;
}

}  // namespace platform::sys
