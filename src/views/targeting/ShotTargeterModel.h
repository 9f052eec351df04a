#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "src/environment/teemarkers/TeeBoxMarkerPoints.h"
#include "src/shared/ui/UpdateAtInterval.h"
#include "src/views/targeting/ShotTargeterMode.h"

namespace Talvik::Features::Targeting {

// The aim of the next shot: where the player (the ball at address) stands, where the player
// aims and where the pin is, the aim mode, the derived values and the drag flags. The position
// setters apply the aim rules (target within 400 m of the origin and at least 1 m from the
// player, on the putting line in putting mode, on the ground; the player inside the tee area
// while moved there and back on the island when it leaves it); the values are recomputed at
// most every 0.1 s of real time after a change. Flag events are raised before the new value is
// stored, so a handler still reads the old one.
class ShotTargeterModel final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Targeting.ShotTargeterModel")
 public:
  // Scene data: length of a smooth target move.
  float transitionTime = 0.5f;

  ShotTargeterValues Values;

  engine::Event<> OnPositionsReset;
  engine::Event<> OnTargetPositionUpdated;
  engine::Event<> OnPlayerPositionUpdated;
  engine::Event<> OnPinPositionUpdated;
  engine::Event<> OnValuesUpdated;
  engine::Event<bool> OnTargetingStateChanged;
  engine::Event<bool> OnPlayerMovementStateChanged;
  engine::Event<bool> OnPinMovementStateChanged;
  engine::Event<bool> OnMovingPlayingInTeeBoxStateChanged;

  const engine::Vector3& PlayerPosition() const { return _playerPosition; }
  const engine::Vector3& TargetPosition() const { return _targetPosition; }
  const engine::Vector3& PinPosition() const { return _pinPosition; }
  ShotTargeterMode Mode() const { return _mode; }

  bool IsActivelyTargeting() const { return _isActivelyTargeting; }
  void SetIsActivelyTargeting(bool value);
  bool IsActivelyMovingPlayer() const { return _isActivelyMovingPlayer; }
  void SetIsActivelyMovingPlayer(bool value);
  bool IsActivelyMovingPin() const { return _isActivelyMovingPin; }
  void SetIsActivelyMovingPin(bool value);
  // Written by the shot targeter only.
  bool IsActivelyMovingTeeBoxPosition() const { return _isActivelyMovingTeeBoxPosition; }
  void SetIsActivelyMovingTeeBoxPosition(bool value);

  void SetMode(ShotTargeterMode mode);
  // Stages a new aim: player and pin stored as given, the target only dropped onto the ground.
  void ResetPositions(const engine::Vector3& playerPosition, const engine::Vector3& targetPosition,
                      const engine::Vector3& pinPosition);
  // Each returns what it stored. A position that is not finite is ignored (the stored one is
  // returned).
  engine::Vector3 SetTargetPosition(engine::Vector3 targetPosition);
  engine::Vector3 SetPlayerPosition(engine::Vector3 playerPosition);
  engine::Vector3 SetPinPosition(engine::Vector3 pinPosition);
  void SetTeeArea(const TeeBoxMarkers::TeeBoxMarkerPoints& area) { _teeArea = area; }
  const TeeBoxMarkers::TeeBoxMarkerPoints& TeeArea() const { return _teeArea; }
  void EndAllMovement();
  // Moves the target to the point over transitionTime (at once when it is within 10 m).
  void StartSmoothTargetPosition(engine::Vector3 finalPosition);
  bool CalculateIsRightOfFlag(const engine::Vector3& targetPosition) const;
  void ComputeValues();

  void RaiseOnValuesUpdated() { OnValuesUpdated.Raise(); }
  void RaiseOnPositionsReset() { OnPositionsReset.Raise(); }
  void RaiseOnTargetPositionUpdated() { OnTargetPositionUpdated.Raise(); }
  void RaiseOnPlayerPositionUpdated() { OnPlayerPositionUpdated.Raise(); }
  void RaiseOnPinPositionUpdated() { OnPinPositionUpdated.Raise(); }

  // The aim rules, for the model's setters and their tests.
  static engine::Vector3 ClampTargetDistance(engine::Vector3 target, const engine::Vector3& player,
                                             float minDistance, float maxDistance);
  static engine::Vector3 CalculatePuttingTargetPosition(const engine::Vector3& target, const engine::Vector3& player,
                                                        const engine::Vector3& pin);
  static engine::Vector3 CalculateTeeBoxMovingPosition(engine::Vector3 position,
                                                       const TeeBoxMarkers::TeeBoxMarkerPoints& area);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnUpdateAtInterval();
  bool RefuseNonFinite(const engine::Vector3& position, const char* what);
  engine::Routine SmoothTargetRoutine(engine::Vector3 finalPosition);

  engine::Vector3 _playerPosition;
  engine::Vector3 _targetPosition;
  engine::Vector3 _pinPosition;
  ShotTargeterMode _mode = ShotTargeterMode::Default;
  Shared::UpdateAtInterval _updateAtInterval;
  engine::EventToken _intervalToken;
  engine::Coroutine activeTransition;
  engine::Vector3 lastIntendedPosition;
  TeeBoxMarkers::TeeBoxMarkerPoints _teeArea;
  bool _isActivelyTargeting = false;
  bool _isActivelyMovingPlayer = false;
  bool _isActivelyMovingTeeBoxPosition = false;
  bool _isActivelyMovingPin = false;
  bool _warnedNonFinite = false;
};

}  // namespace Talvik::Features::Targeting
