#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// Developer lines in world space, each kept for a number of seconds of game time.
//
//   Debug::DrawLine(from, to, Color(1, 0, 0, 1), 5.0f);   // red, for five seconds
//   Debug::DrawRay(ball, Vector3(0, 2, 0), Color::green()); // this frame only
//
// Every camera that renders layer 0 draws the live lines as one line-list draw ("DebugLines",
// shader "Hidden/DebugLines"), so the null device records it like any other draw. A line with
// duration 0 is drawn by one frame, the one it was made in (or the next when made between
// frames); a longer one until game time has passed its end. Lines outlive scene loads; ClearLines forgets them (tests, shutdown).
class Debug {
 public:
  struct Line {
    Vector3 start;
    Vector3 end;
    Color color;
    float expires = 0;  // game time after which the line goes
    bool drawn = false;  // a line goes only once a frame has drawn it
  };

  static void DrawLine(const Vector3& start, const Vector3& end, const Color& color = Color(1, 1, 1, 1),
                       float duration = 0.0f);
  // From start to start + dir (dir's length is the line's).
  static void DrawRay(const Vector3& start, const Vector3& dir, const Color& color = Color(1, 1, 1, 1),
                      float duration = 0.0f);
  // The lines alive now, oldest first.
  static const std::vector<Line>& lines();
  static void ClearLines();
};

}  // namespace engine
