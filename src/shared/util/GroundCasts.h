#pragma once

#include <cstdint>
#include <limits>
#include <span>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
struct RaycastHit;
}  // namespace engine

namespace Talvik::Shared {

// The one place the ground and golf queries reach the physics engine. Numbers that are not
// finite (positions, directions, radii, lengths) stop here with a warning and find nothing.
class GroundCasts {
 public:
  static constexpr float Unbounded = std::numeric_limits<float>::infinity();

  // From (x, start height, z) straight down; the position's y is not used.
  static bool RayDown(const engine::Vector3& position, float startHeight, std::int32_t mask, float length,
                      engine::RaycastHit& hit);
  static bool SphereDown(const engine::Vector3& position, float startHeight, float radius, std::int32_t mask,
                         float length, engine::RaycastHit& hit);
  // Every hit of the sweep into `hits`; the count found (at most hits.size()).
  static int SphereDownAll(const engine::Vector3& position, float startHeight, float radius, std::int32_t mask,
                           float length, std::span<engine::RaycastHit> hits);
  // From the point itself.
  static bool RayAlong(const engine::Vector3& origin, const engine::Vector3& direction, std::int32_t mask,
                       float length, engine::RaycastHit& hit);
  static bool CapsuleAlong(const engine::Vector3& point1, const engine::Vector3& point2, float radius,
                           const engine::Vector3& direction, float length, std::int32_t mask);

  static void Clear(engine::RaycastHit& hit);
  static engine::GameObject* Object(const engine::RaycastHit& hit);
  static engine::Vector3 Point(const engine::RaycastHit& hit);
  static engine::Vector3 Normal(const engine::RaycastHit& hit);
  static int TriangleIndex(const engine::RaycastHit& hit);
  static engine::Vector2 TextureCoord(const engine::RaycastHit& hit);
};

}  // namespace Talvik::Shared
