#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/camrig/VirtualCamera.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
class VirtualCamera;
}  // namespace engine

// Base of every club-track chart: its normal and top-down virtual cameras and the object
// that dragging moves. Lives outside the feature namespace, as the charts' scenes name it.
class ClubTrackChart : public engine::Behaviour {
  TALVIK_TYPE("ClubTrackChart")
 public:
  engine::VirtualCamera* Target() const { return _target.get(); }
  engine::VirtualCamera* TopDownTarget() const { return _topDownTarget.get(); }
  engine::Transform* TargetParent() const { return _targetParent.get(); }

  void SetStartPosition();
  void ResetPosition();
  virtual void SetFieldOfView(float fieldOfView);

  // Scene data.
  engine::Ref<engine::VirtualCamera> _target;
  engine::Ref<engine::VirtualCamera> _topDownTarget;
  engine::Ref<engine::Transform> _targetParent;
  engine::Vector3 _startPosition;

 protected:
  // The start step. It runs when the chart is created (its object first becomes active), not
  // before its first frame: the host may fill a chart in the very message that shows it.
  // Overrides run the base step first.
  virtual void StartStep() { SetStartPosition(); }
  void Awake() override { StartStep(); }
};
