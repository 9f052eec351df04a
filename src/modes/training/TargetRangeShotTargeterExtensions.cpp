/*
 * Works out the point a target range is aimed at from the hole map's dogleg lines and sets up the
 * shot targeter around it. Stage asks GetDefaultTargetPosition, which tries
 * GetTargetRangeTopPosition on the published map and settles for the origin when that gives
 * nothing. Activate and Deactivate switch the same four targeter settings on and off;
 * StageAndActivate places the positions first and enables the aim after that.
 */
#include "src/modes/training/TargetRangeShotTargeterExtensions.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/environment/holemap/HoleInfo.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/layout/DoglegLine.h"
#include "src/environment/layout/DoglegLines.h"

namespace Talvik::GameModes::TargetRange {

using Features::HoleMap::DoglegOrderType;
using Features::Targeting::IShotTargeter;

std::optional<engine::Vector3> TargetRangeHoleMapExtensions::GetTargetRangeTopPosition(
    const Features::HoleMap::IHoleMap* holeMap) {
  Features::HoleMap::DoglegLines* lines = holeMap ? holeMap->DoglegLines() : nullptr;
  std::vector<engine::Vector3> ends;
  for (int i = 0; lines && i < lines->Count(); ++i) {
    Features::HoleMap::DoglegLine* line = lines->Item(i);
    if (!line || !line->Points()) continue;
    if (engine::Transform* last = line->LastPoint()) ends.push_back(last->position());
  }
  if (ends.empty()) return std::nullopt;
  // A null map leaves `ends` empty and has returned above, so holeMap can be dereferenced from
  // here on.
  const Features::HoleMap::HoleInfo* info = holeMap->HoleInfo();
  switch (info ? info->DoglegOrderType : DoglegOrderType::NoOrder) {
    case DoglegOrderType::NoOrder:
    case DoglegOrderType::LongShort:
      return ends[0];
    case DoglegOrderType::LeftRight:
      // Ends at (-10, 0, 200) and (10, 0, 220) give (0, 0, 210); a single usable end is taken as
      // it is.
      return ends.size() > 1 ? (ends[0] + ends[1]) * 0.5f : ends[0];
  }
  return std::nullopt;
}

engine::Vector3 TargetRangeShotTargeterExtensions::GetDefaultTargetPosition() {
  if (auto top = TargetRangeHoleMapExtensions::GetTargetRangeTopPosition(Features::HoleMap::HoleMapProvider::Instance()))
    return *top;
  engine::Log::Warning("TargetRange: the hole has no dogleg line to aim along; the pin is at the origin.");
  return engine::Vector3();
}

void TargetRangeShotTargeterExtensions::Stage(IShotTargeter& targeter, const engine::Vector3& originPos,
                                              std::optional<engine::Vector3> targetPos) {
  const engine::Vector3 top = GetDefaultTargetPosition();
  // With the ball at z = 0 and the top at z = 200, a missing target falls at z = 100. The pin is
  // at the top in either case.
  targeter.SetModelPositionsAndMode(originPos, targetPos.value_or((originPos + top) * 0.5f), top,
                                    Features::Targeting::ShotTargeterMode::Default);
}

void TargetRangeShotTargeterExtensions::Activate(IShotTargeter& targeter) {
  targeter.SetShouldAdjustDistancePanelsForPinPosition(true);
  targeter.SetTargetingEnabled(true);
  targeter.SetDistancePanelsEnabled(true);
  targeter.SetIsTouchEnabled(true);
}

void TargetRangeShotTargeterExtensions::Deactivate(IShotTargeter& targeter) {
  targeter.SetShouldAdjustDistancePanelsForPinPosition(false);
  targeter.SetTargetingEnabled(false);
  targeter.SetDistancePanelsEnabled(false);
  targeter.SetIsTouchEnabled(false);
}

void TargetRangeShotTargeterExtensions::StageAndActivate(IShotTargeter& targeter, const engine::Vector3& originPos,
                                                         std::optional<engine::Vector3> targetPos) {
  Stage(targeter, originPos, targetPos);
  Activate(targeter);
}

}  // namespace Talvik::GameModes::TargetRange
