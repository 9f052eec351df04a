/*
 * Fills a list with the current touches, either converted from the platform's active ones or
 * imitated with a mouse and keyboard. The simulator is a state machine that moves on with each
 * call and keeps its positions between calls, so it expects one call per frame. In its two-finger
 * states touch 2 follows the pointer, while touch 1 is worked out from the anchor or from the
 * pointer's movement.
 */
#include "src/shared/input/GestureTouchProcessor.h"

#include "engine/input/Keyboard.h"

namespace Talvik::Features::Gesture {

using engine::Vector2;

// Going through a number means the two TouchPhase enums need not share values; a phase outside the
// switch gives 0, which GetTouchPhase turns into None.
int EnhancedTouchExtensions::PlatformPhaseNumber(engine::TouchPhase phase) {
  switch (phase) {
    case engine::TouchPhase::Began:
      return 1;
    case engine::TouchPhase::Moved:
      return 2;
    case engine::TouchPhase::Ended:
      return 3;
    case engine::TouchPhase::Cancelled:
      return 4;
    case engine::TouchPhase::Stationary:
      return 5;
  }
  return 0;
}

TouchPhase EnhancedTouchExtensions::GetTouchPhase(int platformPhase) {
  return platformPhase >= 1 && platformPhase <= 5 ? static_cast<TouchPhase>(platformPhase) : TouchPhase::None;
}

GestureTouch EnhancedTouchExtensions::GetGestureTouch(const engine::Touch& touch) {
  return GestureTouch(touch.fingerId, touch.position, touch.deltaPosition, GetTouchPhase(PlatformPhaseNumber(touch.phase)));
}

void GestureTouchProcessor::PopulateGestureTouches(std::vector<GestureTouch>& touches) {
  for (const auto& touch : engine::Touches::activeTouches()) touches.push_back(EnhancedTouchExtensions::GetGestureTouch(touch));
}

void GestureTouchSimulator::AddTouch(std::vector<GestureTouch>& touches, int id, Vector2 position, Vector2 delta,
                                     TouchPhase phase) {
  touches.emplace_back(id, position, delta, phase);
}

bool GestureTouchSimulator::TypeKeyHeld() const {
  return _multiTouchType == MultiTouchType::Anchored ? engine::Keyboard::ctrlHeld() : engine::Keyboard::altHeld();
}

void GestureTouchSimulator::PopulateGestureTouches(std::vector<GestureTouch>& touches) {
  using S = TouchSimulatorState;
  const Vector2 p = engine::Mouse::position(), d = engine::Mouse::delta();
  const bool click = engine::Mouse::GetButtonDown(engine::Mouse::Left);
  const bool held = engine::Mouse::GetButton(engine::Mouse::Left);
  // Point reflection through the anchor: with the anchor at (5, 5), (7, 6) becomes (3, 4).
  auto mirror = [this](Vector2 q) { return _anchorPosition - (q - _anchorPosition); };
  switch (_state) {
    case S::Ready: {
      // Tested before the keys, so a click in the same frame as Alt or Ctrl starts a single touch.
      if (click) {
        _state = S::SingleTouch;
        _touch1Position = p;
        AddTouch(touches, 1, p, Vector2(0, 0), TouchPhase::Began);
        return;
      }
      const bool alt = engine::Keyboard::GetKeyDown(engine::KeyCode::LeftAlt) ||
                       engine::Keyboard::GetKeyDown(engine::KeyCode::RightAlt);
      const bool ctrl = engine::Keyboard::GetKeyDown(engine::KeyCode::LeftControl) ||
                        engine::Keyboard::GetKeyDown(engine::KeyCode::RightControl);
      if (alt || ctrl) {
        _state = S::MultiTouchPending;
        // Alt wins when both keys go down in one frame.
        _multiTouchType = alt ? MultiTouchType::Centered : MultiTouchType::Anchored;
        _anchorPosition = _touch1Position = _touch2Position = p;
      }
      return;
    }
    case S::MultiTouchPending:
      if (!TypeKeyHeld()) {
        _state = S::Ready;
        return;
      }
      _touch2Position = p;
      // Both positions are kept up to date while waiting, but no touch is listed until the click.
      _touch1Position = _multiTouchType == MultiTouchType::Anchored ? _anchorPosition : mirror(p);
      if (click) {
        _state = S::MultiTouch;
        AddTouch(touches, 1, _touch1Position, d, TouchPhase::Began);
        AddTouch(touches, 2, _touch2Position, d, TouchPhase::Began);
      }
      return;
    case S::SingleTouch:
    case S::MultiTouch:
    case S::MultiTouchAdjusting:
      // A release shows as the touches' absence from the list; no Ended touch is added.
      if (!held) {
        _state = S::Ready;
        return;
      }
      break;
  }
  if (_state == S::SingleTouch) {
    _touch1Position = p;
    AddTouch(touches, 1, _touch1Position, d, TouchPhase::Moved);
    return;
  }
  if (_state == S::MultiTouch) {
    // Must run before touch 2 is overwritten: a pointer going from (10, 10) to (12, 10) shifts
    // touch 1 by (2, 0), which keeps the spacing.
    _touch1Position = _touch1Position + (p - _touch2Position);
    _touch2Position = p;
    if (engine::Keyboard::altHeld()) {
      _state = S::MultiTouchAdjusting;
      _multiTouchType = MultiTouchType::Centered;
      // With the midpoint as anchor, mirroring the pointer gives touch 1's present position, so it
      // does not jump when adjusting starts.
      _anchorPosition = Vector2((p.x + _touch1Position.x) * 0.5f, (p.y + _touch1Position.y) * 0.5f);
    } else if (engine::Keyboard::ctrlHeld()) {
      _state = S::MultiTouchAdjusting;
      _multiTouchType = MultiTouchType::Anchored;
      _anchorPosition = _touch1Position;
    }
  } else {  // adjusting
    _touch2Position = p;
    if (_multiTouchType == MultiTouchType::Centered) _touch1Position = mirror(p);
    // Takes effect on the next call; this frame's touches still use the adjusted positions.
    if (!TypeKeyHeld()) _state = S::MultiTouch;
  }
  AddTouch(touches, 1, _touch1Position, d, TouchPhase::Moved);
  AddTouch(touches, 2, _touch2Position, d, TouchPhase::Moved);
}

}  // namespace Talvik::Features::Gesture
