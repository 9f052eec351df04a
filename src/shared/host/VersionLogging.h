#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/io/JsonField.h"

namespace Talvik::Shared {

struct VersionData {
  std::int32_t Major = 0;
  std::int32_t Minor = 0;
  std::int32_t Patch = 0;
  TALVIK_JSON_FIELDS(VersionData, Major, Minor, Patch)
};

struct VersionInfo {
  VersionData Version;
  std::optional<std::string> VersionString;
  TALVIK_JSON_FIELDS(VersionInfo, Version, VersionString)
};

// Reads the packaged version record and logs its version text at start-up.
class VersionLogging {
 public:
  static constexpr const char* VersionFileName = "OstrelVersion.json";

  static std::optional<std::string> GetVersion() { return LoadVersion(); }
  static std::optional<std::string> LoadVersion();
  // Start-up hook, once the first scene has loaded.
  static void LogVersion();
};

}  // namespace Talvik::Shared
