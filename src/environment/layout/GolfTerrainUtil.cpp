/*
 * Answers golf rules questions about a world position by casting against the loaded hole's
 * colliders and looking up its terrain meshes. The yes-or-no checks sample the position itself,
 * while the searches cast growing spheres or step along a line until something suitable is hit.
 * Movement validation chains these: it tries the play area, then land that is in bounds, then land
 * near the island mesh. No state is kept between calls; the hole map is fetched again from its
 * provider when needed, and the code copes with there being none.
 */
#include "src/environment/layout/GolfTerrainUtil.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/layout/DoglegLines.h"
#include "src/environment/layout/Pins.h"
#include "src/environment/terrain/TerrainMeshes.h"
#include "src/shared/util/GroundCasts.h"
#include "src/shared/util/Layers.h"
#include "src/shared/util/MeshFilterExtensions.h"
#include "src/shared/util/TerrainUtil.h"

namespace Talvik::GameModes {
namespace {

using engine::RaycastHit;
using engine::Vector3;
using Features::HoleMap::HoleMapProvider;
using Features::HoleMap::IHoleMap;
using Features::HoleMap::TerrainMesh;
using Features::HoleMap::TerrainMeshes;
using Shared::GroundCasts;
using Shared::TerrainUtil;

const Shared::Layers::Values& L() { return Shared::Layers::Get(); }

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The searches make up to 1000 casts: refuse a bad start once instead of 1000 times.
bool BadSearch(const Vector3& p, float increment) {
  if (Finite(p) && std::isfinite(increment)) return false;
  engine::Log::Warning("Ground search ignored: its position or step is not a finite number.");
  return true;
}

// A drop may land only on the terrain type layer and on none of the tags listed here. A hit
// without an object fails.
bool PassesDropSurface(const RaycastHit& hit) {
  engine::GameObject* go = GroundCasts::Object(hit);
  if (!go || go->layer() != L().TerrainTypeLayer) return false;
  for (const char* excluded : {"Path", "Cliff", "Water", "Bridge", "Beach", "Untagged"})
    if (go->CompareTag(excluded)) return false;
  return true;
}

// A vertical capsule 50 above to 50 below the point, swept along a direction.
bool TreeInTheWay(const Vector3& p, const Vector3& direction, float distance) {
  const Vector3 up(0.0f, 50.0f, 0.0f);
  return GroundCasts::CapsuleAlong(p + up, p - up, 1.5f, direction, distance, L().TreeLayerMask);
}

TerrainMeshes* Terrain() {
  IHoleMap* holeMap = HoleMapProvider::Instance();
  return holeMap ? holeMap->Terrain() : nullptr;
}

}  // namespace

// Out of bounds means that sampling finds nothing on the island layer at this position.
bool GolfTerrainUtil::CheckOutOfBounds(const Vector3& worldPosition) {
  RaycastHit hit;
  return !TerrainUtil::SampleTerrain(worldPosition, L().IslandLayerMask, hit);
}

// Being in a tree area is not enough: trees must block the way to the active pin and also the way
// to the active dogleg line. Without a pin the tree area alone decides; without a dogleg line, or
// an intersection with it, the blocked way to the pin decides.
bool GolfTerrainUtil::CheckTreeAreaHazard(const Vector3& p) {
  RaycastHit hit;
  if (!TerrainUtil::SampleTerrain(p, L().TreeAreaLayerMask, hit)) return false;
  IHoleMap* holeMap = HoleMapProvider::Instance();
  engine::Transform* pin = holeMap && holeMap->Pins() ? holeMap->Pins()->ActivePin() : nullptr;
  if (!pin) return true;

  const Vector3 toPin = pin->position() - p;
  const float dist = toPin.magnitude();
  // A position practically on the pin has no usable direction, so it sweeps along a zero vector
  // instead of dividing by almost nothing.
  const Vector3 dir = dist > 0.00001f ? toPin / dist : Vector3::zero();
  if (!TreeInTheWay(p, dir, dist)) return false;

  Features::HoleMap::DoglegLine* line = holeMap->DoglegLines() ? holeMap->DoglegLines()->ActiveDoglegLine() : nullptr;
  if (!line) return true;
  // A distance of 12 to the line gives a reach of 13, used both for finding the intersection and
  // for the sweep towards it.
  const float reach = line->DistanceToDoglegLine(p) + 1.0f;
  Vector3 point;
  if (!line->FindIntersection(p, reach, point)) return true;
  return TreeInTheWay(p, (point - p).normalized(), reach);
}

// True only on the active hole's own green: the sampled object must be the very one listed for the
// active hole index, so another hole's green fails.
bool GolfTerrainUtil::CheckIsValidGreen(const Vector3& position) {
  engine::GameObject* hit = nullptr;
  if (!TerrainUtil::SampleTerrain(position, hit)) return false;
  IHoleMap* holeMap = HoleMapProvider::Instance();
  TerrainMeshes* terrain = holeMap ? holeMap->Terrain() : nullptr;
  if (!terrain || !terrain->GetGreens()) return false;
  engine::GameObject* green = terrain->GetGreens()->Item(holeMap->ActiveHoleIndex());
  return green && green == hit;
}

// Compares objects, not terrain types: the sampled type is ignored, and the hit must belong to the
// fairway mesh object.
bool GolfTerrainUtil::CheckIsValidFairway(const Vector3& position) {
  RaycastHit hit;
  Shared::TerrainType type;
  if (!TerrainUtil::SampleTerrainType(position, hit, type)) return false;
  TerrainMeshes* terrain = Terrain();
  engine::GameObject* fairway = terrain ? terrain->GetTerrainMeshObject(TerrainMesh::Fairway) : nullptr;
  return fairway && GroundCasts::Object(hit) == fairway;
}

// Walks from stop back towards start and takes the first suitable ground, then tries once to move
// it farther from water. On false, drop is zero. Once ground is found the result is true, even if
// the move away from water is rejected.
bool GolfTerrainUtil::FindHazardDropPosition(const Vector3& start, const Vector3& stop, Vector3& drop,
                                             float desiredDistFromWater) {
  drop = Vector3::zero();
  // Height is left out, so D and the walk direction are horizontal, and the probes keep the height
  // of stop.
  const Vector3 d(start.x - stop.x, 0.0f, start.z - stop.z);
  const float D = d.magnitude();
  // NaN distances fail this test too, so the walk below always ends.
  if (!(D > 1.0f) || !std::isfinite(D)) return false;
  const Vector3 dir = d / D;

  RaycastHit hit;
  Vector3 probe = stop;
  Vector3 p0;
  for (int k = 1;; ++k) {
    probe = probe + dir * HAZARD_DROP_SAMPLE_DISTANCE;
    if (TerrainUtil::SpherecastTerrain(probe, HAZARD_DROP_SMALL_SPHERECAST_RADIUS, L().HazardDropPositionLargeMask,
                                       hit) &&
        PassesDropSurface(hit)) {
      p0 = GroundCasts::Point(hit);
      break;
    }
    // Ends the walk before a probe would reach start. With D = 3.5 the probes lie 1, 2 and 3 from
    // stop, and after the third 3.5 > 4 fails; with D = 3 only 1 and 2 are tried.
    if (!(D > static_cast<float>(k + 1))) return false;
  }
  drop = p0;

  RaycastHit water;
  if (!TerrainUtil::SpherecastTerrain(p0, desiredDistFromWater, L().WaterLayerMask, water)) return true;
  const float near = (p0 - GroundCasts::Point(water)).magnitude();
  // Shifts the drop towards start by just the shortfall: with 5 wanted and water 2 away, q lies 3
  // further along.
  Vector3 q = p0 + dir * (desiredDistFromWater - near);
  q.y = p0.y;

  RaycastHit ground;
  // Missing or unsuitable ground under q keeps p0, which is already stored in drop.
  if (!TerrainUtil::SampleTerrain(q, L().TerrainTypeLayerMask, ground)) return true;
  if (!PassesDropSurface(ground)) return true;
  RaycastHit water2;
  // Moving away from one shore can lead towards another, so p0 is kept if q would be closer to
  // water than p0 was.
  if (TerrainUtil::SpherecastTerrain(q, desiredDistFromWater, L().WaterLayerMask, water2) &&
      (GroundCasts::Point(water2) - q).magnitude() < near)
    return true;
  drop = GroundCasts::Point(ground);
  return true;
}

// Looks for the closest terrain other than water by casting spheres of growing radius down around
// p, at most 1000 times. With an increment of 1 the radii are 1, 2, 3 and so on, so a larger
// sphere is tried only after the smaller ones have failed. Input that is not finite returns p
// unchanged.
Vector3 GolfTerrainUtil::FindNearestOnLandPosition(const Vector3& p, float sphereCastRadiusIncrement) {
  if (BadSearch(p, sphereCastRadiusIncrement)) return p;
  std::array<RaycastHit, 64> hits;
  Vector3 result = p;
  float radius = 0.0f;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    radius += sphereCastRadiusIncrement;
    const int count = GroundCasts::SphereDownAll(p, p.y + RaycastOffset, radius, L().TerrainTypeLayerMask,
                                                 RaycastMaxDistance, hits);
    // Candidates from the smaller sphere are discarded before the hits of this one are weighed.
    result = p;
    bool found = false;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i) {
      const RaycastHit& hit = hits[static_cast<std::size_t>(i)];
      engine::GameObject* go = GroundCasts::Object(hit);
      Shared::TerrainType type;
      if (!go || !TerrainUtil::GetMatchingTerrainType(go->layer(), go->tag(), type)) continue;
      if (type == Shared::TerrainType::Unknown || type == Shared::TerrainType::Water) continue;
      const Vector3 point = GroundCasts::Point(hit);
      const float s = (point - p).sqrMagnitude();
      // Written as a negation so that a NaN distance is skipped as well; on a tie the earlier hit
      // stays.
      if (!(s < best)) continue;
      if (point.sqrMagnitude() < 1e-10f) continue;  // a sphere that overlapped at its start
      result = point;
      best = s;
      // The hit object is not water, yet sampling at the point may still report water. Such a
      // point does not end the search by itself.
      if (TerrainUtil::SampleTerrainType(point) != Shared::TerrainType::Water) found = true;
    }
    if (found) return result;
  }
  return result;
}

