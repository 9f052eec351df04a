#pragma once

#include <array>
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class Light;
class Material;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };
enum class DefaultReflectionMode { Skybox = 0, Custom = 1 };

// Second-order spherical harmonics of RGB light: coefficients [channel][basis 0..8].
struct SphericalHarmonicsL2 {
  std::array<std::array<float, 9>, 3> c{};
  float operator()(int rgb, int coefficient) const { return c[rgb][coefficient]; }
  float& operator()(int rgb, int coefficient) { return c[rgb][coefficient]; }
  void Clear() { c = {}; }
  // Adds a constant light of colour `color` from every direction.
  void AddAmbientLight(Color color);
  // Irradiance-convolved colour seen by a surface facing `normal` (what shaders evaluate).
  Color Evaluate(Vector3 normal) const;
  bool operator==(const SphericalHarmonicsL2&) const = default;
};

// The scene's environment for every camera: ambient light, fog, sky, reflections, the sun.
struct RenderSettings {
  static inline AmbientMode ambientMode = AmbientMode::Skybox;
  static inline Color ambientLight = Color(0.212f, 0.227f, 0.259f, 1.0f);
  static inline Color ambientSkyColor = Color(0.212f, 0.227f, 0.259f, 1.0f);
  static inline Color ambientEquatorColor = Color(0.114f, 0.125f, 0.133f, 1.0f);
  static inline Color ambientGroundColor = Color(0.047f, 0.043f, 0.035f, 1.0f);
  static inline float ambientIntensity = 1.0f;
  static inline SphericalHarmonicsL2 ambientProbe{};

  static inline bool fog = false;
  static inline Color fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
  static inline FogMode fogMode = FogMode::ExponentialSquared;
  static inline float fogDensity = 0.01f;
  static inline float fogStartDistance = 0.0f;
  static inline float fogEndDistance = 300.0f;

  static inline std::shared_ptr<Material> skybox{};
  static inline Ref<Light> sun{};
  static inline Color subtractiveShadowColor = Color(0.42f, 0.478f, 0.627f, 1.0f);

  static inline DefaultReflectionMode defaultReflectionMode = DefaultReflectionMode::Skybox;
  static inline int defaultReflectionResolution = 128;
  static inline float reflectionIntensity = 1.0f;
  static inline int reflectionBounces = 1;
  static inline float haloStrength = 0.5f;
  static inline float flareFadeSpeed = 3.0f;
  static inline float flareStrength = 1.0f;

  // The sun if set and alive, else the first enabled directional light, else none.
  static Light* ActiveSun();
  // The ambient probe the shaders get: ambientProbe in Skybox/Custom mode, the flat or trilight colours otherwise.
  static SphericalHarmonicsL2 EffectiveAmbientProbe();
  // Back to the defaults above (tests, scene teardown).
  static void Reset();
};

}  // namespace engine
