#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "src/modes/training/TrainingModeShotLine.h"

namespace Talvik::GameModes::Training {

// The drawn line of every shot by key, in memory and as "ShotLineCache/<key>.json" in the data
// folder, so a resumed practice draws its trails without simulating again. Keys come from the
// host: one that could not name a file inside the folder (empty, "." or "..", a path separator,
// a control character, a name over 255 bytes) keeps its line in memory only. A failed write is logged for
// that file and the line stays cached in memory.
class TrainingModeShotLineCache : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.TrainingMode.TrainingModeShotLineCache")
 public:
  static constexpr const char* ShotLineCacheFolder = "ShotLineCache";

  bool ShouldUseDiskCache() const { return _shouldUseDiskCache; }
  void SetShouldUseDiskCache(bool value) { _shouldUseDiskCache = value; }

  void LoadCachedShotLines();
  void ClearShotLineCache();
  TrainingModeShotLineRef GetShotLine(const std::string& key) const;
  void AddShotLine(const std::string& key, TrainingModeShotLineRef line);
  void DeleteShotLine(const std::string& key);
  void SaveToDisk(const std::string& key, const TrainingModeShotLine& line);
  void RemoveFromDisk(const std::string& key);
  void ClearDiskCache();

  // True when the key names its cache file directly, inside the folder.
  static bool IsFileNameKey(std::string_view key);
  // The cache file's text: "Points" then "ColorHex", two-space indent, whole numbers as "2.0".
  static std::string ToJson(const TrainingModeShotLine& line);
  // None for empty text or a JSON null; throws engine::JsonException for malformed text.
  static TrainingModeShotLineRef FromJson(std::string_view json);

 private:
  static std::string FilePath(const std::string& key);

  bool _shouldUseDiskCache = true;
  std::unordered_map<std::string, TrainingModeShotLineRef> _shotLines;
};

}  // namespace Talvik::GameModes::Training
