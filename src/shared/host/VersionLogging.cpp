/*
 * Reads the version text from a packaged JSON file and logs it. A missing or unreadable file leads
 * to an error line and an empty result. The file is read again on each call.
 */
#include "src/shared/host/VersionLogging.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/io/JsonReader.h"
#include "engine/io/PackagedFiles.h"

namespace Talvik::Shared {

std::optional<std::string> VersionLogging::LoadVersion() {
  if (!engine::PackagedFiles::Exists(VersionFileName)) {
    engine::Log::Error(std::string("Version file '") + VersionFileName + "' not found.");
    return std::nullopt;
  }
  std::optional<VersionInfo> info;
  try {
    // Reading is inside the try too, so a failed read is reported like bad JSON.
    info = engine::JsonReader::Read<VersionInfo>(engine::PackagedFiles::ReadAllText(VersionFileName));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Version file could not be deserialized. ") + e.what());
    return std::nullopt;
  }
  // A read that yields no record ends here without a log line.
  if (!info) return std::nullopt;
  return info->VersionString;
}

void VersionLogging::LogVersion() {
  if (auto version = LoadVersion()) engine::Log::Info("Component version: " + *version);
}

}  // namespace Talvik::Shared
