#pragma once

#include <span>
#include <vector>

#include "engine/math/Vector3.h"

namespace Talvik::Shared {

// A polyline evaluated by normalised length (0 at the first point, 1 at the
// last), with resampling and smoothing of its points.
class CurvePath {
 public:
  struct CurveSegment {
    engine::Vector3 StartPoint;
    engine::Vector3 EndPoint;
    float StartT = 0.0f;  // share of the total length before the segment
    float EndT = 0.0f;    // share up to its end
    float LengthT = 0.0f; // its own share
    float Distance = 0.0f;
  };

  CurvePath() = default;
  explicit CurvePath(std::vector<engine::Vector3> points);

  const std::vector<engine::Vector3>& Points() const { return _points; }
  // Writable as a property: the segments follow only at the next SetPoints.
  std::vector<engine::Vector3>& Points() { return _points; }
  const std::vector<CurveSegment>& Segments() const { return _segments; }

  // Keeps the points and rebuilds one segment per consecutive pair.
  void SetPoints(std::vector<engine::Vector3> points);

  // t is clamped to 0..1; a path without segments gives the zero vector.
  engine::Vector3 Evaluate(float t) const;

  // Replaces the points by Evaluate(i / samples) for i < samples, so the new
  // path stops one sample short of the old end.
  void Resample(int samples);

  // Each pass moves every interior point that is not locked to the midpoint of
  // its neighbours, in place and in increasing order; the ends never move.
  void Smooth(int iterations, std::span<const int> lockedPoints = {});
  // The same relaxation on the heights only.
  void SmoothY(int iterations, std::span<const int> lockedPoints = {});

 private:
  template <typename RelaxPoint>
  void Relax(int iterations, std::span<const int> lockedPoints, RelaxPoint relax);

  std::vector<engine::Vector3> _points;
  std::vector<CurveSegment> _segments;
};

}  // namespace Talvik::Shared