// Takes the first hit on the mask while the radius grows from 1 to at most 1000. On failure the
// result is zero, so callers must check the return value.
bool GolfTerrainUtil::TryGetNearestPosition(const Vector3& p, engine::LayerMask layerMask, Vector3& resultPosition) {
  resultPosition = Vector3::zero();
  if (BadSearch(p, PLAYABLE_AREA_SPHERECAST_RADIUS_INCREMENT)) return false;
  RaycastHit hit;
  float radius = 0.0f;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    radius += PLAYABLE_AREA_SPHERECAST_RADIUS_INCREMENT;
    if (GroundCasts::SphereDown(p, p.y + RaycastOffset, radius, layerMask, RaycastMaxDistance, hit)) {
      resultPosition = GroundCasts::Point(hit);
      // The height of the contact is replaced by the terrain height at its x and z, whatever layer
      // was hit.
      resultPosition.y = TerrainUtil::SampleTerrainHeight(resultPosition, 0.0f);
      return true;
    }
  }
  return false;
}

bool GolfTerrainUtil::TryGetNearestPlayableArea(const Vector3& position, Vector3& validPosition) {
  return TryGetNearestPosition(position, L().PlayableAreaLayerMask, validPosition);
}

bool GolfTerrainUtil::TryGetNearestInBoundsPosition(const Vector3& worldPosition, Vector3& inBoundsPosition) {
  return TryGetNearestPosition(worldPosition, L().IslandLayerMask, inBoundsPosition);
}

