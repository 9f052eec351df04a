/*
 * Turns tracked touches into pan, tap and two-finger gestures. Each frame the base class stores
 * the touch list, updates the touches it tracks and then calls the derived state machine, which
 * reads them and raises StateUpdated through UpdateState. Pan and two-finger gestures go from
 * Possible to Began to Executing and finish as Ended, or as Failed if the touch count leaves its
 * range too early. Positions are in pixels, but movement thresholds are compared in inches by way
 * of DeviceInfo.
 */
#include "src/shared/input/GestureRecognizer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "src/shared/input/DeviceInfo.h"

namespace Talvik::Features::Gesture {

using engine::Vector2;
using State = GestureRecognizerState;

namespace {

// The shortest signed angle for a difference x in degrees, in (-180, 180].
float WrapAngle(float x) {
  // Brings x into one turn: 350 stays 350 and becomes -10 below, while -190 becomes 170.
  float r = x - std::floor(x / 360.0f) * 360.0f;
  // Rounding can leave r slightly outside the range.
  r = std::clamp(r, 0.0f, 360.0f);
  return r > 180.0f ? r - 360.0f : r;
}

}  // namespace

void GestureRecognizer::SetMinimumNumberOfTouchesToTrack(int value) {
  _minNumberOfTouches = std::max(1, value);
  // The limits push each other so that the minimum never exceeds the maximum: a minimum of 3 with
  // a maximum of 2 makes both 3.
  if (_minNumberOfTouches > _maxNumberOfTouches) _maxNumberOfTouches = _minNumberOfTouches;
}

void GestureRecognizer::SetMaximumNumberOfTouchesToTrack(int value) {
  _maxNumberOfTouches = std::max(1, value);
  if (_maxNumberOfTouches < _minNumberOfTouches) _minNumberOfTouches = _maxNumberOfTouches;
}

bool GestureRecognizer::CanRunSimultaneousWithGesture(const GestureRecognizer* other) const {
  if (other == this) return true;
  // Partners are held weakly; one that has been destroyed is skipped.
  for (const auto& weak : _simultaneousGestures)
    if (auto g = weak.lock(); g && g.get() == other) return true;
  return false;
}

void GestureRecognizer::AllowSimultaneousExecution(const std::shared_ptr<GestureRecognizer>& other) {
  if (!other) return;
  // Recorded on both sides, so the answer is the same whichever gesture is asked. The checks
  // prevent duplicates.
  if (!CanRunSimultaneousWithGesture(other.get())) _simultaneousGestures.push_back(other);
  if (!other->CanRunSimultaneousWithGesture(this)) other->_simultaneousGestures.push_back(weak_from_this());
}

void GestureRecognizer::ProcessTouchInput(const std::vector<GestureTouch>* touches) {
  SetTouches(touches);
  // Must come before the state machine, which relies on this frame's tracked touches.
  UpdateTrackedTouches();
  ProcessTouchInput();
}

void GestureRecognizer::UpdateTrackedTouches() {
  if (!_touches) {
    _trackedTouches.clear();
    return;
  }
  auto find = [this](int id) {
    return std::find_if(_trackedTouches.begin(), _trackedTouches.end(), [id](const auto& t) { return t.Id() == id; });
  };
  for (const auto& touch : *_touches) {
    switch (touch.Phase()) {
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        if (auto it = find(touch.Id()); it != _trackedTouches.end()) _trackedTouches.erase(it);
        break;
      // The only way into the list; a touch first seen in a later phase is ignored.
      case TouchPhase::Began:
        _trackedTouches.push_back(touch);
        break;
      default:
        // Replaced in place to keep the order, since the two-finger angle is measured between
        // entries 0 and 1 and would flip by 180 degrees if they swapped.
        if (auto it = find(touch.Id()); it != _trackedTouches.end()) *it = touch;
        break;
    }
  }
  // Touches that vanished without an Ended frame.
  _tempTrackedTouches.clear();
  for (const auto& tracked : _trackedTouches) {
    const bool present = std::any_of(_touches->begin(), _touches->end(),
                                     [&](const auto& t) { return t.Id() == tracked.Id(); });
    if (present) _tempTrackedTouches.push_back(tracked);
  }
  _trackedTouches.swap(_tempTrackedTouches);
}

void GestureRecognizer::ResetGestureValues() {
  Duration = 0;
  NetRotation = 0;
  PositionDelta = Vector2(0, 0);
  // 1 means unscaled; the other values are neutral at 0.
  NetScale = 1;
  CurrentPosition = Vector2(0, 0);
  StartPosition = Vector2(0, 0);
}

void GestureRecognizer::Reset() {
  ResetGestureValues();
  _touches = nullptr;
  // Set directly rather than through UpdateState, so no event is raised.
  _state = State::Ended;
}

void GestureRecognizer::UpdateState(GestureRecognizerState state) {
  _state = state;
  RaiseStateUpdated();
}

void GestureRecognizer::RaiseStateUpdated() { StateUpdated.Raise(this); }

bool GestureRecognizer::IsTrackedTouchCountWithinRange(int count) const {
  return _minNumberOfTouches <= count && count <= _maxNumberOfTouches;
}

float GestureRecognizer::CalculateDistance(float x, float y) {
  // At 200 dpi, an offset of 60 by 80 pixels is 100 pixels long, or 0.5 inches.
  return DeviceInfo::PixelsToUnits(std::sqrt(x * x + y * y));
}

void GestureRecognizer::UpdateGestureValues(const std::vector<GestureTouch>& touches) {
  // PositionDelta is the step since the last update, not since StartPosition, so the old centre
  // must be saved first.
  const Vector2 previous = CurrentPosition;
  CurrentPosition = GestureTouchExtensions::Center(touches);
  PositionDelta = CurrentPosition - previous;
}

void GestureRecognizer::ResetAndUpdateState(GestureRecognizerState state) {
  // Values are cleared before the event, so handlers of this state see neutral values, not the
  // final ones.
  ResetGestureValues();
  UpdateState(state);
}

// Pan

void PanGestureRecognizer::ProcessTouchInput() {
  const bool inRange = TrackedInRange();
  switch (State()) {
    case State::Failed:
    case State::Ended:
      if (!inRange) return;
      // Both are set together so that the first PositionDelta is measured from here and not from
      // zero.
      CurrentPosition = StartPosition = TrackedCenter();
      UpdateState(State::Possible);
      _timeHeld = 0;
      return;
    case State::Possible:
      if (!inRange) {
        ResetAndUpdateState(State::Failed);
        return;
      }
      UpdateGestureValues(_trackedTouches);
      // Either condition is enough: a finger held still for longer than ThresholdTime also starts
      // a pan.
      if (CalculateDistance(CurrentPosition - StartPosition) >= ThresholdUnits || _timeHeld > ThresholdTime) {
        UpdateState(State::Began);
        return;
      }
      // Possible is raised again in each waiting frame, not just on entry.
      UpdateState(State::Possible);
      _timeHeld += engine::Time::deltaTime();
      return;
    case State::Began:
    case State::Executing:
      // Too many fingers end the pan just as too few do.
      if (!inRange) {
        ResetAndUpdateState(State::Ended);
        return;
      }
      UpdateGestureValues(_trackedTouches);
      UpdateState(State::Executing);
      return;
  }
}

// Tap

bool TapGestureRecognizer::IsTouchPositionMoving() const { return CalculateDistance(NetPosition()) > ThresholdUnits; }

void TapGestureRecognizer::ProcessTouchInput() {
  const bool inRange = TrackedInRange();
  switch (State()) {
    case State::Possible:
      if (!inRange) return;
      Duration = 0;
      CurrentPosition = StartPosition = TrackedCenter();
      // Unscaled time keeps Duration right when game time is slowed or paused.
      _startTime = engine::Time::unscaledTime();
      UpdateState(State::Began);
      return;
    case State::Began:
    case State::Executing:
      if (_trackedTouches.empty()) {
        // Lifting all fingers completes the tap. The values are not cleared, so handlers can still
        // read the position and Duration.
        UpdateState(State::Ended);
        return;
      }
      if (inRange && CalculateDistance(TrackedCenter() - StartPosition) <= ThresholdUnits) {
        UpdateGestureValues(_trackedTouches);
        Duration = engine::Time::unscaledTime() - _startTime;
        UpdateState(State::Executing);
        return;
      }
      // Reached with fingers still down, when they moved too far or their number left the range.
      ResetAndUpdateState(State::Failed);
      return;
    case State::Failed:
      // Waits until all fingers are up, so the touch that failed cannot start another tap.
      if (!_trackedTouches.empty()) return;
      ResetAndUpdateState(State::Possible);
      return;
    case State::Ended:
      if (!inRange) return;
      // A new tap passes through Possible first and begins in the next frame if the touch is still
      // in range.
      ResetAndUpdateState(State::Possible);
      return;
  }
}

// Two fingers

MultiTouchGestureRecognizer::MultiTouchGestureRecognizer() {
  // Exactly two fingers: a third puts the count out of range.
  SetMaximumNumberOfTouchesToTrack(2);
  SetMinimumNumberOfTouchesToTrack(2);
}

void MultiTouchGestureRecognizer::ResetGestureValues() {
  GestureRecognizer::ResetGestureValues();
  _startingAngle = 0;
  _startingDistance = 0;
}

float MultiTouchGestureRecognizer::AngleBetweenTouches(const GestureTouch& a, const GestureTouch& b) {
  // The factor turns radians into degrees: a at (10, 10) and b at (0, 0) give 45.
  return std::atan2(a.Position().y - b.Position().y, a.Position().x - b.Position().x) * 57.29578f;
}

float MultiTouchGestureRecognizer::AngleBetweenTouches() const {
  if (_trackedTouches.size() < 2) return 0;
  return AngleBetweenTouches(_trackedTouches[0], _trackedTouches[1]);
}

float MultiTouchGestureRecognizer::DistanceBetweenTouches(const GestureTouch& a, const GestureTouch& b) {
  return Vector2::Distance(a.Position(), b.Position());
}

float MultiTouchGestureRecognizer::DistanceBetweenTouches() const {
  if (_trackedTouches.size() < 2) return 0;
  return DistanceBetweenTouches(_trackedTouches[0], _trackedTouches[1]);
}

bool MultiTouchGestureRecognizer::GetIsGesturing() const {
  // Any one of scaling, turning or moving past its threshold is enough.
  return std::abs(1 - NetScale) > ScaleThreshold || std::abs(NetRotation) > AngleThreshold ||
         CalculateDistance(CurrentPosition - StartPosition) > ThresholdUnits;
}

void MultiTouchGestureRecognizer::Initialise() {
  // The current angle is set as well, so the first RotationDelta starts from this pose.
  _startingAngle = _currentAngle = AngleBetweenTouches();
  _startingDistance = DistanceBetweenTouches();
  CurrentPosition = StartPosition = TrackedCenter();
}

void MultiTouchGestureRecognizer::UpdateValues() {
  const float d = DistanceBetweenTouches();
  UpdateGestureValues(_trackedTouches);
  const float a = AngleBetweenTouches();
  // Fingers that came down on one pixel have neither spread nor angle to compare with: the
  // first pose with a spread becomes the reference instead of dividing by zero.
  if (!(_startingDistance > 0) && d > 0) {
    _startingDistance = d;
    _startingAngle = _currentAngle = a;
  }
  const float previous = _currentAngle;
  _currentAngle = a;
  // The two angles are measured in opposite directions. From 170 to -170 degrees, start minus
  // current is 340, wrapped to -20, while RotationDelta is -340, wrapped to 20.
  NetRotation = WrapAngle(_startingAngle - a);
  RotationDelta = WrapAngle(a - previous);
  const float s = _startingDistance > 0 ? d / _startingDistance : 1.0f;
  // Previous scale over new scale: starting at 100 pixels and going from 120 to 150 gives 1.2 /
  // 1.5 = 0.8. Fingers 10 pixels apart or closer give 1. NetScale is assigned last because its old
  // value is needed here.
  ScaleDelta = (s > 0 && d > 10) ? NetScale / s : 1.0f;
  NetScale = s;
}

void MultiTouchGestureRecognizer::ProcessTouchInput() {
  const bool inRange = TrackedInRange();
  switch (State()) {
    case State::Failed:
    case State::Ended:
      if (!inRange) return;
      Initialise();
      UpdateState(State::Possible);
      return;
    case State::Possible:
      if (!inRange) {
        ResetAndUpdateState(State::Failed);
        return;
      }
      UpdateValues();
      // GetIsGesturing reads the values just computed, so UpdateValues has to run first.
      UpdateState(GetIsGesturing() ? State::Began : State::Possible);
      return;
    case State::Began:
    case State::Executing:
      if (!inRange) {
        ResetAndUpdateState(State::Ended);
        return;
      }
      UpdateValues();
      UpdateState(State::Executing);
      return;
  }
}

}  // namespace Talvik::Features::Gesture
