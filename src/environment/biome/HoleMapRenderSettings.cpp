/*
 * Copies one biome's stored values into state that all rendering shares: three shader globals
 * through ShaderGlobalsUtil, then the static fields of RenderSettings. Nothing is saved first, so
 * the biome applied last wins, and a field dropped from the list would keep the previous biome's
 * value.
 */
#include "src/environment/biome/HoleMapRenderSettings.h"

#include "src/shared/render/ShaderGlobalsUtil.h"

namespace Talvik::Features::HoleMap {

void HoleMapRenderSettings::ApplySettings() const {
  using Shared::ShaderGlobalsUtil;
  using engine::RenderSettings;
  ShaderGlobalsUtil::SetBlobShadowStrength(_blobShadowStrength);
  ShaderGlobalsUtil::SetShadowTint(_shadowTint);
  ShaderGlobalsUtil::SetDirectShadowStrength(_directShadowStrength);
  // A null material is assigned too, so the sky of an earlier biome does not linger.
  RenderSettings::skybox = _skyboxMat;
  RenderSettings::subtractiveShadowColor = _realtimeShadowColor;
  RenderSettings::defaultReflectionMode = reflectionSource;
  RenderSettings::defaultReflectionResolution = reflectionResolution;
  RenderSettings::reflectionIntensity = reflectionIntensityMultiplier;
  RenderSettings::reflectionBounces = reflectionBounces;
  RenderSettings::fog = fog;
  RenderSettings::fogColor = _fogColor;
  RenderSettings::fogMode = fogMode;
  RenderSettings::fogDensity = _fogDensity;
  RenderSettings::haloStrength = haloStrength;
  RenderSettings::flareFadeSpeed = flareFadeSpeed;
  RenderSettings::flareStrength = flareStrength;
}

}  // namespace Talvik::Features::HoleMap
