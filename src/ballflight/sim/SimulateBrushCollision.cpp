/*
 * Raises the ball's rigidbody drag while it overlaps tree-layer triggers: the ball's trigger
 * events change a count, and the count picks the drag. The subscriptions last from OnEnable to
 * OnDisable.
 */
#include "src/ballflight/sim/SimulateBrushCollision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "src/ballflight/sim/SimBall.h"
#include "src/shared/util/Layers.h"

namespace Talvik::Features::ShotSim {
namespace {

bool IsTree(const PhysicsEvent& e) {
  engine::Collider* c = e.OtherCollider.get();
  return c && c->gameObject()->layer() == Shared::Layers::Get().TreeLayer;
}

}  // namespace

void SimulateBrushCollision::Awake() {
  _rb = GetComponent<engine::Rigidbody>();
  _ball = GetComponent<SimBall>();
  // Taken once here, because UpdateDrag later overwrites the body's drag and needs this value to
  // restore it.
  if (_rb) _defaultDrag = _rb->drag();
}

void SimulateBrushCollision::OnEnable() {
  if (!_ball) return;
  _enterToken = _ball->OnSimTriggerEnter.Add(this, [this](const PhysicsEvent& e) { OnBallTriggerEnter(e); });
  _exitToken = _ball->OnSimTriggerExit.Add(this, [this](const PhysicsEvent& e) { OnBallTriggerExit(e); });
}

void SimulateBrushCollision::OnDisable() {
  if (!_ball) return;
  _ball->OnSimTriggerEnter.Remove(_enterToken);
  _ball->OnSimTriggerExit.Remove(_exitToken);
}

void SimulateBrushCollision::OnBallTriggerEnter(const PhysicsEvent& e) {
  if (!IsTree(e)) return;
  // A count copes with overlapping trees: entering two and leaving one gives 2 - 1 = 1, so
  // BrushDrag stays on.
  _numCollisions += 1;
  UpdateDrag();
}

void SimulateBrushCollision::OnBallTriggerExit(const PhysicsEvent& e) {
  if (!IsTree(e)) return;
  _numCollisions -= 1;
  UpdateDrag();
}

void SimulateBrushCollision::UpdateDrag() {
  if (_rb) _rb->SetDrag(_numCollisions <= 0 ? _defaultDrag : BrushDrag);
}

}  // namespace Talvik::Features::ShotSim
