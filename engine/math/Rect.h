/*
 * Keeps a rectangle as a corner and a size, and derives its edges, centre, containment and overlap
 * from those four numbers. Nothing forces the size to be positive: with a negative width xMax()
 * lies left of xMin(), and the plain tests take the edges as they are. The overloads with
 * allowInverse handle such mirrored rectangles. Setters either move the rectangle or resize it, so
 * the order of calls can matter.
 */
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Axis-aligned rectangle by position (its minimum corner) and size; sizes may be negative.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_)
      : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect zero() { return {}; }
  // Does not sort its arguments: xmin = 5 with xmax = 2 gives width -3.
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }

  // Setting one edge keeps the opposite edge where it is.
  void SetXMin(float value) { float oldMax = xMax(); x = value; width = oldMax - x; }
  // The old maximum is read first because yMax() depends on y. With y = 2 and height = 3,
  // SetYMin(4) leaves height 1; a value beyond the old maximum makes the height negative.
  void SetYMin(float value) { float oldMax = yMax(); y = value; height = oldMax - y; }
  void SetXMax(float value) { width = value - x; }
  void SetYMax(float value) { height = value - y; }
  // Moves the rectangle and keeps its size, whereas SetMin resizes it.
  void SetPosition(Vector2 value) { x = value.x; y = value.y; }
  void SetSize(Vector2 value) { width = value.x; height = value.y; }
  // Uses the current size, so a later SetSize shifts the centre again.
  void SetCenter(Vector2 value) { x = value.x - width / 2.0f; y = value.y - height / 2.0f; }
  void SetMin(Vector2 value) { SetXMin(value.x); SetYMin(value.y); }
  void SetMax(Vector2 value) { SetXMax(value.x); SetYMax(value.y); }
  void Set(float newX, float newY, float newWidth, float newHeight) {
    x = newX; y = newY; width = newWidth; height = newHeight;
  }

  // Minimum edges inclusive, maximum edges exclusive.
  constexpr bool Contains(Vector2 point) const {
    // Of two rectangles sharing an edge, only one claims a point on it: x = 2 belongs to the one
    // starting at 2, not the one ending there. A zero or negative size contains nothing.
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
  }
  // The z component is ignored.
  constexpr bool Contains(Vector3 point) const { return Contains(Vector2{point.x, point.y}); }
  // allowInverse: a rectangle with negative size is treated as its mirrored, positive form.
  constexpr bool Contains(Vector3 point, bool allowInverse) const {
    if (!allowInverse) return Contains(point);
    // The edge at x stays the inclusive one after mirroring: x = 5 with width = -3 accepts 5 but
    // not 2. A zero width fails both halves.
    bool xAxis = (width < 0.0f && point.x <= xMin() && point.x > xMax()) ||
                 (width >= 0.0f && point.x >= xMin() && point.x < xMax());
    bool yAxis = (height < 0.0f && point.y <= yMin() && point.y > yMax()) ||
                 (height >= 0.0f && point.y >= yMin() && point.y < yMax());
    return xAxis && yAxis;
  }
  constexpr bool Overlaps(Rect other) const {
    // Strict comparisons mean that rectangles which merely touch along an edge do not overlap.
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
  }
  constexpr bool Overlaps(Rect other, bool allowInverse) const {
    Rect self = *this;
    if (allowInverse) {
      // Both are local copies, so reordering them leaves the caller's rectangles alone.
      self = OrderMinMax(self);
      other = OrderMinMax(other);
    }
    return self.Overlaps(other);
  }

  // Coordinates are not clamped: on a rectangle with x = 10 and width = 20, 0.5 maps to 20 and 1.5
  // to 40.
  static constexpr Vector2 NormalizedToPoint(Rect rectangle, Vector2 normalizedRectCoordinates) {
    return {rectangle.x + rectangle.width * normalizedRectCoordinates.x,
            rectangle.y + rectangle.height * normalizedRectCoordinates.y};
  }
  static Vector2 PointToNormalized(Rect rectangle, Vector2 point) {
    return {Mathf::InverseLerp(rectangle.x, rectangle.xMax(), point.x),
            Mathf::InverseLerp(rectangle.y, rectangle.yMax(), point.y)};
  }

 private:
  static constexpr Rect OrderMinMax(Rect r) {
    // x must move before the sign of width changes: x = 5, width = -3 becomes x = 2, width = 3.
    if (r.width < 0.0f) { r.x += r.width; r.width = -r.width; }
    if (r.height < 0.0f) { r.y += r.height; r.height = -r.height; }
    return r;
  }
};

// Compares exactly, without the tolerance that Vector2 equality has.
constexpr bool operator==(Rect a, Rect b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(Rect a, Rect b) { return !(a == b); }

}  // namespace engine
