/*
 * Moves a dogleg's points into world space, keeps a flat copy of them and compares two doglegs by
 * shape.
 */
#include "src/environment/holemap/DoglegInfo.h"

namespace Talvik::Features::HoleMap {

void DoglegInfo::Initialize(const engine::Vector3& mapOffset) {
  DoglegPoints.assign(Line.size(), engine::Vector2());
  for (std::size_t i = 0; i < Line.size(); ++i) {
    Line[i].Initialize(mapOffset);
    // Copied after the point's own Initialize, so the copy holds the moved coordinates.
    DoglegPoints[i] = engine::Vector2(Line[i].X, Line[i].Y);
  }
}

bool DoglegInfo::ShapeEquals(const DoglegInfo* other) const {
  // Checking both sizes first keeps the indexing below in range; two empty doglegs count as equal.
  if (other == nullptr || other->Line.size() != Line.size() || other->DoglegPoints.size() != DoglegPoints.size())
    return false;
  for (std::size_t i = 0; i < Line.size(); ++i)
    if (!Line[i].Equals(&other->Line[i])) return false;
  for (std::size_t i = 0; i < DoglegPoints.size(); ++i)
    if (DoglegPoints[i].x != other->DoglegPoints[i].x || DoglegPoints[i].y != other->DoglegPoints[i].y) return false;
  return true;
}

}  // namespace Talvik::Features::HoleMap
