/*
 * Queues one worker read per distinct zip entry and hands each result over once. A static table
 * under one mutex maps an archive to its active read-ahead, which is how Take finds the reads from
 * the archive alone. The constructor fills _reads before registering, and the destructor
 * unregisters before it cancels and waits, so Take finds only a complete map.
 */
#include "src/shared/util/EntryPrefetch.h"

#include <mutex>

#include "engine/core/Workers.h"

namespace Talvik::Shared {
namespace {

std::mutex& Lock() {
  static std::mutex mutex;
  return mutex;
}

std::map<const engine::ZipArchive*, EntryPrefetch*>& Active() {
  static std::map<const engine::ZipArchive*, EntryPrefetch*> active;
  return active;
}

bool EndsWithDrc(const std::string& name) {
  return name.size() >= 4 && name.compare(name.size() - 4, 4, ".drc") == 0;
}

}  // namespace

EntryPrefetch::EntryPrefetch(const engine::ZipArchive& zipFile, const std::vector<const engine::ZipEntry*>& entries)
    : _zipFile(zipFile), _cancelled(std::make_shared<std::atomic<bool>>(false)) {
  for (const engine::ZipEntry* entry : entries) {
    // emplace would submit the read before noticing a duplicate key, so repeats are skipped first.
    if (_reads.count(entry)) continue;
    // The archive and entry outlive the read: the destructor waits for it.
    _reads.emplace(entry, engine::Workers::Submit([&zipFile, entry, cancelled = _cancelled]() {
      std::optional<std::vector<std::uint8_t>> bytes;
      // The flag is looked at once, so a read already begun runs to its end.
      if (!cancelled->load()) bytes = zipFile.ReadEntry(*entry);
      return bytes;
    }));
  }
  std::lock_guard<std::mutex> guard(Lock());
  Active()[&_zipFile] = this;
}

EntryPrefetch::~EntryPrefetch() {
  {
    std::lock_guard<std::mutex> guard(Lock());
    auto it = Active().find(&_zipFile);
    // A later read-ahead for the same archive may have replaced this one; its registration must
    // stay.
    if (it != Active().end() && it->second == this) Active().erase(it);
  }
  _cancelled->store(true);
  for (auto& [entry, read] : _reads)
    if (read.valid()) read.wait();
}

std::vector<const engine::ZipEntry*> EntryPrefetch::DracoEntries(const engine::ZipArchive& zipFile) {
  std::vector<const engine::ZipEntry*> out;
  for (const engine::ZipEntry& e : zipFile.Entries())
    if (e.isFile && EndsWithDrc(e.name)) out.push_back(&e);
  return out;
}

std::optional<std::vector<std::uint8_t>> EntryPrefetch::Take(const engine::ZipArchive& zipFile,
                                                             const engine::ZipEntry& entry) {
  std::future<std::optional<std::vector<std::uint8_t>>> read;
  {
    std::lock_guard<std::mutex> guard(Lock());
    auto it = Active().find(&zipFile);
    if (it == Active().end()) return std::nullopt;
    auto found = it->second->_reads.find(&entry);
    if (found == it->second->_reads.end() || !found->second.valid()) return std::nullopt;
    // Moving the future out leaves an invalid one behind, which tells a second Take and the
    // destructor that it is gone.
    read = std::move(found->second);
  }
  // Waits outside the lock, so a slow read does not block other callers.
  return read.get();
}

}  // namespace Talvik::Shared
