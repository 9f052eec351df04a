#pragma once

#include "engine/math/Vector3.h"
#include "src/views/targeting/IShotTargeter.h"

namespace Talvik::GameModes::Training {

// Staging of the aim for hole play, with a default target along the hole's active dogleg line.
struct ShotTargeterExtensions {
  static constexpr float CheckDoglegLineDistance = 10;  // metres, the search step
  static constexpr float CheckDoglegLineLimit = 50;     // metres, the shortest distance searched backwards

  static void Stage(Features::Targeting::IShotTargeter& targeter, const engine::Vector3& playerPos,
                    const engine::Vector3& pinPos, const engine::Vector3& targetPos,
                    Features::Targeting::ShotTargeterMode mode);
  // The four aim switches, in this order: pin-adjusted panels, targeting, panels, touch.
  static void Activate(Features::Targeting::IShotTargeter& targeter);
  static void Deactivate(Features::Targeting::IShotTargeter& targeter);

  // The backward search's target when it finds one, else the forward search's.
  static engine::Vector3 GetDefaultTargetPosition(const engine::Vector3& playerPosition, const engine::Vector3& pinPosition,
                                                  float targetDistance);
  // From `targetDistance` down to just above 50 m in 10 m steps: the first line point (or the pin,
  // when nearer) on fairway or green with no tree, water, rock or foliage in the way.
  static bool GetDefaultTargetPositionBackward(const engine::Vector3& playerPosition, const engine::Vector3& pinPosition,
                                               float targetDistance, engine::Vector3& targetPosition);
  // From 10 m out in 10 m steps short of the pin: the first line point on fairway or green.
  static engine::Vector3 GetDefaultTargetPositionForward(const engine::Vector3& playerPosition,
                                                         const engine::Vector3& pinPosition);
};

}  // namespace Talvik::GameModes::Training
