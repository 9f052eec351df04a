#pragma once

#include "engine/core/Transform.h"
#include "src/ballflight/ball/GolfBallManager.h"
#include "src/shared/util/PrefabPool.h"

namespace Talvik::Features::Ball {

// The ball manager of the playing scenes: each new ball's impact effects get the scene's
// audio pool and particle parent.
class TypicalGolfBallManager final : public GolfBallManager {
  TALVIK_TYPE("Talvik.Features.Ball.TypicalGolfBallManager")
 public:
  // Scene data.
  engine::Ref<Shared::PrefabPool> _audioSourcePool;
  engine::Ref<engine::Transform> _pfxParent;

  GolfBall* CreateBall(const engine::Vector3& position, bool alignToSurface) override;
};

}  // namespace Talvik::Features::Ball
