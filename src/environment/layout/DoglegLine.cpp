/*
 * Turns a dogleg's flat points into objects standing on the terrain and answers geometric
 * questions about the line through them. Initialize must run once before the queries give useful
 * results. Most measurements read world positions through World, which rebuilds a cache when a
 * point has moved; the endpoint queries read the transforms directly, and FindIntersection uses
 * the original record. The cache also holds two levels of bounding boxes that let the distance
 * query skip far segments.
 */
#include "src/environment/layout/DoglegLine.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "src/shared/util/InvalidResourceException.h"
#include "src/shared/util/Math.h"
#include "src/shared/util/TerrainUtil.h"

namespace Talvik::Features::HoleMap {

using engine::Vector3;

void DoglegLine::Initialize(const DoglegInfo& doglegInfo) {
  _doglegInfo = doglegInfo;
  if (_points) throw Shared::InvalidResourceException("DoglegLine points should only be instantiated once.");

  std::vector<engine::Ref<engine::Transform>> points;
  // A dogleg point is two-dimensional: its y is the world z, and the world height comes from the
  // terrain.
  for (const engine::Vector2& p : _doglegInfo.DoglegPoints) {
    float height = Shared::TerrainUtil::SampleTerrainHeight(Vector3(p.x, 0.0f, p.y), 0.0f);
    engine::GameObject* point = engine::Instantiate(_doglegPointPrefab, Vector3(p.x, height, p.y),
                                                    engine::Quaternion::identity(), transform());
    if (point) points.emplace_back(point->transform());
  }
  // Set before the check for emptiness, so a call that fails there also uses up the single
  // initialisation.
  _points = std::move(points);
  if (_points->empty())
    throw Shared::InvalidResourceException("Cannot initialize DoglegLine. DoglegLine points are missing.");
}

engine::Transform* DoglegLine::FirstPoint() const {
  return _points && !_points->empty() ? _points->front().get() : nullptr;
}

engine::Transform* DoglegLine::LastPoint() const {
  return _points && !_points->empty() ? _points->back().get() : nullptr;
}

void DoglegLine::Box::Add(const Vector3& p) {
  min = Vector3::Min(min, p);
  max = Vector3::Max(max, p);
}

void DoglegLine::Box::Add(const Box& other) {
  min = Vector3::Min(min, other.min);
  max = Vector3::Max(max, other.max);
}

float DoglegLine::Box::DistanceTo(const Vector3& p) const {
  // On each axis at most one of the two differences is positive, and zero wins inside the box. For
  // a box from (0,0,0) to (10,0,10) and the point (13,0,-4) this gives (3,0,4), a distance of 5.
  const Vector3 outside = Vector3::Max(Vector3::Max(min - p, p - max), Vector3::zero());
  return outside.magnitude();
}

// Expects _points to be set, which World checks first. The version list has one entry per
// reference, so both can be walked with the same index.
bool DoglegLine::WorldCacheCurrent() const {
  if (!_world.built) return false;
  // Nothing anywhere moved since the last look: the common case, answered without the points.
  const std::uint64_t latest = engine::Transform::LatestStateVersion();
  if (latest == _world.stateVersion) return true;
  const auto& refs = *_points;
  for (std::size_t i = 0; i < refs.size(); ++i) {
    const engine::Transform* t = refs[i].get();
    // A dead point counts as version 0, as in RebuildWorldCache, so a point that has since been
    // destroyed normally shows up as a change.
    if ((t ? t->WorldVersion() : 0) != _world.versions[i]) return false;
  }
  // Something else moved, not these points. Storing the new counter lets the next query take the
  // short way again.
  _world.stateVersion = latest;
  return true;
}

void DoglegLine::RebuildWorldCache() const {
  WorldCache& w = _world;
  w.stateVersion = engine::Transform::LatestStateVersion();
  w.versions.clear();
  w.points.clear();
  w.runs.clear();
  w.groups.clear();
  w.built = true;
  for (const auto& ref : *_points) {
    const engine::Transform* t = ref.get();
    w.versions.push_back(t ? t->WorldVersion() : 0);
    if (t) w.points.push_back(t->position());
  }
  // Fewer than two points make no segment, and testing this first keeps the unsigned subtraction
  // from wrapping. 40 points make 39 segments, hence runs over points 0-16, 16-32 and 32-39, and a
  // single group. Neighbouring runs share a point so that the segment between them is covered.
  const std::size_t segments = w.points.size() < 2 ? 0 : w.points.size() - 1;
  for (std::size_t first = 0; first < segments; first += RunLength) {
    Box box{w.points[first], w.points[first]};
    const std::size_t last = std::min(first + RunLength, segments);  // the end point of the run's last segment
    for (std::size_t i = first + 1; i <= last; ++i) box.Add(w.points[i]);
    w.runs.push_back(box);
  }
  for (std::size_t first = 0; first < w.runs.size(); first += RunLength) {
    Box box = w.runs[first];
    for (std::size_t i = first + 1; i < std::min(first + RunLength, w.runs.size()); ++i) box.Add(w.runs[i]);
    w.groups.push_back(box);
  }
}

const DoglegLine::WorldCache& DoglegLine::World() const {
  if (!_points) {
    // Leaves built false, so the first query after Initialize builds the cache.
    _world = {};
    return _world;
  }
  if (!WorldCacheCurrent()) RebuildWorldCache();
  return _world;
}

// Gives the largest float when there are fewer than two live points, as there is no segment to
// measure.
float DoglegLine::DistanceToDoglegLine(const Vector3& position) const {
  // A box is skipped only when it is farther than the best segment by more than the rounding
  // of a segment's distance can make up, so the answer is the one a scan of every segment gives.
  constexpr float Slack = 1.0001f;
  const WorldCache& w = World();
  float best = std::numeric_limits<float>::max();
  auto scanRun = [&](std::size_t run) {
    const std::size_t first = run * RunLength;
    const std::size_t end = std::min(first + RunLength, w.points.size() - 1);
    for (std::size_t i = first; i < end; ++i)
      best = std::min(best, Shared::Math::DistanceToLineSegment(w.points[i], w.points[i + 1], position));
  };
  auto scanGroup = [&](std::size_t group) {
    const std::size_t first = group * RunLength;
    // The best distance shrinks while the runs are scanned, so later boxes face a stricter test.
    // At the start it is the largest float, and times Slack that overflows to infinity, so the
    // first run passes.
    for (std::size_t run = first; run < std::min(first + RunLength, w.runs.size()); ++run)
      if (w.runs[run].DistanceTo(position) <= best * Slack) scanRun(run);
  };
  if (w.groups.empty()) return best;
  // The nearest group first, so the others are mostly skipped by their boxes.
  std::size_t nearest = 0;
  float nearestDistance = std::numeric_limits<float>::max();
  for (std::size_t g = 0; g < w.groups.size(); ++g) {
    const float d = w.groups[g].DistanceTo(position);
    if (d < nearestDistance) {
      nearestDistance = d;
      nearest = g;
    }
  }
  scanGroup(nearest);
  for (std::size_t g = 0; g < w.groups.size(); ++g)
    if (g != nearest && w.groups[g].DistanceTo(position) <= best * Slack) scanGroup(g);
  return best;
}

bool DoglegLine::FindIntersection(const Vector3& startingPoint, float distance, Vector3& result) const {
  engine::Vector2 cut;
  // Searches the recorded points in the ground plane, so moving the point objects does not affect
  // the result. The height is sampled at the cut.
  if (!Shared::Math::FindDoglegLineIntersection(_doglegInfo.DoglegPoints,
                                                engine::Vector2(startingPoint.x, startingPoint.z), distance, cut)) {
    result = Vector3::zero();
    return false;
  }
  result = Vector3(cut.x, Shared::TerrainUtil::SampleTerrainHeight(Vector3(cut.x, 0.0f, cut.y), 0.0f), cut.y);
  return true;
}

std::vector<Vector3> DoglegLine::CalculateDividedDoglegLinePoints(float divisionSize) const {
  std::vector<Vector3> out;
  // A step that is not positive would never end.
  if (!(divisionSize > 0.0f)) return out;
  const auto& points = WorldPoints();
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    Vector3 segment = points[i + 1] - points[i];
    float length = segment.magnitude();
    Vector3 direction = length > 0.00001f ? segment / length : Vector3::zero();
    // Steps restart at each corner and the line's last point is not added. Segments of length 5
    // and 3 with a step of 2 give offsets 0, 2, 4 and then 0, 2: five points.
    for (float s = 0.0f; s < length; s += divisionSize) out.push_back(points[i] + direction * s);
  }
  return out;
}

