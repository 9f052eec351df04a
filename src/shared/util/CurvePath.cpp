/*
 * Turns a list of points into segments that carry their share of the total length, and looks
 * positions up by that share. SetPoints is where the segments are built, so Resample and the
 * relaxation behind Smooth and SmoothY change the points and then go through it to bring the
 * shares back in step.
 */
#include "src/shared/util/CurvePath.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Talvik::Shared {

CurvePath::CurvePath(std::vector<engine::Vector3> points) { SetPoints(std::move(points)); }

void CurvePath::SetPoints(std::vector<engine::Vector3> points) {
  _points = std::move(points);
  _segments.clear();
  // A single point is kept but makes no segment, so Evaluate gives the zero vector for it, not the
  // point.
  if (_points.size() < 2) return;

  _segments.reserve(_points.size() - 1);
  float total = 0.0f;
  for (std::size_t i = 0; i + 1 < _points.size(); ++i) {
    CurveSegment segment;
    segment.StartPoint = _points[i];
    segment.EndPoint = _points[i + 1];
    segment.Distance = engine::Vector3::Distance(segment.StartPoint, segment.EndPoint);
    total += segment.Distance;
    _segments.push_back(segment);
  }

  // A path of coincident points has no length: its shares are NaN (as 0 / 0
  // would give) and Evaluate falls through to the last point.
  float running = 0.0f;
  for (CurveSegment& segment : _segments) {
    segment.StartT = running;
    segment.LengthT = total > 0.0f ? segment.Distance / total : std::numeric_limits<float>::quiet_NaN();
    segment.EndT = segment.StartT + segment.LengthT;
    // Each start reuses the previous end, so no gap opens between segments. Points at 0, 3 and 4
    // on a line give the shares 0 to 0.75 and 0.75 to 1.
    running = segment.EndT;
  }
}

engine::Vector3 CurvePath::Evaluate(float t) const {
  if (_segments.empty()) return engine::Vector3::zero();
  t = std::clamp(t, 0.0f, 1.0f);
  for (const CurveSegment& segment : _segments) {
    // The end is excluded, so a joint belongs to the later segment and a zero-length segment never
    // matches, which keeps LengthT from dividing by zero. With the shares 0.75 to 1, t = 0.875
    // gives local 0.5.
    if (segment.StartT <= t && t < segment.EndT) {
      const float local = std::clamp((t - segment.StartT) / segment.LengthT, 0.0f, 1.0f);
      return segment.StartPoint + (segment.EndPoint - segment.StartPoint) * local;
    }
  }
  return _points.back();
}

void CurvePath::Resample(int samples) {
  // A negative count has no meaning; leave the path as it is.
  if (_segments.empty() || _points.size() < 2 || samples < 0) return;
  // Evaluate still reads the old path in the loop, so the new points are gathered apart.
  std::vector<engine::Vector3> resampled;
  resampled.reserve(static_cast<std::size_t>(samples));
  for (int i = 0; i < samples; ++i) {
    resampled.push_back(Evaluate(static_cast<float>(i) / static_cast<float>(samples)));
  }
  SetPoints(std::move(resampled));
}

template <typename RelaxPoint>
void CurvePath::Relax(int iterations, std::span<const int> lockedPoints, RelaxPoint relax) {
  if (_segments.empty() || _points.size() < 2) return;
  const int count = static_cast<int>(_points.size());
  for (int pass = 0; pass < iterations; ++pass) {
    for (int i = 1; i < count - 1; ++i) {
      if (std::find(lockedPoints.begin(), lockedPoints.end(), i) != lockedPoints.end()) continue;
      // The previous neighbour may have moved already in this pass: heights 0, 4, 0, 4 become 0,
      // 0, 2, 4.
      relax(_points[i], _points[i - 1], _points[i + 1]);
    }
  }
  SetPoints(std::move(_points));
}

void CurvePath::Smooth(int iterations, std::span<const int> lockedPoints) {
  Relax(iterations, lockedPoints,
        [](engine::Vector3& point, const engine::Vector3& previous, const engine::Vector3& next) {
          point = (previous + next) * 0.5f;
        });
}

void CurvePath::SmoothY(int iterations, std::span<const int> lockedPoints) {
  Relax(iterations, lockedPoints,
        [](engine::Vector3& point, const engine::Vector3& previous, const engine::Vector3& next) {
          point.y = (previous.y + next.y) * 0.5f;
        });
}

}  // namespace Talvik::Shared
