#pragma once

namespace engine {

enum class KeyCode {
  Space, Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, D, E, Q, R, S, W,
  LeftAlt, RightAlt, LeftControl, RightControl, LeftShift, RightShift, Escape, Return,
  Count
};

// Keys as the desktop window reports them; fed between frames like the mouse.
class Keyboard {
 public:
  static bool GetKey(KeyCode key);      // held
  static bool GetKeyDown(KeyCode key);  // went down this frame
  static bool GetKeyUp(KeyCode key);    // went up this frame
  static bool altHeld() { return GetKey(KeyCode::LeftAlt) || GetKey(KeyCode::RightAlt); }
  static bool ctrlHeld() { return GetKey(KeyCode::LeftControl) || GetKey(KeyCode::RightControl); }

  static void Feed(KeyCode key, bool down);
  static void BeginFrame();
  static void Clear();
};

}  // namespace engine