// False means that no in-bounds place was found, and validPosition is then p itself.
bool GolfTerrainUtil::TryValidatePlayerMovement(const Vector3& p, Vector3& validPosition) {
  TerrainMeshes* terrain = Terrain();
  // A failed play-area search leaves zero in validPosition, which the paths below overwrite.
  if (terrain && terrain->PlayAreaMeshLoaded() && TryGetNearestPlayableArea(p, validPosition)) return true;

  const Vector3 first = FindNearestOnLandPosition(p, 1.0f);
  // The land search casts on the terrain type mask, so its result can still lie off the island
  // layer and has to be checked.
  if (!CheckOutOfBounds(first)) {
    validPosition = first;
    return true;
  }
  validPosition = p;
  engine::GameObject* island = terrain ? terrain->GetTerrainMeshObject(TerrainMesh::Island) : nullptr;
  float sqrDistance = 0.0f;
  // With nothing in bounds so far, the island vertex closest to the land position becomes the
  // centre of a second search.
  auto vertex = Shared::MeshFilterExtensions::NearestVertex(
      island ? island->GetComponent<engine::MeshFilter>() : nullptr, first, sqrDistance);
  if (!vertex) return false;
  const Vector3 second = FindNearestOnLandPosition(*vertex, 1.0f);
  if (CheckOutOfBounds(second)) return false;
  validPosition = second;
  return true;
}

}  // namespace Talvik::GameModes
