#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// The mouse as the desktop window reports it (pixels, origin bottom-left). Fed between frames;
// the fed events become this frame's state at the next frame.
class Mouse {
 public:
  enum Button { Left = 0, Right = 1, Middle = 2, ButtonCount = 3 };

  static Vector2 position();
  static Vector2 delta();        // movement since the previous frame
  static Vector2 scrollDelta();  // wheel steps this frame
  static bool GetButton(int button);      // held
  static bool GetButtonDown(int button);  // went down this frame
  static bool GetButtonUp(int button);    // went up this frame
  static bool present();                  // a mouse has reported anything

  static void FeedPosition(Vector2 position);
  static void FeedButton(int button, bool down);
  static void FeedScroll(Vector2 delta);

  static void BeginFrame();
  static void Clear();
};

}  // namespace engine
