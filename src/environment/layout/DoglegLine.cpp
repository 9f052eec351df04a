#include "src/environment/layout/DoglegLine.h"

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
  for (const engine::Vector2& p : _doglegInfo.DoglegPoints) {
    float height = Shared::TerrainUtil::SampleTerrainHeight(Vector3(p.x, 0.0f, p.y), 0.0f);
    engine::GameObject* point = engine::Instantiate(_doglegPointPrefab, Vector3(p.x, height, p.y),
                                                    engine::Quaternion::identity(), transform());
    if (point) points.emplace_back(point->transform());
  }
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

std::vector<Vector3> DoglegLine::WorldPoints() const {
  std::vector<Vector3> out;
  if (!_points) return out;
  out.reserve(_points->size());
  for (const auto& t : *_points)
    if (t) out.push_back(t->position());
  return out;
}

float DoglegLine::DistanceToDoglegLine(const Vector3& position) const {
  float best = std::numeric_limits<float>::max();
  auto points = WorldPoints();
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    best = std::min(best, Shared::Math::DistanceToLineSegment(points[i], points[i + 1], position));
  return best;
}

bool DoglegLine::FindIntersection(const Vector3& startingPoint, float distance, Vector3& result) const {
  engine::Vector2 cut;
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
  auto points = WorldPoints();
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    Vector3 segment = points[i + 1] - points[i];
    float length = segment.magnitude();
    Vector3 direction = length > 0.00001f ? segment / length : Vector3::zero();
    for (float s = 0.0f; s < length; s += divisionSize) out.push_back(points[i] + direction * s);
  }
  return out;
}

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
  return (first->position() + last->position()) * 0.5f;
}

float DoglegLine::TotalLength() const {
  float total = 0.0f;
  auto points = WorldPoints();
  for (std::size_t i = 0; i + 1 < points.size(); ++i) total += Vector3::Distance(points[i], points[i + 1]);
  return total;
}

Vector3 DoglegLine::ApproachVector(bool flatten) const {
  auto points = WorldPoints();
  if (points.size() < 2) return Vector3::zero();
  Vector3 v = points.back() - points[points.size() - 2];
  if (flatten) v.y = 0.0f;
  float length = v.magnitude();
  return length > 0.00001f ? v / length : Vector3::zero();
}

}  // namespace Talvik::Features::HoleMap
