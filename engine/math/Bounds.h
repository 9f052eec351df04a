/*
 * Represents a box as centre and half size, and works out its corners on demand. Edits given as
 * corners go through SetMinMax, which converts them back to the stored form. The queries rebuild
 * the corners on each call, and they expect extents that are not negative, since min() would
 * otherwise lie above max().
 */
#pragma once

#include <utility>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// Axis-aligned box by centre and half size.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  void SetSize(Vector3 value) { extents = value * 0.5f; }
  // max() is read before anything is written, so the opposite face stays where it was although
  // both centre and extents change.
  void SetMin(Vector3 value) { SetMinMax(value, max()); }
  void SetMax(Vector3 value) { SetMinMax(min(), value); }
  void SetMinMax(Vector3 min, Vector3 max) {
    // The centre is derived from the new extents, so they come first: min 2 and max 6 give extents
    // 2 and centre 4.
    extents = (max - min) * 0.5f;
    center = min + extents;
  }

  void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
  void Encapsulate(const Bounds& bounds) {
    // Two opposite corners are enough, because growth is decided separately on each axis.
    Encapsulate(bounds.center - bounds.extents);
    Encapsulate(bounds.center + bounds.extents);
  }
  // Grows the size (not the extents) by amount on every axis.
  void Expand(float amount) {
    amount *= 0.5f;
    extents += Vector3{amount, amount, amount};
  }
  void Expand(Vector3 amount) { extents += amount * 0.5f; }

  // Faces included.
  constexpr bool Contains(Vector3 point) const {
    Vector3 lo = min(), hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
           point.z >= lo.z && point.z <= hi.z;
  }
  // The boxes overlap only if their ranges overlap on all three axes; boxes that merely touch
  // count as intersecting.
  constexpr bool Intersects(const Bounds& other) const {
    Vector3 lo = min(), hi = max(), olo = other.min(), ohi = other.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z &&
           hi.z >= olo.z;
  }
  // Squared distance from the box to the point; 0 inside.
  float SqrDistance(Vector3 point) const {
    float sum = 0.0f;
    // Only axes on which the point lies outside add to the sum: 3 beyond on x and 4 beyond on y
    // give 25.
    for (int i = 0; i < 3; ++i) {
      float lo = center[i] - extents[i], hi = center[i] + extents[i];
      if (point[i] < lo) {
        float d = lo - point[i];
        sum += d * d;
      } else if (point[i] > hi) {
        float d = point[i] - hi;
        sum += d * d;
      }
    }
    return sum;
  }
  // The point itself when inside.
  Vector3 ClosestPoint(Vector3 point) const { return Vector3::Max(min(), Vector3::Min(max(), point)); }

  bool IntersectRay(const Ray& ray) const {
    float distance;
    return IntersectRay(ray, distance);
  }
  // distance is where the ray enters the box, negative when the origin is inside.
  bool IntersectRay(const Ray& ray, float& distance) const {
    // The range of ray parameters inside the box starts as the whole line and is cut down by one
    // pair of faces per axis.
    float tMin = -Mathf::Infinity, tMax = Mathf::Infinity;
    for (int i = 0; i < 3; ++i) {
      float lo = center[i] - extents[i], hi = center[i] + extents[i];
      float o = ray.origin[i], d = ray.direction[i];
      if (d == 0.0f) {
        // Parallel to this slab: inside it or never.
        if (o < lo || o > hi) return false;
        continue;
      }
      // Parameters are multiples of ray.direction, so they equal distances only when its length is
      // 1.
      float t0 = (lo - o) / d, t1 = (hi - o) / d;
      // With a negative direction component the ray meets the hi face first.
      if (t0 > t1) std::swap(t0, t1);
      if (t0 > tMin) tMin = t0;
      if (t1 < tMax) tMax = t1;
      // An empty range is a miss; a negative exit means the whole box lies behind the origin.
      if (tMin > tMax || tMax < 0.0f) return false;
    }
    // Written only on a hit, so a miss leaves the caller's value alone. A zero direction with the
    // origin inside gives -Infinity.
    distance = tMin;
    return true;
  }
};

constexpr bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

}  // namespace engine
