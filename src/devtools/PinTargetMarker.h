#pragma once

#include "engine/core/Component.h"

namespace Talvik::Developer {

// Keeps its object (tagged "ShotTarget") on the loaded hole's active pin, so mock shots aim
// there in scenes without an aim model.
class PinTargetMarker : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Developer.PinTargetMarker")
 protected:
  void Awake() override;
  void LateUpdate() override;
};

}  // namespace Talvik::Developer
