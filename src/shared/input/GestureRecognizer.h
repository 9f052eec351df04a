#pragma once

#include <memory>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "src/shared/input/GestureTouch.h"

namespace Talvik::Features::Gesture {

enum class GestureRecognizerState { Possible = 0, Began = 1, Executing = 2, Failed = 3, Ended = 4 };
TALVIK_ENUM_NAMES(GestureRecognizerState, Possible, Began, Executing, Failed, Ended)

// Turns the controller's accepted touches into one kind of gesture. A plain object shared by
// its user and the controller it is registered on; StateUpdated fires on every state update.
class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
 public:
  virtual ~GestureRecognizer() = default;

  GestureRecognizerState State() const { return _state; }
  GestureSource Source() const { return _source; }
  engine::Vector2 CurrentPosition;
  engine::Vector2 StartPosition;
  engine::Vector2 NetPosition() const { return CurrentPosition - StartPosition; }
  engine::Vector2 PositionDelta;
  float NetRotation = 0;
  float RotationDelta = 0;
  float NetScale = 1;
  float ScaleDelta = 1;
  float Duration = 0;

  engine::Event<GestureRecognizer*> StateUpdated;

  int MinimumNumberOfTouchesToTrack() const { return _minNumberOfTouches; }
  void SetMinimumNumberOfTouchesToTrack(int value);
  int MaximumNumberOfTouchesToTrack() const { return _maxNumberOfTouches; }
  void SetMaximumNumberOfTouchesToTrack(int value);

  bool CanRunSimultaneousWithGesture(const GestureRecognizer* other) const;
  // Symmetric: each may then run while the other is active.
  void AllowSimultaneousExecution(const std::shared_ptr<GestureRecognizer>& other);

  // Stores this frame's touches, updates the tracked ones and advances the state machine.
  void ProcessTouchInput(const std::vector<GestureTouch>* touches);
  void SetTouches(const std::vector<GestureTouch>* touches) { _touches = touches; }
  void UpdateTrackedTouches();
  virtual void ProcessTouchInput() = 0;
  virtual void ResetGestureValues();

  // Back to Ended without an event, touch list forgotten.
  void Reset();
  void UpdateState(GestureRecognizerState state);
  void RaiseStateUpdated();
  bool IsTrackedTouchCountWithinRange(int count) const;
  // Inches of finger travel for a pixel offset.
  static float CalculateDistance(float x, float y);
  static float CalculateDistance(engine::Vector2 v) { return CalculateDistance(v.x, v.y); }
  // CurrentPosition to the centre of the touches, PositionDelta to its movement.
  void UpdateGestureValues(const std::vector<GestureTouch>& touches);

  const std::vector<GestureTouch>& TrackedTouches() const { return _trackedTouches; }

 protected:
  bool TrackedInRange() const { return IsTrackedTouchCountWithinRange(static_cast<int>(_trackedTouches.size())); }
  engine::Vector2 TrackedCenter() const { return GestureTouchExtensions::Center(_trackedTouches); }
  void ResetAndUpdateState(GestureRecognizerState state);

  const std::vector<GestureTouch>* _touches = nullptr;
  std::vector<GestureTouch> _trackedTouches;
  std::vector<GestureTouch> _tempTrackedTouches;
  int _minNumberOfTouches = 1;
  int _maxNumberOfTouches = 1;

 private:
  GestureRecognizerState _state = GestureRecognizerState::Possible;
  GestureSource _source = GestureSource::Touch;
  std::vector<std::weak_ptr<GestureRecognizer>> _simultaneousGestures;
};

// One finger moving: begins after ThresholdUnits inches of travel or after resting longer than
// ThresholdTime seconds.
class PanGestureRecognizer : public GestureRecognizer {
 public:
  float ThresholdUnits = 0.1f;
  float ThresholdTime = 0.1f;
  using GestureRecognizer::ProcessTouchInput;
  void ProcessTouchInput() override;

 private:
  float _timeHeld = 0;
};

// One finger down and up within ThresholdUnits inches; no time limit (Duration tells).
class TapGestureRecognizer : public GestureRecognizer {
 public:
  float ThresholdUnits = 0.2f;
  using GestureRecognizer::ProcessTouchInput;
  void ProcessTouchInput() override;
  bool IsTouchPositionMoving() const;

 private:
  float _startTime = 0;
};

// Two fingers moving, turning and spreading.
class MultiTouchGestureRecognizer : public GestureRecognizer {
 public:
  MultiTouchGestureRecognizer();
  float ThresholdUnits = 0.2f;
  float AngleThreshold = 2.0f;
  float ScaleThreshold = 0.1f;

  using GestureRecognizer::ProcessTouchInput;
  void ProcessTouchInput() override;
  void ResetGestureValues() override;
  bool GetIsGesturing() const;
  float AngleBetweenTouches() const;
  static float AngleBetweenTouches(const GestureTouch& a, const GestureTouch& b);
  float DistanceBetweenTouches() const;
  static float DistanceBetweenTouches(const GestureTouch& a, const GestureTouch& b);

 private:
  void Initialise();
  void UpdateValues();
  float _startingAngle = 0;
  float _currentAngle = 0;
  float _startingDistance = 0;
};

}  // namespace Talvik::Features::Gesture
