/*
 * Averages touch positions whatever their id or phase: (0, 0) and (4, 2) give (2, 1).
 */
#include "src/shared/input/GestureTouch.h"

namespace Talvik::Features::Gesture {

engine::Vector2 GestureTouchExtensions::Center(const std::vector<GestureTouch>& touches) {
  // Keeps the division below from dividing by zero.
  if (touches.empty()) return engine::Vector2(0, 0);
  engine::Vector2 sum(0, 0);
  for (const auto& t : touches) sum = sum + t.Position();
  const float n = static_cast<float>(touches.size());
  return engine::Vector2(sum.x / n, sum.y / n);
}

}  // namespace Talvik::Features::Gesture
