/*
 * Checks the ball's generated look: first the sphere mesh alone, for shape and winding, then a
 * dressed game object, for the mesh child and the trail. The mesh test creates no game objects, so
 * only the scene test uses the component fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "src/ballflight/ball/GolfBall.h"
#include "src/ballflight/ball/GolfBallLook.h"
#include "tests/component/ComponentFixture.h"

namespace Talvik::Test {
namespace {

using engine::Vector3;
using Features::Ball::GolfBall;
using Features::Ball::GolfBallLook;

// Back faces are culled: a sphere wound the wrong way would vanish from every view.
TEST(GolfBallLookTest, SphereFacesOutwardAtTheBallRadius) {
  const float radius = GolfBall::TypicalBallRadius;
  auto mesh = GolfBallLook::SphereMesh(radius, 6, 8);
  const std::vector<Vector3> v = mesh->vertices();
  const std::vector<int> t = mesh->triangles();
  ASSERT_FALSE(t.empty());
  for (const Vector3& p : v) EXPECT_NEAR(p.magnitude(), radius, 1e-6f);
  int outward = 0, degenerate = 0;
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    const Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
    const Vector3 n = Vector3::Cross(b - a, c - a);
    // Cross products scale with the radius squared, so the limit does too and works for a ball of
    // any size.
    if (n.magnitude() < 1e-4f * radius * radius) {
      ++degenerate;  // the poles' collapsed corners
      continue;
    }
    // The sphere is centred on the origin, so the mean of a triangle's corners points outward; a
    // positive dot product with the normal means the triangle faces out.
    EXPECT_GT(Vector3::Dot(n, (a + b + c) / 3.0f), 0.0f) << "triangle " << i / 3 << " faces inward";
    ++outward;
  }
  // Guards against a mesh made mostly of skipped triangles, which would pass the loop with hardly
  // a check.
  EXPECT_GT(outward, degenerate);
  const Vector3 size = mesh->bounds().size();
  EXPECT_NEAR(size.y, 2 * radius, 1e-6f);
}

class GolfBallLookSceneTest : public ComponentTest {};

TEST_F(GolfBallLookSceneTest, DressedBallHasAWhiteSphereChildAndATrail) {
  engine::GameObject* root = engine::GameObject::Create("Ball");
  GolfBallLook::Dress(*root);
  engine::Transform* look = root->transform()->Find(GolfBallLook::MeshChildName);
  ASSERT_NE(look, nullptr);
  auto* filter = look->gameObject()->GetComponent<engine::MeshFilter>();
  auto* renderer = look->gameObject()->GetComponent<engine::MeshRenderer>();
  // Asserts rather than expects, since the checks that follow dereference these pointers.
  ASSERT_TRUE(filter && filter->sharedMesh());
  ASSERT_TRUE(renderer && renderer->sharedMaterial());
  EXPECT_EQ(renderer->sharedMaterial()->color(), engine::Color(1, 1, 1, 1));
  auto* trail = root->GetComponent<engine::TrailRenderer>();
  ASSERT_TRUE(trail && trail->sharedMaterial());
  EXPECT_EQ(trail->widthMultiplier, GolfBall::DefaultLineThickness);
}

}  // namespace
}  // namespace Talvik::Test
