#pragma once

#include <cstdint>
#include <vector>

#include "engine/io/ZipEntry.h"
#include "engine/io/ZipSource.h"

namespace engine {

// One central-directory record with what the reader needs beyond the public entry.
struct ZipDirectoryRecord {
  ZipEntry entry;
  std::uint16_t flags = 0;
  std::uint16_t method = 0;
  std::uint32_t crc = 0;
  std::uint64_t localOffset = 0;
  std::uint16_t aesVersion = 0;      // 1 (AE-1) or 2 (AE-2) for WinZip AES, else 0
  std::vector<std::uint8_t> record;  // the record's own bytes

  bool Encrypted() const { return (flags & 0x1u) != 0; }
};

// The archive's central directory, read once when the archive opens. Entry names
// are decoded to UTF-8 (flagged UTF-8, the Unicode path field, valid UTF-8 as it
// is, otherwise CP437). Raises ZipException for anything that is no readable zip.
struct ZipDirectory {
  std::uint64_t offset = 0;  // where the central directory starts
  std::vector<ZipDirectoryRecord> records;

  static ZipDirectory Read(const ZipSource& source);

  // The archive as seen through a directory of this one record: these bytes follow
  // the entry data (offset onwards), so a reader sees exactly one entry.
  std::vector<std::uint8_t> SingleEntryTail(const ZipDirectoryRecord& record) const;
};

}  // namespace engine
