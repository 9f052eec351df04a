#pragma once

#include "engine/input/Mouse.h"
#include "engine/input/Touches.h"
#include "src/shared/input/IGestureTouchProvider.h"

namespace Talvik::Features::Gesture {

class EnhancedTouchExtensions {
 public:
  static GestureTouch GetGestureTouch(const engine::Touch& touch);
  // The platform's phase number (None 0, Began 1, Moved 2, Ended 3, Canceled 4, Stationary 5).
  static int PlatformPhaseNumber(engine::TouchPhase phase);
  // The same number when it is 1 to 5, else None.
  static TouchPhase GetTouchPhase(int platformPhase);
};

// The platform's tracked touches, in the platform's order.
class GestureTouchProcessor : public IGestureTouchProvider {
 public:
  void PopulateGestureTouches(std::vector<GestureTouch>& touches) override;
};

// Two fingers from a mouse and keyboard: click for one touch; Ctrl (anchored) or Alt
// (centred) then click for two.
class GestureTouchSimulator : public IGestureTouchProvider {
 public:
  enum class TouchSimulatorState { Ready = 0, SingleTouch = 1, MultiTouchPending = 2, MultiTouch = 3, MultiTouchAdjusting = 4 };
  enum class MultiTouchType { Anchored = 0, Centered = 1 };

  void PopulateGestureTouches(std::vector<GestureTouch>& touches) override;
  static void AddTouch(std::vector<GestureTouch>& touches, int id, engine::Vector2 position, engine::Vector2 delta,
                       TouchPhase phase);

  TouchSimulatorState State() const { return _state; }
  engine::Vector2 AnchorPosition() const { return _anchorPosition; }
  engine::Vector2 Touch1Position() const { return _touch1Position; }
  engine::Vector2 Touch2Position() const { return _touch2Position; }

 private:
  bool TypeKeyHeld() const;
  TouchSimulatorState _state = TouchSimulatorState::Ready;
  MultiTouchType _multiTouchType = MultiTouchType::Anchored;
  engine::Vector2 _anchorPosition, _touch1Position, _touch2Position;
};

}  // namespace Talvik::Features::Gesture
