#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace Talvik::Features::HoleMap {

// The renderer's environment of a biome: sky, fog, reflections and shadow strengths.
struct HoleMapRenderSettings {
  std::shared_ptr<engine::Material> _skyboxMat;
  engine::Color _realtimeShadowColor{0.42f, 0.478f, 0.627f, 1.0f};
  engine::Color _fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float _fogDensity = 0.01f;
  float _blobShadowStrength = 1.0f;
  float _directShadowStrength = 1.0f;
  engine::Color _shadowTint{1.0f, 1.0f, 1.0f, 1.0f};
  bool fog = true;
  engine::FogMode fogMode = engine::FogMode::ExponentialSquared;
  engine::DefaultReflectionMode reflectionSource = engine::DefaultReflectionMode::Skybox;
  int reflectionResolution = 128;
  float reflectionIntensityMultiplier = 1.0f;
  int reflectionBounces = 1;
  float haloStrength = 0.5f;
  float flareFadeSpeed = 3.0f;
  float flareStrength = 1.0f;

  // Shader globals first, then the renderer's environment.
  void ApplySettings() const;
};

}  // namespace Talvik::Features::HoleMap
