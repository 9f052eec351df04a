// The bundled seaside sample hole as the water benchmarks and GL tests open it: a scene with
// its terrain layers (plain terrain materials, the sea and the beach overlay in the ocean's)
// on the GL device, ready for one ocean mask run.
#pragma once

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Scene.h"
#include "engine/io/PackagedFiles.h"
#include "engine/render/Material.h"
#include "src/environment/holemap/HoleMapUtil.h"
#include "src/environment/terrain/TerrainMaterials.h"
#include "src/environment/terrain/TerrainMeshes.h"
#include "src/scenes/TerrainLayers.h"
#include "src/shared/util/Layers.h"

namespace seaside {

inline constexpr const char* Url = "assets://Seaside/Sample/Hole01.zip";

inline std::string Password(const std::string& sourceDir) {
  std::ifstream keysFile(sourceDir + "/data/demo/keys.json");
  const nlohmann::json keys = nlohmann::json::parse(keysFile, nullptr, false);
  if (!keys.is_object() || !keys.contains(Url)) throw std::runtime_error("no password for the seaside hole");
  return keys[Url].get<std::string>();
}

// Loads the seaside terrain into a fresh scene; false when the archive is missing.
inline bool LoadTerrain(const std::string& packagedDir, const std::string& sourceDir) {
  Talvik::Shared::Layers::InstallProjectLayers();
  engine::SceneManager::RegisterScene("Seaside", [](engine::Scene&) {});
  engine::SceneManager::LoadSceneNow("Seaside");
  engine::PackagedFiles::Initialise(packagedDir);
  const std::string password = Password(sourceDir);
  Talvik::Features::HoleMap::HoleMapUtil::SetPasswordSource(
      [password](const std::string&) { return std::optional<std::string>(password); });
  std::unique_ptr<engine::ZipArchive> zip;
  try {
    Talvik::Features::HoleMap::HoleMapUtil::UnpackHoleZipFile(Url, zip, false);
  } catch (const std::exception&) {
    return false;
  }
  if (!zip) return false;
  auto land = [](engine::Color c) {
    auto m = std::make_shared<engine::Material>("Talvik/Terrain");
    m->SetColor("_Color", c);
    return m;
  };
  Talvik::Features::HoleMap::TerrainMaterials m;
  m.Rough = m.Rough2 = m.AdjFairway = m.AdjTeebox = land({0.2f, 0.4f, 0.12f});
  m.Fairway = m.Teebox = m.Green = m.AdjGreen = land({0.35f, 0.6f, 0.2f});
  m.Bunker = m.AdjBunker = m.Beach = m.CartPath = m.Bridge = land({0.85f, 0.78f, 0.6f});
  m.UnderWater = m.UnderOcean = land({0.2f, 0.25f, 0.22f});
  m.Cliff = m.InlandCliff = std::make_shared<engine::Material>("Talvik/CliffSlope");
  m.Ocean = m.Lake = m.Stream = std::make_shared<engine::Material>("Talvik/OceanFlow");
  return Talvik::Scenes::BuildTerrainLayers()->LoadTerrain(*zip, m);
}

}  // namespace seaside
