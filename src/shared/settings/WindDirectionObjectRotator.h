#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

namespace Talvik::Shared {

// Turns its object about up to face the wind, keeping its tilt.
class WindDirectionObjectRotator : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.WindDirectionObjectRotator")
 public:
  float rotationAngleOffset = 0.0f;  // scene data: model forward to the arrow it shows, degrees

  void WindDirectionChanged(float direction);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnWindVelocityChanged(const engine::Vector3& velocity);

  engine::EventToken _windToken;
};

}  // namespace Talvik::Shared
