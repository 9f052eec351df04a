/*
 * Works out the ambient light the scene settings stand for, picks the sun and restores the
 * defaults. EffectiveAmbientProbe either copies the stored probe or builds coefficients from the
 * ambient colours, and Evaluate turns coefficients back into a colour for a normal. The scales
 * used for building are the inverses of Evaluate's basis factors, so the two must change together.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/core/Registry.h"

namespace engine {

namespace {
// Projection of a constant radiance onto the first basis function: 2 sqrt(pi).
constexpr float ConstantToL0 = 3.5449077f;
}  // namespace

void SphericalHarmonicsL2::AddAmbientLight(Color color) {
  // Adds to what is there, so several lights sum up. Red 0.5 stores about 1.7725, and Evaluate's
  // 0.282095 brings it back to 0.5 for any normal.
  c[0][0] += color.r * ConstantToL0;
  c[1][0] += color.g * ConstantToL0;
  c[2][0] += color.b * ConstantToL0;
}

Color SphericalHarmonicsL2::Evaluate(Vector3 n) const {
  // Basis in the usual order (1, y, z, x, xy, yz, 3z^2-1, xz, x^2-y^2), each band
  // scaled by its cosine-lobe factor over pi (1, 2/3, 1/4).
  const float basis[9] = {0.282095f,
                          0.488603f * n.y * (2.0f / 3.0f),
                          0.488603f * n.z * (2.0f / 3.0f),
                          0.488603f * n.x * (2.0f / 3.0f),
                          1.092548f * n.x * n.y * 0.25f,
                          1.092548f * n.y * n.z * 0.25f,
                          0.315392f * (3.0f * n.z * n.z - 1.0f) * 0.25f,
                          1.092548f * n.x * n.z * 0.25f,
                          0.546274f * (n.x * n.x - n.y * n.y) * 0.25f};
  float rgb[3] = {0, 0, 0};
  for (int ch = 0; ch < 3; ++ch)
    for (int k = 0; k < 9; ++k) rgb[ch] += c[ch][k] * basis[k];
  return Color(rgb[0], rgb[1], rgb[2], 1.0f);
}

Light* RenderSettings::ActiveSun() {
  // A sun that was set wins as it is: neither its type nor its enabled state is checked.
  if (Light* s = sun.get()) return s;
  for (Light* l : Registry<Light>::Enabled())
    if (l->type == LightType::Directional) return l;
  return nullptr;
}

SphericalHarmonicsL2 RenderSettings::EffectiveAmbientProbe() {
  SphericalHarmonicsL2 sh;
  switch (ambientMode) {
    case AmbientMode::Skybox:
    case AmbientMode::Custom:
      // The stored probe is passed on unscaled; ambientIntensity acts only on the colours of the
      // other two modes.
      sh = ambientProbe;
      break;
    case AmbientMode::Flat:
      sh.AddAmbientLight(ambientLight * ambientIntensity);
      break;
    case AmbientMode::Trilight: {
      // Sky from above, equator around, ground from below: the average plus a vertical band.
      Color mean = (ambientSkyColor + ambientEquatorColor * 2.0f + ambientGroundColor) * 0.25f * ambientIntensity;
      // The weights 1, 2 and 1 over 4 add up to one, so three equal colours give that same colour
      // in every direction.
      sh.AddAmbientLight(mean);
      Color vertical = (ambientSkyColor - ambientGroundColor) * 0.5f * ambientIntensity;
      // Linear band so that Evaluate(up) - Evaluate(down) = sky - ground.
      const float toL1 = 1.0f / (0.488603f * (2.0f / 3.0f));
      // Index 1 is the basis function that follows n.y. With sky 1, equator 0.5, ground 0 and
      // intensity 1, mean and vertical are both 0.5, so Evaluate gives 1 facing up, 0.5 sideways
      // and 0 facing down.
      sh.c[0][1] += vertical.r * toL1;
      sh.c[1][1] += vertical.g * toL1;
      sh.c[2][1] += vertical.b * toL1;
      break;
    }
  }
  return sh;
}

// These values repeat the initialisers in the header, so a changed default has to be changed in
// both places.
void RenderSettings::Reset() {
  ambientMode = AmbientMode::Skybox;
  ambientLight = Color(0.212f, 0.227f, 0.259f, 1.0f);
  ambientSkyColor = Color(0.212f, 0.227f, 0.259f, 1.0f);
  ambientEquatorColor = Color(0.114f, 0.125f, 0.133f, 1.0f);
  ambientGroundColor = Color(0.047f, 0.043f, 0.035f, 1.0f);
  ambientIntensity = 1.0f;
  ambientProbe = {};
  fog = false;
  fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
  fogMode = FogMode::ExponentialSquared;
  fogDensity = 0.01f;
  fogStartDistance = 0.0f;
  fogEndDistance = 300.0f;
  skybox.reset();
  sun = nullptr;
  subtractiveShadowColor = Color(0.42f, 0.478f, 0.627f, 1.0f);
  defaultReflectionMode = DefaultReflectionMode::Skybox;
  defaultReflectionResolution = 128;
  reflectionIntensity = 1.0f;
  reflectionBounces = 1;
  haloStrength = 0.5f;
  flareFadeSpeed = 3.0f;
  flareStrength = 1.0f;
}

}  // namespace engine
