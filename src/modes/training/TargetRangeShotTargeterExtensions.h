#pragma once

#include <optional>

#include "engine/math/Vector3.h"
#include "src/environment/holemap/IHoleMap.h"
#include "src/views/targeting/IShotTargeter.h"

namespace Talvik::GameModes::TargetRange {

// The range's top: where its dogleg lines end (one line's end, or the middle of two side by side).
struct TargetRangeHoleMapExtensions {
  static std::optional<engine::Vector3> GetTargetRangeTopPosition(const Features::HoleMap::IHoleMap* holeMap);
};

// Staging of the aim on the target range: the pin stands at the range's top.
struct TargetRangeShotTargeterExtensions {
  // The top of the published hole map; the origin (with a warning) when there is none.
  static engine::Vector3 GetDefaultTargetPosition();
  // Target `targetPos`, or half way from `originPos` to the top.
  static void Stage(Features::Targeting::IShotTargeter& targeter, const engine::Vector3& originPos,
                    std::optional<engine::Vector3> targetPos = std::nullopt);
  static void Activate(Features::Targeting::IShotTargeter& targeter);
  static void Deactivate(Features::Targeting::IShotTargeter& targeter);
  static void StageAndActivate(Features::Targeting::IShotTargeter& targeter, const engine::Vector3& originPos,
                               std::optional<engine::Vector3> targetPos = std::nullopt);
};

}  // namespace Talvik::GameModes::TargetRange
