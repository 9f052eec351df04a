#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "src/ballflight/ball/GolfBall.h"

namespace Talvik::Features::Ball {

// Keeps a small shadow plane on the ground where the sun casts the ball's shadow.
class GolfBallShadowControl final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Ball.GolfBallShadowControl")
 public:
  static constexpr float FadeDistance = 2.0f;
  static constexpr float MaxScaleGroundDistance = 1.0f;
  static constexpr float MaxScale = 2.0f;
  static constexpr float MaxShadowOpacity = 0.7f;
  static constexpr bool RaycastStaticBall = false;

  // Scene data.
  engine::Ref<GolfBall> _golfBall;
  engine::Ref<engine::GameObject> _shadowPlane;  // need not be a child
  float _preHitScaleMultiplier = 1.1717f;
  float _preHitAlpha = 0.8f;

  const std::shared_ptr<engine::Material>& ShadowMaterial() const { return _material; }

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Transform> _sunTransform;
  engine::Vector3 _shadowPlaneScale = engine::Vector3::one();
  std::shared_ptr<engine::Material> _material;
  engine::Vector3 _lastSampledBallPosition;
};

}  // namespace Talvik::Features::Ball
