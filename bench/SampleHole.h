// The bundled sample target range as the benchmarks open it: its password from the demo's
// key file, its archive, its terrain loaded into the scene.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/io/PackagedFiles.h"
#include "engine/io/ZipArchive.h"
#include "src/environment/holemap/HoleMapUtil.h"
#include "src/scenes/TerrainLayers.h"

namespace bench {

inline constexpr const char* SampleHoleUrl = "assets://TargetRange/Sample/Hole01.zip";

[[noreturn]] inline void Die(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
  std::exit(1);
}

inline const std::string& SampleHolePassword() {
  static const std::string password = [] {
    const std::string keysPath = std::string(TALVIK_SOURCE_DIR) + "/data/demo/keys.json";
    std::ifstream keysFile(keysPath);
    const nlohmann::json keys = nlohmann::json::parse(keysFile, nullptr, /*allow_exceptions=*/false);
    if (!keys.is_object() || !keys.contains(SampleHoleUrl) || !keys[SampleHoleUrl].is_string())
      Die(keysPath + " gives no password for " + SampleHoleUrl);
    return keys[SampleHoleUrl].get<std::string>();
  }();
  return password;
}

inline std::string SampleHolePath() { return std::string(TALVIK_PACKAGED_DIR) + "/TargetRange/Sample/Hole01.zip"; }

// The archive itself, password set (no component state touched).
inline std::unique_ptr<engine::ZipArchive> OpenSampleHole() {
  try {
    auto zip = engine::ZipArchive::OpenFile(SampleHolePath());
    zip->SetPassword(SampleHolePassword());
    return zip;
  } catch (const std::exception& e) {
    Die(std::string("cannot read the sample hole (build talvik_sample_holes first): ") + e.what());
  }
}

// The component's packaged files and password source set up for the sample hole.
inline void UseSampleHole() {
  engine::PackagedFiles::Initialise(TALVIK_PACKAGED_DIR);
  const std::string password = SampleHolePassword();
  Talvik::Features::HoleMap::HoleMapUtil::SetPasswordSource(
      [password](const std::string&) { return std::optional<std::string>(password); });
}

// The archive as the component unpacks it.
inline std::unique_ptr<engine::ZipArchive> UnpackSampleHole() {
  UseSampleHole();
  std::unique_ptr<engine::ZipArchive> zip;
  Talvik::Features::HoleMap::HoleMapUtil::UnpackHoleZipFile(SampleHoleUrl, zip, false);
  if (!zip) Die("the component cannot unpack the sample hole");
  return zip;
}

// The sample hole's terrain layers loaded into the scene.
inline void LoadSampleTerrain() {
  const auto zip = UnpackSampleHole();
  if (!Talvik::Scenes::BuildTerrainLayers()->LoadTerrain(*zip, {})) Die("the sample hole's terrain did not load");
}

}  // namespace bench
