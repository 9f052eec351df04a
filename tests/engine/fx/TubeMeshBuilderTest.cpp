/*
 * Builds tubes along an arc and checks the vertex and index counts, the shape of the rings and the
 * life of the mesh beyond its builder. Build returns the mesh and also sets it on the object's
 * MeshFilter, where it is found again after the builder is removed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/CoreFixture.h"
#include "engine/core/GameObject.h"
#include "engine/fx/TubeMeshBuilder.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine::test {
namespace {

using TubeMeshBuilderTest = CoreTest;

// A shallow arc, as a flight seen from the side.
std::vector<Vector3> Arc(int n) {
  std::vector<Vector3> points;
  for (int i = 0; i < n; ++i) {
    // t runs from 0 to 1 with both ends included; a lone point takes 0, as n - 1 would divide by
    // zero.
    const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    points.emplace_back(t * 3.0f, 4.0f * t * (1.0f - t), t * 40.0f);
  }
  return points;
}

TEST_F(TubeMeshBuilderTest, SixEdgedOpenTubeHasOneSeamedRingPerPointAndTwoTrianglesPerSide) {
  struct Case {
    int points;
    int vertices;
    int indices;
  };
  // 0 and 1 points build an empty tube; no caps: no centre vertices, no cap triangles.
  for (const Case c : {Case{0, 0, 0}, Case{1, 0, 0}, Case{2, 14, 36}, Case{10, 70, 324}, Case{200, 1400, 7164}}) {
    GameObject* go = GameObject::Create("Tube");
    auto* tube = go->AddComponent<TubeMeshBuilder>();
    tube->SetPoints(Arc(c.points));
    std::shared_ptr<Mesh> mesh = tube->Build();
    EXPECT_EQ(mesh->vertexCount(), c.vertices) << c.points << " points";
    EXPECT_EQ(static_cast<int>(mesh->GetIndices(0).size()), c.indices) << c.points << " points";
    EXPECT_EQ(TubeMeshBuilder::VertexCount(c.points, 6), c.vertices);
    EXPECT_EQ(TubeMeshBuilder::IndexCount(c.points, 6), c.indices);
    EXPECT_EQ(go->GetComponent<MeshFilter>()->sharedMesh(), mesh);
  }
}

TEST_F(TubeMeshBuilderTest, MeshSurvivesTheBuilderAndEveryVertexLiesOnTheRadiusAroundItsPoint) {
  GameObject* go = GameObject::Create("Tube");
  auto* tube = go->AddComponent<TubeMeshBuilder>();
  std::vector<Vector3> points = Arc(20);
  // The copy lands before the original, so points 5 and 6 are equal and the segment between them
  // has no direction of its own.
  points.insert(points.begin() + 5, points[5]);  // a repeated point must not pinch the tube
  tube->SetPoints(points);
  tube->Build();
  ASSERT_TRUE(go->RemoveComponent(tube));
  ASSERT_EQ(go->GetComponent<TubeMeshBuilder>(), nullptr);

  const std::shared_ptr<Mesh>& mesh = go->GetComponent<MeshFilter>()->sharedMesh();
  ASSERT_TRUE(mesh);
  // The repeated point keeps its own ring: 20 + 1 points of 7 vertices.
  ASSERT_EQ(mesh->vertexCount(), 21 * 7);
  const auto& vertices = mesh->vertices();
  const auto& normals = mesh->normals();
  std::vector<Vector2> uvs;
  mesh->GetUVs(0, uvs);
  for (int i = 0; i < 21; ++i)
    for (int k = 0; k < 7; ++k) {
      // Vertices are stored ring after ring, so point 2 starts at index 14.
      const int v = i * 7 + k;
      EXPECT_NEAR((vertices[v] - points[i]).magnitude(), 0.01f, 1e-5f) << "point " << i;
      EXPECT_NEAR(normals[v].magnitude(), 1.0f, 1e-4f);
      // 21 points have 20 gaps, so the repeated point moves u on by 1/20 like the others.
      EXPECT_FLOAT_EQ(uvs[v].x, i / 20.0f) << "u by point index, not by length";
      // The seam vertex has 1 here where the ring's first has 0, which is why one position needs
      // two vertices.
      EXPECT_FLOAT_EQ(uvs[v].y, k / 6.0f);
    }
  // The seam vertex repeats the ring's first one.
  EXPECT_TRUE(vertices[6] == vertices[0]);
}

}  // namespace
}  // namespace engine::test
