/*
 * Lets a game mode stage a shot, switch the aiming parts on and off, and read or move the target
 * without knowing the class behind it. Each of the two movement switches has a matching event that
 * carries the new state.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/core/TypeName.h"
#include "engine/math/Vector3.h"
#include "src/environment/teemarkers/TeeBoxMarkerPoints.h"
#include "src/views/targeting/ShotTargeterMode.h"

namespace Talvik::Features::Targeting {

// The shot targeter as the game modes see it.
class IShotTargeter {
  TALVIK_INTERFACE_TYPE("Talvik.Features.Targeting.IShotTargeter")
 public:
  virtual ~IShotTargeter() = default;
  virtual bool ShouldAdjustDistancePanelsForPinPosition() const = 0;
  virtual void SetShouldAdjustDistancePanelsForPinPosition(bool value) = 0;
  virtual bool TargetingEnabled() const = 0;
  virtual void SetTargetingEnabled(bool value) = 0;
  virtual bool DistancePanelsEnabled() const = 0;
  virtual void SetDistancePanelsEnabled(bool value) = 0;
  virtual ShotTargeterMode Mode() const = 0;
  virtual void SetMode(ShotTargeterMode mode) = 0;
  virtual engine::Vector3 TargetPosition() const = 0;
  virtual bool IsTouchEnabled() const = 0;
  virtual void SetIsTouchEnabled(bool value) = 0;
  // Takes the whole layout of a shot in one call, so listeners get one reset instead of three
  // separate moves.
  virtual void SetModelPositionsAndMode(const engine::Vector3& playerPosition, const engine::Vector3& targetPosition,
                                        const engine::Vector3& pinPosition, ShotTargeterMode mode) = 0;
  // Returns the position really taken, which can differ from the one asked for: ShotTargeter hands
  // back what its model stored.
  virtual engine::Vector3 UpdateTargetPosition(const engine::Vector3& targetPosition) = 0;
  virtual bool PlayerMovementActive() const = 0;
  virtual void SetPlayerMovementActive(bool value) = 0;
  virtual bool TeeBoxMovementActive() const = 0;
  virtual void SetTeeBoxMovementActive(bool value) = 0;
  // Handed out by reference so that callers can add and remove their own listeners.
  virtual engine::Event<bool>& OnPlayerMovementStateChanged() = 0;
  virtual engine::Event<bool>& OnTeeBoxMovementStateChanged() = 0;
  virtual void SetTeeArea(const TeeBoxMarkers::TeeBoxMarkerPoints& area) = 0;
};

}  // namespace Talvik::Features::Targeting
