// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "shared/file_store.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/clean_end.h"
#include "platform/clock.h"
#include "platform/system.h"
#include "platform/trace.h"
#include "shared/lzrw1kh.h"

namespace dorq {

namespace {

// The array also holds a terminating zero, so the code compares and writes exactly 6 bytes of it.
constexpr char kSignature[] = "PMCS10";
constexpr int kMaxCounter = 1000000;

// Little-endian whatever the host. Once it returns, at + 4 is within the value, and the callers'
// size checks rely on that when they subtract.
std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
  if (at + 4 > bytes.size()) throw std::runtime_error("Stream read error");
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

bool IsFile(const std::string& path) { return platform::sys::KindOf(path) == platform::sys::Kind::File; }

}  // namespace

std::string TempFolder() { return platform::sys::TempFolder(); }

// With folder "/tmp" and second 7 the stem is "/tmp/~fs7", and the first file tried with extension
// ".x" is "/tmp/~fs70.x". Stem 1 with counter 12 and stem 11 with counter 2 give the same name;
// exclusive creation settles such clashes.
std::string CarriedFileStem(const std::string& folder, int seconds) {
  return folder + platform::sys::kSeparator + "~fs" + std::to_string(seconds);
}

// In "a.b/c" the last dot comes before the separator and belongs to the folder, so the result is
// empty.
std::string ExtensionOf(const std::string& path) {
  std::size_t dot = path.rfind('.');
  std::size_t sep = path.find_last_of(platform::sys::kFolderEnds);
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return "";
  return path.substr(dot);
}

// Plain: the length N, then N bytes; anything after them is ignored. Compressed: 6 signature
// bytes, a 4-byte total, then chunks, each a 4-byte length and one LZRW1/KH block.
std::vector<std::uint8_t> UnpackStoredValue(std::span<const std::uint8_t> value, bool compress) {
  if (!compress) {
    std::uint32_t n = Read32(value, 0);
    if (value.size() - 4 < n) throw std::runtime_error("Stream read error");
    return {value.begin() + 4, value.begin() + 4 + n};
  }
  if (value.size() < 6 || std::memcmp(value.data(), kSignature, 6) != 0) throw std::runtime_error("Wrong file type");
  // Signed and 64 bits wide: it holds any 32-bit total and can drop below zero when the last chunk
  // is longer than the total says, which ends the loop.
  std::int64_t total = Read32(value, 6);
  std::size_t at = 10;
  std::vector<std::uint8_t> file;
  while (total > 0) {
    std::uint32_t c = Read32(value, at);
    if (value.size() - at - 4 < c) throw std::runtime_error("Stream read error");
    auto block = lzrw1kh::Decompress(value.subspan(at + 4, c));
    file.insert(file.end(), block.begin(), block.end());
    at += 4 + c;
    // The total counts each chunk's length field too: a single block of 100 bytes is stored with a
    // total of 104.
    total -= static_cast<std::int64_t>(c) + 4;
  }
  return file;
}

FileSource::FileSource(std::string name, std::string extension, std::span<const std::uint8_t> storedValue,
                       bool compress, bool executable)
    : name_(std::move(name)), extension_(std::move(extension)) {
  WriteOut(storedValue, compress, executable);
}

// ownsFile_ is still false here, so SetFileName deletes nothing and the outside file stays
// untouched.
FileSource::FileSource(std::string name, std::string path) : name_(std::move(name)) { SetFileName(path); }

FileSource::~FileSource() { DeleteOwnedFile(); }

// Runs inside the constructor, where a throw means the destructor never runs. A failed write must
// therefore delete its own file before throwing.
void FileSource::WriteOut(std::span<const std::uint8_t> storedValue, bool compress, bool executable) {
  // The bytes come first, so a damaged value fails before any file exists.
  std::vector<std::uint8_t> bytes = UnpackStoredValue(storedValue, compress);
  const std::string stem = CarriedFileStem(TempFolder(), platform::SecondOfMinute());
  // Created exclusively and never through a link: anything already under a name, whoever
  // put it there, is passed over and the counter moves on.
  std::FILE* file = nullptr;
  for (int n = 0; file == nullptr; ++n) {
    if (n == kMaxCounter) throw std::runtime_error("Cannot create file \"" + stem + "\": no free name");
    std::string candidate = stem + std::to_string(n) + extension_;
    file = platform::sys::CreateExclusive(candidate, executable);
    if (file != nullptr) {
      path_ = candidate;
      platform::clean_end::Track(path_);
    }
  }
  ownsFile_ = true;
  // An empty file has no bytes to hand over: fwrite may not be given a null buffer.
  const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Saved at once, because fclose may overwrite errno.
  const int writeError = errno;
  if (std::fclose(file) != 0 || !written) {
    const int error = written ? errno : writeError;
    // Leaves path_ as it is, so the message below can still name the file.
    DeleteOwnedFile();
    throw std::runtime_error("Cannot write file \"" + path_ + "\". " + std::strerror(error));
  }
  platform::Trace("carry write " + platform::TraceEscaped(path_) + " " + std::to_string(bytes.size()));
}

void FileSource::DeleteOwnedFile() {
  if (!ownsFile_) return;
  // Cleared first, so a later call, such as the destructor's, does nothing.
  ownsFile_ = false;
  // A failure to delete (the file is in use, or gone) is not reported; the trace tells only
  // of a deletion that happened, here or already at a clean end.
  const bool deleted = platform::clean_end::Untrack(path_) ? platform::sys::RemoveFile(path_)
                                                           : !platform::sys::Exists(path_);
  if (deleted) platform::Trace("carry delete " + platform::TraceEscaped(path_));
}

std::string FileSource::FileName() const { return IsFile(path_) ? path_ : std::string(); }

// The owned file goes first, since DeleteOwnedFile finds it through path_, which is then
// overwritten.
void FileSource::SetFileName(const std::string& path) {
  DeleteOwnedFile();
  path_ = path;
  extension_ = ExtensionOf(path);
}

// Builds the layouts that UnpackStoredValue reads. The file is read anew at each call, so changes
// made to it since it was written out are included.
std::vector<std::uint8_t> FileSource::StoredValue(bool compress) const {
  if (!IsFile(path_)) throw std::runtime_error(name_ + " cannot store file: " + path_ + " (file is missing)");
  std::vector<std::uint8_t> file;
  if (std::FILE* in = platform::sys::OpenFile(path_, "rb")) {
    std::uint8_t buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) file.insert(file.end(), buffer, buffer + n);
    std::fclose(in);
  }
  std::vector<std::uint8_t> out;
  if (!compress) {
    Put32(out, static_cast<std::uint32_t>(file.size()));
    out.insert(out.end(), file.begin(), file.end());
    return out;
  }
  out.assign(kSignature, kSignature + 6);
  // Holds the place of the total, which is known only after the last block and is patched in at
  // offset 6.
  Put32(out, 0);
  // Each block is compressed on its own: 40000 bytes become blocks of 32783 and 7217. An empty
  // file gets no block and a total of 0.
  for (std::size_t at = 0; at < file.size(); at += lzrw1kh::kMaxBlock) {
    std::size_t len = std::min(lzrw1kh::kMaxBlock, file.size() - at);
    auto block = lzrw1kh::Compress(std::span(file).subspan(at, len));
    Put32(out, static_cast<std::uint32_t>(block.size()));
    out.insert(out.end(), block.begin(), block.end());
  }
  // Leaves out the 10 header bytes, signature and total, to match the count UnpackStoredValue runs
  // down.
  std::uint32_t total = static_cast<std::uint32_t>(out.size() - 10);
  for (int i = 0; i < 4; ++i) out[6 + i] = static_cast<std::uint8_t>(total >> (8 * i));
  return out;
}

}  // namespace dorq
