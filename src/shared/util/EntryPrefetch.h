#pragma once

#include <atomic>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/io/ZipArchive.h"

namespace Talvik::Shared {

// Reads entries of an open archive ahead, on the worker pool, while the caller goes on in
// its own order. FileUtil::ReadFile takes a read-ahead entry's bytes (or rethrows the error
// its read raised) instead of reading it again, so the caller sees exactly what a serial read
// would have given it, when it gets there. Entries never asked for are dropped unseen.
// One read-ahead per archive at a time; made and destroyed on the main thread, and the
// archive outlives it. The destructor waits for reads under way and skips those not begun.
class EntryPrefetch {
 public:
  EntryPrefetch(const engine::ZipArchive& zipFile, const std::vector<const engine::ZipEntry*>& entries);
  ~EntryPrefetch();
  EntryPrefetch(const EntryPrefetch&) = delete;
  EntryPrefetch& operator=(const EntryPrefetch&) = delete;

  // Every file entry whose name ends in ".drc", in central-directory order.
  static std::vector<const engine::ZipEntry*> DracoEntries(const engine::ZipArchive& zipFile);

  // The entry's read-ahead bytes, waiting for them if need be; none when the entry was not
  // read ahead or was taken already. Rethrows what the entry's read raised.
  static std::optional<std::vector<std::uint8_t>> Take(const engine::ZipArchive& zipFile,
                                                       const engine::ZipEntry& entry);

 private:
  const engine::ZipArchive& _zipFile;
  std::shared_ptr<std::atomic<bool>> _cancelled;
  std::map<const engine::ZipEntry*, std::future<std::optional<std::vector<std::uint8_t>>>> _reads;
};

}  // namespace Talvik::Shared
