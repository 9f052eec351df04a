#pragma once

#include <optional>

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "src/environment/holemap/IHoleMap.h"
#include "src/shared/util/Singleton.h"

namespace Talvik::GameModes::DistanceRange {

// The point every distance-range shot is aimed at: its object's position.
class DistanceRangeTarget : public Shared::Singleton<DistanceRangeTarget> {
  TALVIK_TYPE("Talvik.GameModes.DistanceRange.DistanceRangeTarget")
 public:
  // Along +z from the player when the hole has no top position to place the target by.
  static constexpr float FallbackDistance = 150;

  // Half way between the player and the range's top position.
  void Initialize(const engine::Vector3& playerPosition);
  engine::Vector3 Position() const { return transform()->position(); }
};

struct DistanceRangeHoleMapExtensions {
  // The last point of the hole's first dogleg line; none without a line or without points.
  static std::optional<engine::Vector3> GetDistanceRangeTopPosition(const Features::HoleMap::IHoleMap* holeMap);
};

}  // namespace Talvik::GameModes::DistanceRange
