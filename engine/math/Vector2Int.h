/*
 * Provides a pair of ints for grid-style coordinates, with wrapping arithmetic and float lengths.
 * The operators and sqrMagnitude go through the detail::Wrap helpers, which Vector3Int uses too.
 * Lengths and distances are worked out in double and narrowed to float at the end. Going to
 * Vector2 is implicit, while coming back means picking RoundToInt, FloorToInt or CeilToInt.
 */
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

namespace detail {
// Integer vector arithmetic wraps like the original runtime instead of overflowing.
constexpr int WrapAdd(int a, int b) {
  // Unsigned arithmetic is defined modulo 2^32, while signed overflow is undefined: 2147483647 + 1
  // gives -2147483648 here.
  return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}
constexpr int WrapSub(int a, int b) {
  return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b));
}
constexpr int WrapMul(int a, int b) {
  return static_cast<int>(static_cast<unsigned>(a) * static_cast<unsigned>(b));
}
}  // namespace detail

struct Vector2Int {
  int x = 0;
  int y = 0;

  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

  static constexpr Vector2Int zero() { return {0, 0}; }
  static constexpr Vector2Int one() { return {1, 1}; }
  static constexpr Vector2Int up() { return {0, 1}; }
  static constexpr Vector2Int down() { return {0, -1}; }
  static constexpr Vector2Int left() { return {-1, 0}; }
  static constexpr Vector2Int right() { return {1, 0}; }

  // Floats hold integers exactly only up to 2^24, so 16777217 becomes 16777216.
  constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

  float magnitude() const { return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y)); }
  // Wraps for large components: (50000, 0) gives -1794967296, not 2500000000, while magnitude()
  // still returns 50000.
  constexpr int sqrMagnitude() const { return detail::WrapAdd(detail::WrapMul(x, x), detail::WrapMul(y, y)); }

  static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
  static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
  static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
  static Vector2Int Min(Vector2Int a, Vector2Int b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  static Vector2Int Max(Vector2Int a, Vector2Int b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
  static float Distance(Vector2Int a, Vector2Int b) {
    // Widening before the subtraction keeps far-apart points right: 2000000000 and -2000000000
    // differ by 4000000000, which no int can hold.
    double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
  }
};

constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) {
  return {detail::WrapAdd(a.x, b.x), detail::WrapAdd(a.y, b.y)};
}
constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) {
  return {detail::WrapSub(a.x, b.x), detail::WrapSub(a.y, b.y)};
}
constexpr Vector2Int operator*(Vector2Int a, int d) {
  return {detail::WrapMul(a.x, d), detail::WrapMul(a.y, d)};
}
// The lowest int has no positive counterpart, so negating it returns it unchanged.
constexpr Vector2Int operator-(Vector2Int a) { return {detail::WrapSub(0, a.x), detail::WrapSub(0, a.y)}; }
// Exact comparison, unlike the tolerance used for Vector3.
constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(Vector2Int a, Vector2Int b) { return !(a == b); }

}  // namespace engine
