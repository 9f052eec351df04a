/*
 * Answers height, slope, surface-type and hazard questions about a ground position by casting a
 * ray or sphere and reading the hit. The public methods differ mainly in the layer mask, the reach
 * (Unbounded or RaycastMaxDistance) and what they report on a miss. They go through the small
 * helpers at the top, which hand the cast to GroundCasts, and several build on one another: a
 * slope query runs GetSurfaceNormal, which runs SamplePhysicsTerrain. Nothing is kept here between
 * calls; layer values are fetched from Layers when a query needs them.
 */
#include "src/shared/util/TerrainUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "src/shared/settings/TerrainTypeExtensions.h"
#include "src/shared/util/GroundCasts.h"
#include "src/shared/util/Layers.h"

namespace Talvik::Shared {
namespace {

using engine::RaycastHit;
using engine::Vector3;
using G = GroundCasts;

constexpr float Unbounded = GroundCasts::Unbounded;

// Casts from the fixed RaycastOffset height rather than from the point, so a query point lying
// below the surface still finds the ground over it.
bool RayDown(const Vector3& p, std::int32_t mask, float length, RaycastHit& hit) {
  return G::RayDown(p, TerrainUtil::RaycastOffset, mask, length, hit);
}
bool SphereDown(const Vector3& p, float radius, std::int32_t mask, float length, RaycastHit& hit) {
  return G::SphereDown(p, TerrainUtil::RaycastOffset, radius, mask, length, hit);
}
bool RayAlong(const Vector3& p, const Vector3& direction, std::int32_t mask, RaycastHit& hit) {
  return G::RayAlong(p, direction, mask, Unbounded, hit);
}
engine::GameObject* HitObject(const RaycastHit& hit) { return G::Object(hit); }
Vector3 HitPoint(const RaycastHit& hit) { return G::Point(hit); }
void Clear(RaycastHit& hit) { G::Clear(hit); }

const Layers::Values& L() { return Layers::Get(); }

bool TypeOfHit(const RaycastHit& hit, TerrainType& type) {
  engine::GameObject* go = HitObject(hit);
  if (!go) {
    type = TerrainType::Unknown;
    return false;
  }
  return TerrainUtil::GetMatchingTerrainType(go->layer(), go->tag(), type);
}

}  // namespace

// The layer alone decides the return value; the tag only selects the type. On any other layer the
// type is left at Unknown.
bool TerrainUtil::GetMatchingTerrainType(int layer, std::string_view tag, TerrainType& terrainType) {
  terrainType = TerrainType::Unknown;
  if (layer != L().TerrainTypeLayer) return false;
  terrainType = TerrainTypeExtensions::TerrainTypeFromTagName(tag);
  return true;
}

TerrainType TerrainUtil::SampleTerrainType(const Vector3& position) {
  RaycastHit hit;
  TerrainType type = TerrainType::Unknown;
  if (!RayDown(position, L().TerrainTypeLayerMask, Unbounded, hit)) return TerrainType::Unknown;
  return TypeOfHit(hit, type) ? type : TerrainType::Unknown;
}

// Unlike the one-argument form this stops at RaycastMaxDistance, and it clears hit on failure so
// that a caller cannot read a collider whose type was not determined.
bool TerrainUtil::SampleTerrainType(const Vector3& position, RaycastHit& hit, TerrainType& terrainType) {
  terrainType = TerrainType::Unknown;
  if (RayDown(position, L().TerrainTypeLayerMask, RaycastMaxDistance, hit) && TypeOfHit(hit, terrainType)) return true;
  terrainType = TerrainType::Unknown;
  Clear(hit);
  return false;
}

bool TerrainUtil::SampleTerrainType(const Vector3& position, RaycastHit& hit) {
  return RayDown(position, L().TerrainTypeLayerMask, Unbounded, hit);
}

// Only the single hit of the cast is tested: if its object lacks the tag, no further collider is
// searched and the result is NoTriangle.
std::int32_t TerrainUtil::SampleTerrainTriangleIndex(const Vector3& position, std::string_view tag) {
  RaycastHit hit;
  if (!RayDown(position, L().TerrainTypeLayerMask, Unbounded, hit)) return NoTriangle;
  engine::GameObject* go = HitObject(hit);
  if (!go || !go->CompareTag(tag)) return NoTriangle;
  return G::TriangleIndex(hit);
}

bool TerrainUtil::SamplePhysicsTerrain(const Vector3& position, RaycastHit& hit) {
  return RayDown(position, L().PhysicsTerrainLayerMask, Unbounded, hit);
}

bool TerrainUtil::SamplePhysicsTerrain(const Vector3& position, const Vector3& direction, RaycastHit& hit) {
  return RayAlong(position, direction, L().PhysicsTerrainLayerMask, hit);
}

bool TerrainUtil::SphereSamplePhysicsTerrain(const Vector3& position, float radius, RaycastHit& hit) {
  return SphereDown(position, radius, L().PhysicsTerrainLayerMask, Unbounded, hit);
}

bool TerrainUtil::SampleTerrain(const Vector3& position, engine::LayerMask layerMask, RaycastHit& hit) {
  return RayDown(position, layerMask, Unbounded, hit);
}

bool TerrainUtil::SampleTerrain(const Vector3& position, const Vector3& direction, RaycastHit& hit) {
  return RayAlong(position, direction, L().TerrainTypeLayerMask, hit);
}

bool TerrainUtil::SampleTerrain(const Vector3& position, engine::GameObject*& sceneObject) {
  RaycastHit hit;
  sceneObject = RayDown(position, L().TerrainTypeLayerMask, Unbounded, hit) ? HitObject(hit) : nullptr;
  return sceneObject != nullptr;
}

// Uses the physics terrain mask, whereas the overload that returns an object uses the terrain type
// mask. On a miss the point is the zero vector, which is also a possible position, so test the
// return value.
bool TerrainUtil::SampleTerrain(const Vector3& position, Vector3& point) {
  RaycastHit hit;
  bool found = SamplePhysicsTerrain(position, hit);
  point = found ? HitPoint(hit) : Vector3::zero();
  return found;
}

bool TerrainUtil::SpherecastTerrain(const Vector3& position, float radius, engine::LayerMask layerMask,
                                    RaycastHit& hit) {
  return SphereDown(position, radius, layerMask, Unbounded, hit);
}

bool TerrainUtil::SampleTerrainAndWater(const Vector3& position, RaycastHit& hit) {
  return RayDown(position, L().TerrainAndWaterLayerMask, RaycastMaxDistance, hit);
}

bool TerrainUtil::SampleTerrainTypeAndWater(const Vector3& position, RaycastHit& hit) {
  return RayDown(position, L().TerrainTypeAndWaterLayerMask, RaycastMaxDistance, hit);
}

bool TerrainUtil::SampleLayerMaskWithRadius(const Vector3& position, float radius, std::int32_t layerMask,
                                            RaycastHit& hit) {
  return SphereDown(position, radius, layerMask, RaycastMaxDistance, hit);
}

float TerrainUtil::SampleTerrainHeight(const Vector3& position, float defaultValue) {
  RaycastHit hit;
  if (SamplePhysicsTerrain(position, hit)) return HitPoint(hit).y;
  engine::Log::Warning("Failed to sample terrain position.");
  return defaultValue;
}

float TerrainUtil::SampleTerrainHeight(const Vector3& position, std::int32_t layerMask, float defaultValue) {
  RaycastHit hit;
  if (RayDown(position, layerMask, Unbounded, hit)) return HitPoint(hit).y;
  engine::Log::Warning("Failed to sample terrain position.");
  return defaultValue;
}

float TerrainUtil::SampleTerrainAndWaterHeight(const Vector3& position, float defaultValue) {
  RaycastHit hit;
  if (SampleTerrainAndWater(position, hit)) return HitPoint(hit).y;
  engine::Log::Warning("Failed to sample terrain/water position.");
  return defaultValue;
}

// The second mask is tried only when the first finds nothing, so a hit on the first wins even if
// the second would give a higher point. If both miss, the default is returned without a warning.
float TerrainUtil::SampleTerrainAndWaterHeightWithRadius(const Vector3& position, float radius, float defaultValue) {
  RaycastHit hit;
  if (SphereDown(position, radius, L().TerrainAndWaterLayerMask, RaycastMaxDistance, hit)) return HitPoint(hit).y;
  if (SphereDown(position, radius, L().TerrainTypeAndWaterLayerMask, RaycastMaxDistance, hit)) return HitPoint(hit).y;
  return defaultValue;
}

float TerrainUtil::SampleTerrainTypeAndWaterHeight(const Vector3& position, float defaultValue) {
  RaycastHit hit;
  return SampleTerrainTypeAndWater(position, hit) ? HitPoint(hit).y : defaultValue;
}

std::optional<engine::Vector2> TerrainUtil::SampleTerrainUV(const Vector3& position, bool logWarning) {
  RaycastHit hit;
  if (SampleTerrainType(position, hit)) return G::TextureCoord(hit);
  if (logWarning) engine::Log::Warning("Failed to sample terrain UV coordinate.");
  return std::nullopt;
}

// Any hit under the combined terrain and water mask counts, down to y -50, where the 2050 long ray
// from y 2000 ends.
bool TerrainUtil::IsPositionOverIsland(const Vector3& position) {
  RaycastHit hit;
  return SampleTerrainAndWater(position, hit);
}

bool TerrainUtil::CheckRockOrFoliage(const Vector3& position) {
  RaycastHit hit;
  return RayDown(position, L().RockFoliageLayerMask, RaycastMaxDistance, hit);
}

bool TerrainUtil::CheckWaterHazard(const Vector3& position) {
  RaycastHit hit;
  return RayDown(position, L().WaterLayerMask, RaycastMaxDistance, hit);
}

bool TerrainUtil::GetSurfaceNormal(const Vector3& position, Vector3& normal) {
  RaycastHit hit;
  if (!SamplePhysicsTerrain(position, hit)) {
    normal = Vector3::up();
    return false;
  }
  normal = G::Normal(hit);
  return true;
}

// Turns the normal by the negative heading so that the heading lies along +z, then measures how
// far the normal tilts from vertical in the z-y plane. For ground rising at 45 degrees towards +z
// the normal is about (0, 0.71, -0.71): heading 0 gives +45, heading 180 gives -45 and heading 90
// gives 0.
bool TerrainUtil::CalculateTerrainAngle(const Vector3& position, float direction, float& angle) {
  Vector3 n;
  angle = 0.0f;
  if (!GetSurfaceNormal(position, n)) return false;
  Vector3 v = engine::Quaternion::AngleAxis(-direction, Vector3::up()) * n;
  const engine::Vector2 w(v.z, v.y);
  const engine::Vector2 u(0.0f, 1.0f);
  float m = std::sqrt(w.sqrMagnitude() * u.sqrMagnitude());
  float unsignedAngle = 0.0f;
  // The angle stays zero when the normal has no part in that plane, which avoids dividing by a
  // near-zero length; the clamp keeps a rounding excess such as 1.0000001 from turning acos into
  // NaN.
  if (m >= 1e-15f) unsignedAngle = std::acos(std::clamp((w.x * u.x + w.y * u.y) / m, -1.0f, 1.0f)) * 57.29578f;
  // With u fixed at (0, 1) this reduces to -w.x, so a normal leaning forward gives a negative,
  // downhill angle.
  float s = w.y * u.x - w.x * u.y;
  angle = s < 0.0f ? -unsignedAngle : unsignedAngle;
  return true;
}

}  // namespace Talvik::Shared
