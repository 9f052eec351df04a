#pragma once

namespace Talvik::Shared {

// Values shared by several features of the component.
struct Constants {
  // Seconds of real time between two recomputations of the aim values while dragging.
  static constexpr float ShotTargeterUpdateInterval = 0.1f;
  // Largest horizontal distance of the aim point from the world origin, in metres: the map
  // shows a 1000 m square centred on the origin.
  static constexpr float ShotTargeterMaxDistanceFromCenter = 400.0f;
  // Smallest horizontal distance of the aim point from the player, in metres.
  static constexpr float ShotTargeterMinDistanceFromPlayer = 1.0f;
};

}  // namespace Talvik::Shared
