/*
 * Opens a bundled hole archive for tests: it restarts the packaged files, looks up the url in a
 * key file and hands the unpacker a password source that answers with that entry.
 */
#pragma once

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/PackagedFiles.h"
#include "engine/io/ZipArchive.h"
#include "src/environment/holemap/HoleMapUtil.h"

namespace Talvik::Test {

// The bundled sample target range, opened with its demo password.
struct SampleHole {
  static constexpr const char* TargetRangeUrl = "assets://TargetRange/Sample/Hole01.zip";

  static Features::HoleMap::HoleMapUtil::Records Open(std::unique_ptr<engine::ZipArchive>& zip,
                                                      const std::string& url = TargetRangeUrl) {
    engine::PackagedFiles::Shutdown();
    engine::PackagedFiles::Initialise(TALVIK_PACKAGED_DIR);
    std::ifstream file(std::string(TALVIK_SOURCE_DIR) + "/data/demo/keys.json");
    const auto keys = nlohmann::json::parse(file);
    // A url without an entry in keys.json makes at throw, so a new sample needs one first.
    const std::string password = keys.at(url).get<std::string>();
    // The password is captured by value, so the source stays valid after Open returns.
    Features::HoleMap::HoleMapUtil::SetPasswordSource(
        [password](const std::string&) { return std::optional<std::string>(password); });
    return Features::HoleMap::HoleMapUtil::UnpackHoleZipFile(url, zip, false);
  }
};

}  // namespace Talvik::Test
