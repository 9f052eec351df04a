#pragma once

namespace Talvik::GameModes::Training {

// Front, middle and back of the green from a player position (metres).
struct GreenDistances {
  float FrontDistance = 0.0f;
  float MiddleDistance = 0.0f;
  float BackDistance = 0.0f;
};

}  // namespace Talvik::GameModes::Training
