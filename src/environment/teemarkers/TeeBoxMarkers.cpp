/*
 * Turns a hole's tee points into marker zones and coloured marker pairs. Execute loads the
 * course's tee names, averages the active dogleg line into a facing point and calls SpawnMarkers,
 * which shifts each tee point, sets two sideways markers through GetValidOffsetLocation, walks
 * back from them for the rear corners and evens the sides in CreateBox. The walks share one step
 * size and test the ground at each step. Course data must be set before SpawnMarkers, because
 * GetColor reads it there. The tee area box is separate: it is sized from a finished zone.
 */
#include "src/environment/teemarkers/TeeBoxMarkers.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "src/environment/holemap/HoleInfo.h"
#include "src/environment/holemap/HoleMap.h"
#include "src/environment/layout/DoglegLine.h"
#include "src/environment/layout/DoglegLines.h"
#include "src/environment/layout/TeeBoxes.h"
#include "src/shared/util/TerrainUtil.h"

namespace Talvik::Features::TeeBoxMarkers {

using engine::Vector3;
using Shared::TerrainType;

namespace {
Vector3 NormalizedOrZero(Vector3 v) {
  const float length = v.magnitude();
  return length > 1e-5f ? v / length : Vector3::zero();
}
}  // namespace

TerrainType TeeBoxMarkers::SurfaceAt(const Vector3& p) const {
  return _surfaceAt ? _surfaceAt(p) : Shared::TerrainUtil::SampleTerrainType(p);
}

bool TeeBoxMarkers::OnTeeOrFairway(const Vector3& p) const {
  const TerrainType t = SurfaceAt(p);
  return t == TerrainType::Teebox || t == TerrainType::Fairway;
}

// Caps each walk: 50 / 0.1 gives 500 steps. A step size of zero or less gives 0, so the walks take
// no steps rather than loop forever.
int TeeBoxMarkers::MaxSteps() const {
  return _stepSize > 0.0f ? static_cast<int>(std::ceil(MaxWalkDistance / _stepSize)) : 0;
}

void TeeBoxMarkers::Execute(HoleMap::HoleMap* holeMap, std::shared_ptr<HoleMap::TaskCompletionSource> completion) {
  if (holeMap && holeMap->HoleInfo()) {
    PopulateCourseData(holeMap->HoleInfo()->GlobalId);
    std::vector<Vector3> tees;
    if (holeMap->TeeBoxes())
      for (engine::Transform* t : holeMap->TeeBoxes()->Points()) tees.push_back(t->position());
    Vector3 centre;
    bool haveCentre = false;
    if (auto* lines = holeMap->DoglegLines(); lines && lines->ActiveDoglegLine()) {
      std::vector<Vector3> points;
      if (const auto& refs = lines->ActiveDoglegLine()->Points())
        for (const auto& ref : *refs)
          if (ref) points.push_back(ref->position());
      if (points.size() >= 2) {
        // The first point is left out, so the average leans away from the line's start: with three
        // points, the second and third are summed and halved.
        for (std::size_t i = 1; i < points.size(); ++i) centre += points[i];
        centre /= static_cast<float>(points.size() - 1);
        haveCentre = true;
      }
    }
    // Without a line to face, markers face down the hole's frame.
    if (!haveCentre && !tees.empty()) centre = tees[0] + Vector3{0, 0, 100};
    SpawnMarkers(tees, centre);
  }
  if (completion) completion->TrySetResult(true);
}

void TeeBoxMarkers::PopulateCourseData(std::int32_t id) { _course = CourseTeeBoxData::Load(id); }

std::optional<engine::Color> TeeBoxMarkers::ColorByName(const std::string& teeName) const {
  return _nameMap ? _nameMap->Find(teeName) : std::nullopt;
}

// The tests close in from both ends and the earlier one wins where they meet: five tees give
// black, blue, white, gold, red, while three give black, blue, red. Green is left for the middle
// of seven or more.
const char* TeeBoxMarkers::OrderName(int teeNum, int count) {
  if (count <= 1) return "red";
  if (count == 2) return teeNum == 0 ? "blue" : "red";
  if (teeNum == 0) return "black";
  if (teeNum == count - 1) return "red";
  if (teeNum == 1) return "blue";
  if (teeNum == count - 2) return "gold";
  if (teeNum == 2) return "white";
  if (teeNum == count - 3) return "yellow";
  return "green";
}

std::optional<engine::Color> TeeBoxMarkers::ColorByDistance(int teeNum, int count) const {
  return ColorByName(OrderName(teeNum, count));
}

// The course's own name comes first, matched by position in its list. An index past that list, or
// a name with no colour, falls back to the name by order.
std::optional<engine::Color> TeeBoxMarkers::GetColor(int teeNum, int teeBoxCount) const {
  if (_course.CourseQID != 0 && teeNum >= 0 && teeNum < static_cast<int>(_course.TeeBoxesInfo.size()))
    if (auto c = ColorByName(_course.TeeBoxesInfo[static_cast<std::size_t>(teeNum)].TeeName)) return c;
  return ColorByDistance(teeNum, teeBoxCount);
}

// Moves until m meets tee or fairway, then one padding further so the marker stands clear of the
// edge. A point already on the surface still moves by the padding.
Vector3 TeeBoxMarkers::OffTeeWalk(Vector3 m, Vector3 u) const {
  for (int step = 0, max = MaxSteps(); step < max && !OnTeeOrFairway(m); ++step) m += u * _stepSize;
  return m + u * _teeBoxMarkerPadding;
}

// Moves while on the surface and short of the limit, then steps back by the padding. The limit
// includes that padding in advance, so a walk that reaches it goes out to about 8 from reference
// and ends at about 7.
Vector3 TeeBoxMarkers::OnTeeWalk(Vector3 m, Vector3 reference, Vector3 u) const {
  const float limit = _maxDistanceBetween + _teeBoxMarkerPadding;
  for (int step = 0, max = MaxSteps(); step < max && Vector3::Distance(m, reference) < limit && OnTeeOrFairway(m); ++step)
    m += u * _stepSize;
  return m - u * _teeBoxMarkerPadding;
}

// Returns the point where the walk stopped, which can lie up to a step past the edge or the limit;
// an m off the surface comes back unchanged.
Vector3 TeeBoxMarkers::BackwardWalk(Vector3 m, Vector3 u) const {
  Vector3 p = m;
  for (int step = 0, max = MaxSteps(); step < max && Vector3::Distance(p, m) < _twoClubLengths && OnTeeOrFairway(p); ++step)
    p += u * _stepSize;
  return p;
}

std::tuple<Vector3, Vector3, Vector3> TeeBoxMarkers::GetValidOffsetLocation(Vector3 initial, Vector3 offset) const {
  const Vector3 d = NormalizedOrZero(offset);
  const Vector3 a = initial + offset;
  const Vector3 b = initial - offset;
  if (_visualizeDefaultMarkers || (!OnTee(b) && !OnTee(a) && !OnTee(initial))) return {initial, a, b};
  const float m = _teeBoxMarkerPadding;
  // Tested one padding outside each marker, so a marker counts as on the tee only with that margin
  // beyond it.
  const bool bOn = OnTee(b - d * m);
  const bool aOn = OnTee(a + d * m);
  // True when initial lies between p and q: the vectors to them then point opposite ways, so their
  // dot product is not positive.
  auto between = [&](Vector3 p, Vector3 q) { return Vector3::Dot(initial - q, initial - p) <= 0.0f; };
  if (!bOn && !aOn && OnTee(initial)) {
    const Vector3 bw = OffTeeWalk(b, d);
    const Vector3 aw = OffTeeWalk(a, d * -1.0f);
    if (!between(bw, aw)) {
      engine::Log::Info("adjust intial position");
      initial = (aw + bw) * 0.5f;
    }
    return {initial, aw, bw};
  }
  // Only the a side lacks room: pull a in, then push b out to regain the lost width. Along d, with
  // initial at 0, a at 3.5 and the surface ending at 2, a walks to about 2 and pads to 1; b goes
  // from -3.5 to about -7 and pads back to -6, again 7 apart.
  if (bOn && !aOn) {
    const Vector3 u = d * -1.0f;
    const Vector3 aw = OffTeeWalk(a, u);
    const Vector3 bw = OnTeeWalk(b, aw, u);
    if (!between(bw, aw)) {
      engine::Log::Info("adjust intial position");
      initial = aw + u * (Vector3::Distance(aw, bw) * 0.5f);
    }
    return {initial, aw, bw};
  }
  if (!bOn && aOn) {
    const Vector3 bw = OffTeeWalk(b, d);
    const Vector3 aw = OnTeeWalk(a, bw, d);
    if (!between(bw, aw)) {
      engine::Log::Info("adjust intial position");
      initial = bw + d * (Vector3::Distance(bw, aw) * 0.5f);
    }
    return {initial, aw, bw};
  }
  return {initial, a, b};
}

void TeeBoxMarkers::CreateBox(Vector3 forward, TeeBoxMarkerPoints& p) const {
  // A side that could not walk back still gets depth. Both corners move, so walks of 0 and 2.5
  // become 2.5 and 5, and the trim below brings both to 2.5.
  if (Vector3::Distance(p.RightMarker, p.BackRight) <= _minTeeAreaLength ||
      Vector3::Distance(p.LeftMarker, p.BackLeft) <= _minTeeAreaLength) {
    p.BackRight -= forward * _twoClubLengths;
    p.BackLeft -= forward * _twoClubLengths;
  }
  const float right = Vector3::Distance(p.RightMarker, p.BackRight);
  const float left = Vector3::Distance(p.LeftMarker, p.BackLeft);
  if (right <= left) {
    p.BackLeft = p.LeftMarker + NormalizedOrZero(p.BackLeft - p.LeftMarker) * right;
  } else {
    p.BackRight = p.RightMarker + NormalizedOrZero(p.BackRight - p.RightMarker) * left;
  }
}

void TeeBoxMarkers::SpawnMarkers(const std::vector<Vector3>& teePoints, Vector3 c) {
  const int n = static_cast<int>(teePoints.size());
  for (int k = 0; k < n; ++k) {
    Vector3 t = teePoints[static_cast<std::size_t>(k)];
    const Vector3 f = NormalizedOrZero(c - t);
    const std::optional<engine::Color> color = GetColor(k, n);
    const Vector3 original = t;
    if (!_visualizeDefaultMarkers) {
      const float l = _twoClubLengths;
      // Seeks two club lengths of tee in front and behind. The second test sees the point already
      // moved, so on a box too short for both, the two shifts cancel and t returns to where it
      // began.
      if (!OnTee(t + f * l)) t -= f * l;
      if (!OnTee(t - f * l)) t += f * l;
    }
    const Vector3 offset = Vector3{-f.z, 0.0f, f.x} * (_maxDistanceBetween / 2.0f);
    auto [start, right, left] = GetValidOffsetLocation(t, offset);
    const Vector3 back = f * -1.0f;
    TeeBoxMarkerPoints zone(original, start, right, left, BackwardWalk(right, back), BackwardWalk(left, back), f);
    CreateBox(f, zone);
    for (Vector3* p : {&zone.RightMarker, &zone.LeftMarker, &zone.BackRight, &zone.BackLeft})
      p->y = _heightAt ? _heightAt(*p) : Shared::TerrainUtil::SampleTerrainHeight(*p, 0.0f);
    TeeBoxMarkerZones.push_back(zone);
    if (_enableMarkers) {
      Spawn(color, f, zone.RightMarker);
      Spawn(color, f, zone.LeftMarker);
    }
  }
}

void TeeBoxMarkers::Spawn(std::optional<engine::Color> color, Vector3 forward, Vector3 position) {
  if (_markerIndex < 0 || _markerIndex >= static_cast<int>(_markers.size()) || !_markers[static_cast<std::size_t>(_markerIndex)])
    return;
  engine::GameObject* marker = engine::Instantiate(_markers[static_cast<std::size_t>(_markerIndex)], transform());
  marker->transform()->SetPosition(position);
  engine::RaycastHit hit;
  if (Shared::TerrainUtil::SampleTerrainType(position, hit)) {
    marker->transform()->SetPosition(hit.point);
  } else {
    engine::Log::Error("Terrain Sampling for teebox marker failed.");
  }
  const Vector3 level{forward.x, 0.0f, forward.z};
  if (level.sqrMagnitude() > 1e-10f) marker->transform()->SetRotation(engine::Quaternion::LookRotation(level));
  if (auto* renderer = marker->GetComponentInChildren<engine::MeshRenderer>(true); renderer && color)
    if (auto material = renderer->material()) material->SetColor("_TeeboxColor", *color);
}

void TeeBoxMarkers::SpawnAndSizeTeeBoxArea(const TeeBoxMarkerPoints& p) {
  if (!_enableTeeArea) return;
  if (!teeArea) {
    engine::Log::Warning("Tee Area box not available");
    return;
  }
  const Vector3 centre = (p.RightMarker + p.LeftMarker + p.BackRight + p.BackLeft) * 0.25f;
  engine::GameObject* box = engine::Instantiate(teeArea, centre, engine::Quaternion::identity());
  const Vector3 look = p.RightMarker - p.BackRight;
  if (look.sqrMagnitude() > 1e-10f) box->transform()->SetRotation(engine::Quaternion::LookRotation(look));
  // Width goes on x and depth on z, because the box looks from the back corner towards the marker;
  // a full zone is about 7 by 2.5.
  box->transform()->SetLocalScale({Vector3::Distance(p.RightMarker, p.LeftMarker), 1.0f,
                                   Vector3::Distance(p.RightMarker, p.BackRight)});
  _spawnedTeeAreaBorder = box;
}

void TeeBoxMarkers::DestroyTeeBoxArea() {
  if (_spawnedTeeAreaBorder) engine::Object::Destroy(_spawnedTeeAreaBorder.get());
  _spawnedTeeAreaBorder = nullptr;
}

}  // namespace Talvik::Features::TeeBoxMarkers
