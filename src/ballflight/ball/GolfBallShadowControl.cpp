/*
 * Follows the ball each frame, casting along the light's direction to find where its shadow meets
 * the terrain, then places, scales and fades a plane there. Start must first store the light, the
 * plane's original scale and its material, which LateUpdate builds on.
 */
#include "src/ballflight/ball/GolfBallShadowControl.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "src/shared/util/FloatExtensions.h"
#include "src/shared/util/TerrainUtil.h"

namespace Talvik::Features::Ball {

using Shared::FloatExtensions;

void GolfBallShadowControl::Start() {
  auto lights = engine::Registry<engine::Light>::Enabled();
  // The first enabled light serves as the sun; with none, LateUpdate casts straight down.
  if (!lights.empty()) _sunTransform = lights[0]->transform();
  if (engine::GameObject* plane = _shadowPlane.get()) {
    _shadowPlaneScale = plane->transform()->localScale();
    if (auto* renderer = plane->GetComponent<engine::MeshRenderer>()) _material = renderer->material();
  }
}

void GolfBallShadowControl::LateUpdate() {
  GolfBall* ball = _golfBall.get();
  engine::GameObject* shadowPlane = _shadowPlane.get();
  if (!ball || !shadowPlane) return;
  const engine::Vector3 p = ball->transform()->position();
  // A move shorter than 0.00001 (1e-10 squared) counts as resting and saves the terrain sample.
  if (!RaycastStaticBall && (p - _lastSampledBallPosition).sqrMagnitude() < 1e-10f) return;
  _lastSampledBallPosition = p;
  engine::Transform* sun = _sunTransform.get();
  const engine::Vector3 s = sun ? sun->forward() : engine::Vector3::down();
  const float r = GolfBall::TypicalBallRadius;
  engine::RaycastHit hit;
  // The cast starts at the ball's lowest point, drawn back one radius towards the light. With
  // light from straight above the two shifts cancel and it starts at the centre.
  if (!Shared::TerrainUtil::SampleTerrain(p - engine::Vector3::up() * r - s * r, s, hit)) {
    shadowPlane->SetActive(false);
    return;
  }
  const float d = std::fabs(p.y - hit.point.y);
  const bool preHit = ball->IsPreHit;
  // Scale runs from 1 at ground level to 2 at a height of 1 and above. Before the hit it is
  // multiplied further, while the opacity is replaced by a fixed value.
  const float scale = FloatExtensions::FitClamped(d, 0, MaxScaleGroundDistance, 1, MaxScale) *
                      (preHit ? _preHitScaleMultiplier : 1.0f);
  const float lift = FloatExtensions::FitClamped(d, 0, 1, 0.005f, 0.02f);
  const float alpha = preHit ? _preHitAlpha : FloatExtensions::FitClamped(d, 0, FadeDistance, MaxShadowOpacity, 0);
  engine::Vector3 h(s.x, 0.0f, s.z);
  // Light from nearly overhead has no usable horizontal direction, so the sideways shift becomes
  // zero rather than a division by almost nothing.
  h = h.magnitude() > 1e-5f ? h.normalized() : engine::Vector3::zero();

  engine::Transform* plane = shadowPlane->transform();
  plane->SetLocalScale(_shadowPlaneScale * scale);
  plane->SetPositionAndRotation(hit.point + h * r + engine::Vector3::up() * lift,
                                engine::Quaternion::FromToRotation(engine::Vector3::back(), hit.normal));
  // The original scale is multiplied afresh each time, so changes never build up, and a missing
  // material only leaves out the fade.
  if (_material) _material->SetFloat("_GolfBallShadowAlpha", alpha);
  shadowPlane->SetActive(true);
}

void GolfBallShadowControl::OnDestroy() {
  // The plane need not be a child of this object, so it would not reliably go away with it.
  if (engine::GameObject* plane = _shadowPlane.get()) engine::Object::Destroy(plane);
}

}  // namespace Talvik::Features::Ball
