#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/ZipEntry.h"
#include "engine/io/ZipException.h"

namespace engine {

// A read-only zip archive. Entries are listed in central-directory order. The
// password set by the opener is used for every encrypted entry (traditional
// PKWARE or WinZip AES-128/192/256, AE-1 and AE-2) and is wiped when cleared or
// when the archive closes. Every failure raises ZipException.
// Each ReadEntry opens the entry on its own handle, so several threads may read
// entries at once; set the password and the size limit before they start.
class ZipArchive {
 public:
  static constexpr std::uint64_t DefaultMaxEntrySize = 512ull * 1024 * 1024;

  static std::unique_ptr<ZipArchive> OpenFile(const std::string& path);
  static std::unique_ptr<ZipArchive> OpenBytes(std::vector<std::uint8_t> bytes);
  // Takes the stream for the life of the archive; it must be seekable.
  static std::unique_ptr<ZipArchive> OpenStream(std::unique_ptr<std::istream> stream);

  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Taken by value so the caller can move a secret in; the argument is wiped.
  void SetPassword(std::string password);
  void ClearPassword();
  bool HasPassword() const;

  const std::vector<ZipEntry>& Entries() const;

  // Upper bound on the declared size of an entry that ReadEntry accepts.
  void SetMaxEntrySize(std::uint64_t bytes);
  std::uint64_t MaxEntrySize() const;

  // The whole content of one entry: exactly its declared size, decrypted and
  // decompressed, with its CRC and (AES) its authentication code checked. Nothing of
  // an entry that fails a check is returned.
  std::vector<std::uint8_t> ReadEntry(const ZipEntry& entry) const;

 private:
  struct Impl;
  explicit ZipArchive(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
