#pragma once

#include <algorithm>

namespace engine {

// A rectangle of whole pixels: x, y of its first corner, width and height (empty when either
// is not positive).
struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;

  constexpr bool empty() const { return width <= 0 || height <= 0; }
  constexpr int xMax() const { return x + width; }
  constexpr int yMax() const { return y + height; }
  constexpr long long area() const { return empty() ? 0 : static_cast<long long>(width) * height; }
  // The smallest rectangle holding both; an empty one adds nothing.
  static RectInt Union(const RectInt& a, const RectInt& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
  }
  // The part inside the other; empty when they do not overlap.
  static RectInt Intersect(const RectInt& a, const RectInt& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    return {x0, y0, std::min(a.xMax(), b.xMax()) - x0, std::min(a.yMax(), b.yMax()) - y0};
  }
  friend constexpr bool operator==(const RectInt&, const RectInt&) = default;
};

}  // namespace engine
