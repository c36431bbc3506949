// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The file store: a file carried inside a program, written out to the temporary folder as
// the program's form is created, and deleted again when the form is destroyed.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dorq {

class FileSource {
 public:
  // A store that carries its bytes. storedValue is the stored layout: a 4-byte little-endian
  // length N and N bytes, or with compress the "PMCS10" chunked layout. The file is written
  // at once (mode 0600, 0700 when executable); errors escape as std::runtime_error and leave
  // no file behind.
  FileSource(std::string name, std::string extension, std::span<const std::uint8_t> storedValue,
             bool compress = false, bool executable = false);
  // A store that refers to an outside file and never deletes it.
  FileSource(std::string name, std::string path);
  ~FileSource();
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  // The file's path while a file exists under it, otherwise the empty string; tested anew at
  // every read.
  std::string FileName() const;
  // Refers the store to path: a file it owns is deleted first, and Extension follows the path.
  void SetFileName(const std::string& path);
  const std::string& Extension() const { return extension_; }

  // The stored value of the store's file now, in the plain or compressed layout; throws with
  // "<name> cannot store file: <path> (file is missing)" when there is no file.
  std::vector<std::uint8_t> StoredValue(bool compress) const;

 private:
  void WriteOut(std::span<const std::uint8_t> storedValue, bool compress, bool executable);
  void DeleteOwnedFile();

  std::string name_;
  std::string extension_;
  std::string path_;
  bool ownsFile_ = false;
};

// The temporary folder, as a full path without a trailing separator.
std::string TempFolder();
// "<folder>/~fs<seconds>" : the stem to which the counter and extension are added.
std::string CarriedFileStem(const std::string& folder, int seconds);
// The extension of a path: from its last "." to the end, or empty when no "." follows the
// last "/" or ":".
std::string ExtensionOf(const std::string& path);

// The file bytes held in a stored value (either layout); throws "Wrong file type" for a
// compressed value without its signature and a read error for a value shorter than it says.
std::vector<std::uint8_t> UnpackStoredValue(std::span<const std::uint8_t> storedValue, bool compress);

}  // namespace dorq
