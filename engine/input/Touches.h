#pragma once

#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels, origin bottom-left
  Vector2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// Touches fed by the host between frames become the current touches at the next frame.
class Touches {
 public:
  static void Feed(int fingerId, TouchPhase phase, Vector2 position);
  static int touchCount();
  static const Touch& GetTouch(int index);
  static const std::vector<Touch>& active();

  // Per-touch tracking, reference-counted: each Enable needs its Disable. While no one has it
  // enabled, activeTouches() is empty (the plain touchCount/GetTouch still answer).
  static void EnableTracking();
  static void DisableTracking();
  static bool trackingEnabled();
  static const std::vector<Touch>& activeTouches();
  // Called by the frame loop: applies the fed updates, drops touches that ended last frame.
  static void BeginFrame();
  static void Clear();
};

}  // namespace engine
