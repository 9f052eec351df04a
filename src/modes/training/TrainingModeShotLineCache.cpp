/*
 * Shot lines live in a map by key, which serves every lookup, and are mirrored as one JSON file
 * per key while the disk cache is switched on. Adding, deleting and clearing change the map first
 * and the folder second, and those folder steps log their exceptions instead of passing them on.
 * Files reach the map only through LoadCachedShotLines, so it has to run before GetShotLine can
 * return lines from an earlier run.
 */
#include "src/modes/training/TrainingModeShotLineCache.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonReader.h"
#include "engine/io/JsonWriter.h"
#include "src/shared/util/Vector3JsonConverter.h"

namespace Talvik::GameModes::Training {
namespace {

using engine::DataFolder;
using engine::Log;

constexpr std::string_view kExtension = ".json";
// The longest file name the common file systems take.
constexpr std::size_t kMaxFileNameBytes = 255;

// The stored form of a line: its colour as text, never the colour itself.
struct ShotLineFile {
  // The JSON names are written out below as text, so changing one of them makes existing files
  // unreadable under the new name.
  std::vector<engine::Vector3> Points;
  std::string ColorHex;
  static constexpr auto JsonFields() {
    return engine::JsonFields(engine::JsonField<Shared::Vector3JsonConverter>("Points", &ShotLineFile::Points),
                              engine::JsonField("ColorHex", &ShotLineFile::ColorHex));
  }
};

// Used for log messages; if the full path cannot be built, the bare folder name stands in so that
// logging itself does not throw.
std::string FolderPath() {
  try {
    return DataFolder::Join(TrainingModeShotLineCache::ShotLineCacheFolder).string();
  } catch (const std::exception&) {
    return TrainingModeShotLineCache::ShotLineCacheFolder;
  }
}

}  // namespace

bool TrainingModeShotLineCache::IsFileNameKey(std::string_view key) {
  // No key at all, and the folder's own names, are no shot's name: ".json" is what keyless
  // records would all share.
  if (key.empty() || key == "." || key == "..") return false;
  // The limit counts bytes and includes the extension: a 250-byte key makes 255 and passes, a
  // 251-byte key is refused.
  if (key.size() + kExtension.size() > kMaxFileNameBytes) return false;
  for (char c : key) {
    // Where char is signed, bytes from 0x80 up are negative and would pass for control characters;
    // the cast keeps keys with UTF-8 letters usable.
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

std::string TrainingModeShotLineCache::FilePath(const std::string& key) {
  return std::string(ShotLineCacheFolder) + "/" + key + std::string(kExtension);
}

std::string TrainingModeShotLineCache::ToJson(const TrainingModeShotLine& line) {
  ShotLineFile file{line.Points, line.ColorHex()};
  return engine::JsonWriter::Write(file, {.indent = 2, .pointOnWholeFloats = true});
}

TrainingModeShotLineRef TrainingModeShotLineCache::FromJson(std::string_view json) {
  std::optional<ShotLineFile> file = engine::JsonReader::Read<ShotLineFile>(json);
  if (!file) return nullptr;
  // The line starts as transparent black and keeps that colour when the stored text is not a
  // colour.
  auto line = std::make_shared<TrainingModeShotLine>(std::move(file->Points), engine::Color(0, 0, 0, 0));
  line->SetColorHex(file->ColorHex);
  return line;
}

void TrainingModeShotLineCache::LoadCachedShotLines() {
  if (!_shouldUseDiskCache) return;
  bool exists = false;
  try {
    // A throw here leaves exists false, so an unreachable folder is handled like a missing one.
    exists = DataFolder::Exists(ShotLineCacheFolder);
  } catch (const std::exception&) {
  }
  if (!exists) {
    Log::Info("Shot line cache folder does not exist at " + FolderPath() + ". No shot lines to load.");
    return;
  }
  // Cleared only once the folder is known to exist; with the disk cache off or no folder, the
  // lines in memory stay.
  _shotLines.clear();
  for (const std::string& name : DataFolder::ListFiles(ShotLineCacheFolder)) {
    if (name.size() < kExtension.size() || !name.ends_with(kExtension)) continue;
    // The key is the file name without its extension, so "abc.json" loads as "abc", the reverse of
    // what FilePath builds.
    const std::string key = name.substr(0, name.size() - kExtension.size());
    // The try sits inside the loop, so one unreadable file costs only its own line and the others
    // still load.
    try {
      TrainingModeShotLineRef line = FromJson(DataFolder::ReadAllText(std::string(ShotLineCacheFolder) + "/" + name));
      if (line) _shotLines[key] = std::move(line);
    } catch (const std::exception& e) {
      Log::Warning("Failed to load shot line for id " + key + ": " + e.what());
    }
  }
}

void TrainingModeShotLineCache::ClearShotLineCache() {
  _shotLines.clear();
  if (_shouldUseDiskCache) ClearDiskCache();
}

// Looks in memory only; an unknown key gives null and does not trigger a disk read.
TrainingModeShotLineRef TrainingModeShotLineCache::GetShotLine(const std::string& key) const {
  auto it = _shotLines.find(key);
  return it == _shotLines.end() ? nullptr : it->second;
}

void TrainingModeShotLineCache::AddShotLine(const std::string& key, TrainingModeShotLineRef line) {
  if (!line) return;
  // A second line under the same key replaces the first; holders of the old one keep it alive
  // through their shared pointers.
  _shotLines[key] = line;
  if (_shouldUseDiskCache) SaveToDisk(key, *line);
}

void TrainingModeShotLineCache::DeleteShotLine(const std::string& key) {
  _shotLines.erase(key);
  if (_shouldUseDiskCache) RemoveFromDisk(key);
}

void TrainingModeShotLineCache::SaveToDisk(const std::string& key, const TrainingModeShotLine& line) {
  if (!IsFileNameKey(key)) return;
  try {
    // The folder is created on the first save, so nothing has to prepare it beforehand.
    if (!DataFolder::Exists(ShotLineCacheFolder)) DataFolder::CreateDirectory(ShotLineCacheFolder);
    DataFolder::WriteAllText(FilePath(key), ToJson(line));
  } catch (const std::exception& e) {
    Log::Warning("Failed to save shot line for id " + key + ": " + e.what());
  }
}

void TrainingModeShotLineCache::RemoveFromDisk(const std::string& key) {
  // Such a key was never saved, and the check also keeps the delete from reaching outside the
  // folder.
  if (!IsFileNameKey(key)) return;
  const std::string name = key + std::string(kExtension);
  const std::string path = FolderPath() + "/" + name;
  try {
    // Thrown only to reach the catch below, so a missing folder is logged in the same form as a
    // failed delete.
    if (!DataFolder::Exists(ShotLineCacheFolder)) throw std::runtime_error("Could not find the cache folder.");
    const std::vector<std::string> files = DataFolder::ListFiles(ShotLineCacheFolder);
    // A key without a file, such as one added while the disk cache was off, is passed over
    // silently.
    if (std::find(files.begin(), files.end(), name) != files.end()) DataFolder::Delete(FilePath(key));
  } catch (const std::exception& e) {
    Log::Error("Failed to delete file " + path + ": " + e.what());
  }
}

void TrainingModeShotLineCache::ClearDiskCache() {
  try {
    // Nothing to clear is not an error here, unlike in RemoveFromDisk.
    if (!DataFolder::Exists(ShotLineCacheFolder)) return;
    // Every listed file is deleted, whatever its extension. One try covers the whole loop, so the
    // first failure ends it and later files remain.
    for (const std::string& name : DataFolder::ListFiles(ShotLineCacheFolder))
      DataFolder::Delete(std::string(ShotLineCacheFolder) + "/" + name);
  } catch (const std::exception& e) {
    Log::Error("Failed to delete files in cache folder " + FolderPath() + ": " + e.what());
  }
}

}  // namespace Talvik::GameModes::Training
