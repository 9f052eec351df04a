#pragma once

namespace engine {

// Applies everything fed since the last frame (touches, mouse, keys) at the frame's start.
class InputSystem {
 public:
  static void BeginFrame();
  // Forgets every input and device (component stop; tests).
  static void Clear();
};

}  // namespace engine
