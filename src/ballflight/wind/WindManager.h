#pragma once

#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "src/ballflight/wind/WindEffectPropertiesSO.h"
#include "src/shared/settings/WindConditions.h"
#include "src/shared/util/Singleton.h"

namespace Talvik::Features::Wind {

// Turns the host's wind conditions into a wind velocity in the environment settings and
// publishes every wind velocity to the shaders.
class WindManager final : public Shared::Singleton<WindManager> {
  TALVIK_TYPE("Talvik.Features.Wind.WindManager")
 public:
  static constexpr float LowWindMinSpeed = 1.0f;  // mph
  static constexpr float LowWindMaxSpeed = 10.0f;
  static constexpr float MediumWindMaxSpeed = 20.0f;
  static constexpr float HighWindMaxSpeed = 30.0f;
  static constexpr float MphToMetresPerSecond = 0.44704f;

  // Scene data; none uses the asset defaults.
  const WindEffectPropertiesSO* _windEffectProperties = nullptr;
  engine::Vector2 DefaultWindVector{1.0f, 0.0f};

  // The (min, max) mph band of each condition, indexed by its value.
  const std::vector<std::pair<float, float>>& WindSpeedRanges() const { return _windSpeedRanges; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void GenerateWind();
  void PublishShaderWind();

  std::vector<std::pair<float, float>> _windSpeedRanges;
  engine::EventToken _conditionsToken;
  engine::EventToken _velocityToken;
};

}  // namespace Talvik::Features::Wind
