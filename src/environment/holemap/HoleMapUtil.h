#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/io/ZipArchive.h"
#include "engine/math/Vector3.h"
#include "src/environment/holemap/HoleInfo.h"
#include "src/environment/holemap/HoleMapPasswordSource.h"
#include "src/environment/holemap/HolemapInfo.h"

namespace Talvik::Features::HoleMap {

// Opens a hole archive with the password the host gives for it and reads its two records.
class HoleMapUtil {
 public:
  static constexpr const char* HoleJson = "hole.json";
  static constexpr const char* HoleMapJson = "Holemap.json";

  using Records = std::pair<std::optional<HolemapInfo>, std::optional<HoleInfo>>;

  HoleMapUtil() = delete;

  // Where archive passwords come from; with none set, archives open without one.
  static void SetPasswordSource(HoleMapPasswordSource source);

  // Opens the archive into zipFile and reads both records (none for both when either
  // fails). On success the archive stays open in zipFile, with its password unless
  // releaseZip. On failure, returned or raised, the archive is closed and zipFile
  // left empty, so no password outlives a failed open. Raises what FileUtil and the
  // zip reader raise, engine::JsonException for text that is not JSON, and whatever
  // the password source raises.
  static Records UnpackHoleZipFile(const std::string& holeUrl, std::unique_ptr<engine::ZipArchive>& zipFile,
                                   bool releaseZip);

  // An unusable record is logged ("Failed to load hole data: ...") and gives none.
  static std::optional<HolemapInfo> LoadHoleMapInfo(const engine::ZipArchive& zipFile);
  static std::optional<HoleInfo> LoadHoleInfo(const engine::ZipArchive& zipFile, const engine::Vector3& mapOffset);

 private:
  static HoleMapPasswordSource _passwordSource;
};

}  // namespace Talvik::Features::HoleMap
