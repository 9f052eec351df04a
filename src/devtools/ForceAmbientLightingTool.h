#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "src/environment/biome/AmbientLightingOverride.h"

namespace Talvik::Features::HoleMap::Dev {

// Holds the scene's ambient light at one preset, whatever the biome set.
class ForceAmbientLightingTool : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleMap.Dev.ForceAmbientLightingTool")
 public:
  std::shared_ptr<const AmbientSHLightingPreset> _ambientLighting;  // scene data

  void Apply();

  const engine::MessageTable* Messages() const override;

 protected:
  void Awake() override { Apply(); }
  void OnEnable() override { Apply(); }
  void Start() override { Apply(); }
};

}  // namespace Talvik::Features::HoleMap::Dev
