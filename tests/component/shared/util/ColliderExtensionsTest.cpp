/*
 * Checks ContainsPoint on a sphere of radius 0.5 centred at x = 10, away from the origin, so that
 * the collider's position matters to the result.
 */
#include "src/shared/util/ColliderExtensions.h"

#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

namespace Talvik::Test {
namespace {

using engine::Vector3;
using Shared::ColliderExtensions;

class ColliderExtensionsTest : public ComponentTest {};

TEST_F(ColliderExtensionsTest, ContainsPointInsideAndOnTheSurfaceOnly) {
  engine::GameObject* cup = engine::GameObject::Create("cup");
  cup->transform()->SetPosition(Vector3(10, 0, 0));
  auto* sphere = cup->AddComponent<engine::SphereCollider>();
  sphere->SetRadius(0.5f);
  EXPECT_TRUE(ColliderExtensions::ContainsPoint(*sphere, Vector3(10, 0.2f, 0)));
  EXPECT_TRUE(ColliderExtensions::ContainsPoint(*sphere, Vector3(10, 0, 0)));
  // 0.6 from the centre is beyond the radius of 0.5.
  EXPECT_FALSE(ColliderExtensions::ContainsPoint(*sphere, Vector3(10, 0.6f, 0)));
  // The origin would count as inside if the test point were taken relative to the collider.
  EXPECT_FALSE(ColliderExtensions::ContainsPoint(*sphere, Vector3(0, 0, 0)));
}

}  // namespace
}  // namespace Talvik::Test
