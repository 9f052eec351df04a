#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "src/ballflight/effects/GrassTypePreset.h"

namespace Talvik::Scenes {

// The three looks of one divot model: turf, wild ground and sand.
struct TurfMaterials {
  std::shared_ptr<engine::Material> grass, wilds, bunker;
};

// What divots, pitch marks and clumps are made of, shared by the playback effects and the
// divot bench. Each call makes fresh materials.
struct DivotLooks {
  static constexpr float DivotWidth = 0.18f, DivotLength = 0.3f;
  static constexpr float PitchSize = 0.24f;

  // A unit square lying on the ground (x and z), facing up.
  static std::shared_ptr<engine::Mesh> GroundQuad();
  // A small lump of turf: a box a little wider than high.
  static std::shared_ptr<engine::Mesh> ClumpMesh();
  static TurfMaterials DivotMaterials();
  static TurfMaterials PitchMaterials();
  static TurfMaterials ClumpMaterials();
  // The soft dark spot under a flying clump.
  static std::shared_ptr<engine::Material> ClumpShadowMaterial();
  // The surface presets, matched by the terrain's material names first; the refined tags
  // are found by name.
  static std::vector<std::shared_ptr<Features::Effects::GrassTypePreset>> Presets();
};

}  // namespace Talvik::Scenes
