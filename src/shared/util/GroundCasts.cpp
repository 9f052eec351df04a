/*
 * Checks the numbers of a ground query, then passes it to the physics engine or reports no hit.
 * The checks return true for a refused value, so callers chain them with || and the first refusal
 * ends the query with a single warning. Queries that fill one hit clear it before checking, so a
 * refused query leaves no result from an earlier call. The readers at the end let callers use a
 * hit while the header only forward-declares its type.
 */
#include "src/shared/util/GroundCasts.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Talvik::Shared {
namespace {

using engine::Vector3;

bool Finite(float v) { return std::isfinite(v); }
bool Finite(const Vector3& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }

// The constant true lets the warning sit behind && in a condition without changing its outcome.
bool Refused(const char* what) {
  engine::Log::Warning(std::string("Ground query ignored: the ") + what + " is not a finite number.");
  return true;
}
// A length may be unbounded; NaN or negative is not.
bool BadLength(float length) { return (std::isnan(length) || length < 0.0f) && Refused("cast length"); }
// Zero passes; an infinite radius is refused, although an infinite length is not. The negated form
// also catches NaN, which fails the comparison.
bool BadRadius(float radius) { return !(Finite(radius) && radius >= 0.0f) && Refused("sphere radius"); }
// The position's y is left unchecked because the start height replaces it.
bool BadGround(const Vector3& p, float startHeight) {
  return (!(Finite(p.x) && Finite(p.z) && Finite(startHeight)) && Refused("query position"));
}
const Vector3 Down(0.0f, -1.0f, 0.0f);

}  // namespace

bool GroundCasts::RayDown(const Vector3& p, float startHeight, std::int32_t mask, float length,
                          engine::RaycastHit& hit) {
  Clear(hit);
  if (BadGround(p, startHeight) || BadLength(length)) return false;
  // The length counts from the start height: from 50 with length 20, the ray ends at height 30.
  return engine::Physics::Raycast(Vector3(p.x, startHeight, p.z), Down, hit, length, mask);
}

bool GroundCasts::SphereDown(const Vector3& p, float startHeight, float radius, std::int32_t mask, float length,
                             engine::RaycastHit& hit) {
  Clear(hit);
  if (BadGround(p, startHeight) || BadRadius(radius) || BadLength(length)) return false;
  // The length is the travel of the sphere's centre: from 50 with length 20 and radius 1, the
  // lowest point reached is 29.
  return engine::Physics::SphereCast(Vector3(p.x, startHeight, p.z), radius, Down, hit, length, mask);
}

int GroundCasts::SphereDownAll(const Vector3& p, float startHeight, float radius, std::int32_t mask, float length,
                               std::span<engine::RaycastHit> hits) {
  // A refused query leaves the caller's array as it was, so only the returned count tells which
  // elements belong to this call.
  if (BadGround(p, startHeight) || BadRadius(radius) || BadLength(length)) return 0;
  return engine::Physics::SphereCastNonAlloc(Vector3(p.x, startHeight, p.z), radius, Down, hits, length, mask);
}

bool GroundCasts::RayAlong(const Vector3& origin, const Vector3& direction, std::int32_t mask, float length,
                           engine::RaycastHit& hit) {
  Clear(hit);
  if ((!Finite(origin) && Refused("query position")) || (!Finite(direction) && Refused("query direction")) ||
      BadLength(length))
    return false;
  return engine::Physics::Raycast(origin, direction, hit, length, mask);
}

bool GroundCasts::CapsuleAlong(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                               float length, std::int32_t mask) {
  // There is no hit to clear here: the caller learns only whether the sweep met something.
  if ((!(Finite(point1) && Finite(point2)) && Refused("capsule position")) ||
      (!Finite(direction) && Refused("query direction")) || BadRadius(radius) || BadLength(length))
    return false;
  return engine::Physics::CapsuleCast(point1, point2, radius, direction, length, mask);
}

void GroundCasts::Clear(engine::RaycastHit& hit) { hit = engine::RaycastHit{}; }
engine::GameObject* GroundCasts::Object(const engine::RaycastHit& hit) {
  // A hit without a collider gives null, so callers must test the result.
  return hit.collider ? hit.collider->gameObject() : nullptr;
}
Vector3 GroundCasts::Point(const engine::RaycastHit& hit) { return hit.point; }
Vector3 GroundCasts::Normal(const engine::RaycastHit& hit) { return hit.normal; }
int GroundCasts::TriangleIndex(const engine::RaycastHit& hit) { return hit.triangleIndex; }
engine::Vector2 GroundCasts::TextureCoord(const engine::RaycastHit& hit) { return hit.textureCoord; }

}  // namespace Talvik::Shared
