/*
 * Gives the distance range's player an Initialize that does nothing when called.
 */
#include "src/modes/distancerange/DistanceRangePlayer.h"

#include "engine/core/GameObject.h"

namespace Talvik::GameModes::DistanceRange {

void DistanceRangePlayer::Initialize() {}

}  // namespace Talvik::GameModes::DistanceRange
