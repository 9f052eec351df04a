#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Talvik::GameModes::ClubTrack {

// The club-track scene's ball marker: two points of scene data and no behaviour.
class GolfBall : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.ClubTrack.GolfBall")
 public:
  engine::Vector3 _origin, _destination;
};

}  // namespace Talvik::GameModes::ClubTrack
