#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "src/environment/holemap/HoleMapChannelSO.h"

namespace Talvik::Features::Targeting {

// Watches whether anything on the shot-target layer lies between the pin and the camera.
class GreenHitDetector final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Targeting.GreenHitDetector")
 public:
  // Scene data.
  std::shared_ptr<HoleMap::HoleMapChannelSO> holeMapChannel;
  float _sphereCastRadius = 0.5f;

  engine::Event<bool> GreenHitDetected;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Ref<engine::Transform> _pin;
  engine::Ref<engine::Transform> _mainCamera;
  bool _hitsWithGreen = false;
  engine::EventToken _loadToken;
};

}  // namespace Talvik::Features::Targeting