// Measures straight from end to end and ignores height, unlike TotalLength, which follows the
// bends and slopes. Gives 0 when either end is missing.
float DoglegLine::EndpointsLength() const {
  engine::Transform* first = FirstPoint();
  engine::Transform* last = LastPoint();
  if (!first || !last) return 0.0f;
  Vector3 a = first->position(), b = last->position();
  return engine::Vector2::Distance(engine::Vector2(a.x, a.z), engine::Vector2(b.x, b.z));
}

Vector3 DoglegLine::EndpointsCenter() const {
  engine::Transform* first = FirstPoint();
  engine::Transform* last = LastPoint();
  if (!first || !last) return Vector3::zero();
  // The height is the mean of the two ends, not the terrain height at that spot.
  return (first->position() + last->position()) * 0.5f;
}

float DoglegLine::TotalLength() const {
  float total = 0.0f;
  const auto& points = WorldPoints();
  for (std::size_t i = 0; i + 1 < points.size(); ++i) total += Vector3::Distance(points[i], points[i + 1]);
  return total;
}

Vector3 DoglegLine::ApproachVector(bool flatten) const {
  const auto& points = WorldPoints();
  if (points.size() < 2) return Vector3::zero();
  Vector3 v = points.back() - points[points.size() - 2];
  // Flattened before normalising, so the result still has length 1. A last segment that is purely
  // vertical then has no direction and gives zero.
  if (flatten) v.y = 0.0f;
  float length = v.magnitude();
  return length > 0.00001f ? v / length : Vector3::zero();
}

}  // namespace Talvik::Features::HoleMap
