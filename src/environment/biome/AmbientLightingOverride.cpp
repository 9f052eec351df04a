/*
 * Unpacks seven shader vectors into nine coefficients per colour channel and installs the result.
 */
#include "src/environment/biome/AmbientLightingOverride.h"

#include "engine/render/RenderSettings.h"

namespace Talvik::Features::HoleMap {

void AmbientLightingOverride::ApplyToAmbientProbe(const AmbientSHLightingPreset& p) {
  engine::SphericalHarmonicsL2 sh;
  auto fill = [&](int ch, const engine::Vector4& a, const engine::Vector4& b, float c) {
    // a.w is coefficient 0 and a.y, a.z, a.x are 1 to 3; b fills 4 to 7 and c is 8.
    const float values[9] = {a.w, a.y, a.z, a.x, b.x, b.y, b.z, b.w, c};
    for (int i = 0; i < 9; ++i) sh(ch, i) = values[i];
  };
  fill(0, p.SHAr, p.SHBr, p.SHC.x);
  fill(1, p.SHAg, p.SHBg, p.SHC.y);
  fill(2, p.SHAb, p.SHBb, p.SHC.z);
  engine::RenderSettings::ambientMode = engine::AmbientMode::Skybox;
  engine::RenderSettings::ambientProbe = sh;
}

}  // namespace Talvik::Features::HoleMap
