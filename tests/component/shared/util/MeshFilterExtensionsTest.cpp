/*
 * Checks the search for the mesh vertex nearest to a world position, which returns the vertex in
 * world space and the squared distance through a reference.
 */
#include "src/shared/util/MeshFilterExtensions.h"

#include <gtest/gtest.h>

#include <limits>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Talvik::Test {
namespace {

using engine::Vector3;
using Shared::MeshFilterExtensions;

class MeshFilterExtensionsTest : public ComponentTest {};

TEST_F(MeshFilterExtensionsTest, NearestVertexInWorldSpace) {
  engine::GameObject* go = engine::GameObject::Create("island");
  go->transform()->SetPosition(Vector3(100, 0, 0));
  auto* filter = go->AddComponent<engine::MeshFilter>();
  float sqr = 0;
  EXPECT_FALSE(MeshFilterExtensions::NearestVertex(filter, Vector3::zero(), sqr).has_value());
  // The variable started at 0, so this shows that a failed search overwrites it, with a value that
  // loses against a real distance.
  EXPECT_EQ(sqr, std::numeric_limits<float>::max());
  auto mesh = std::make_shared<engine::Mesh>("m");
  filter->SetSharedMesh(mesh);
  EXPECT_FALSE(MeshFilterExtensions::NearestVertex(filter, Vector3::zero(), sqr).has_value());
  mesh->SetVertices({{0, 0, 5}, {0, 0, -3}, {0, 0, 3}});
  auto nearest = MeshFilterExtensions::NearestVertex(filter, Vector3(100, 0, 0), sqr);
  ASSERT_TRUE(nearest.has_value());
  // Local z of -3 and 3 are equally far away; the object's offset of 100 is added to the winner.
  EXPECT_EQ(*nearest, Vector3(100, 0, -3));  // the first of equals
  EXPECT_FLOAT_EQ(sqr, 9.0f);
  EXPECT_FALSE(MeshFilterExtensions::NearestVertex(nullptr, Vector3::zero(), sqr).has_value());
}

}  // namespace
}  // namespace Talvik::Test
