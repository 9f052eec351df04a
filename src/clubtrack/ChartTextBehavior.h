#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace Talvik::GameModes::ClubTrack {

// Keeps a chart label turned towards the camera within the y-z plane, never past lying flat
// or standing upright.
class ChartTextBehavior : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.ClubTrack.ChartTextBehavior")
 public:
  engine::Ref<engine::Camera> _mainCamera;
  void Awake() override;
  void Update() override;
};

}  // namespace Talvik::GameModes::ClubTrack
