#include "src/ballflight/ball/TypicalGolfBallManager.h"

#include "engine/core/GameObject.h"
#include "src/ballflight/effects/ImpactFX.h"

namespace Talvik::Features::Ball {

GolfBall* TypicalGolfBallManager::CreateBall(const engine::Vector3& position, bool alignToSurface) {
  GolfBall* ball = GolfBallManager::CreateBall(position, alignToSurface);
  if (!ball) return nullptr;
  // A ball template without impact effects stays silent; that is the template's choice.
  if (auto* fx = ball->gameObject()->GetComponent<Effects::ImpactFX>()) {
    fx->BallImpactAudioSourcePool = _audioSourcePool;
    fx->PfxParent = _pfxParent;
  }
  return ball;
}

}  // namespace Talvik::Features::Ball
