/*
 * Checks how a flat mesh is turned into a vertical wall along its outline. Edge search comes
 * first: an edge used by two triangles in opposite directions is shared, and the rest form the
 * outline. ExtrudeMesh then builds the wall from the outline edges and appends two copies of the
 * source as caps. The expected offsets follow from E outline edges, V source vertices and N source
 * indices: 4E wall vertices with 6E indices, then 2V and 2N for the caps.
 */
#include "src/shared/util/MeshExtrusion.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace Talvik::Test {
namespace {

using Shared::MeshExtrusion;
using Edge = MeshExtrusion::Edge;
using VertexPair = std::pair<int, int>;

// Reduces edges to their vertex pairs, so that order and direction are compared while the face
// indices are left out.
std::vector<VertexPair> Pairs(const std::vector<Edge>& edges) {
  std::vector<VertexPair> out;
  for (const Edge& e : edges) out.emplace_back(e.VertexIndex[0], e.VertexIndex[1]);
  return out;
}

engine::Mesh MakeMesh(std::vector<engine::Vector3> vertices, std::vector<int> triangles, std::string name = "M") {
  engine::Mesh mesh(std::move(name));
  mesh.SetVertices(std::move(vertices));
  mesh.SetTriangles(triangles, 0);
  return mesh;
}

// Both triangles use the diagonal between 0 and 2, once in each direction, so the quad has five
// edges, four of them on the outline.
engine::Mesh Quad(float height = 0.0f) {
  return MakeMesh({{0, height, 0}, {1, height, 0}, {1, height, 1}, {0, height, 1}}, {0, 1, 2, 0, 2, 3});
}

TEST(MeshExtrusionTest, EdgesOfOneTriangleAndOfAQuad) {
  const int one[] = {0, 1, 2};
  EXPECT_EQ(Pairs(MeshExtrusion::BuildEdges(3, one)), (std::vector<VertexPair>{{0, 1}, {1, 2}, {2, 0}}));

  const int quad[] = {0, 1, 2, 0, 2, 3};
  auto edges = MeshExtrusion::BuildEdges(4, quad);
  EXPECT_EQ(Pairs(edges), (std::vector<VertexPair>{{0, 1}, {1, 2}, {0, 2}, {2, 3}, {3, 0}}));
  // The diagonal is kept in the direction 0 to 2 of triangle 1, so that face comes first and
  // triangle 0, which runs it backwards, second.
  EXPECT_EQ(edges[2].FaceIndex, (std::array<int, 2>{1, 0}));  // the shared diagonal
  EXPECT_EQ(Pairs(MeshExtrusion::BuildManifoldEdges(Quad())),
            (std::vector<VertexPair>{{0, 1}, {1, 2}, {2, 3}, {3, 0}}));
}

TEST(MeshExtrusionTest, EdgeCasesOfTheEdgeSearch) {
  // Two indices do not make a complete triangle, so nothing may be read past the end.
  EXPECT_TRUE(MeshExtrusion::BuildEdges(3, std::vector<int>{0, 1}).empty());
  // Same direction twice (inconsistent winding): both stay outline.
  const int flipped[] = {0, 1, 2, 0, 1, 3};
  auto outline = MeshExtrusion::BuildEdges(4, flipped);
  int ones = 0;
  // Shared edges are matched only in reversed direction, so two triangles that both run from 0 to
  // 1 leave two separate entries.
  for (const Edge& e : outline) ones += (e.VertexIndex == std::array<int, 2>{0, 1});
  EXPECT_EQ(ones, 2);
  // A triangle outside the set, and one naming a missing vertex, are left out.
  MeshExtrusion::TriangleSet onlySecond{1};
  EXPECT_EQ(Pairs(MeshExtrusion::BuildEdges(4, std::vector<int>{0, 1, 2, 0, 2, 3}, &onlySecond)),
            (std::vector<VertexPair>{{0, 2}, {2, 3}, {3, 0}}));
  EXPECT_TRUE(MeshExtrusion::BuildEdges(3, std::vector<int>{0, 1, 7}).empty());
}

TEST(MeshExtrusionTest, WallOfOneTriangle) {
  engine::Mesh src = MakeMesh({{0, 5, 0}, {1, 5, 0}, {0, 5, 1}}, {0, 1, 2});
  engine::Mesh wall;
  MeshExtrusion::ExtrudeMesh(src, wall, 100, 20, false, false);
  EXPECT_EQ(wall.name(), "M_extruded");
  ASSERT_EQ(wall.vertexCount(), 12 + 6);  // 4E + 2V, caps left at the origin
  auto tris = wall.triangles();
  ASSERT_EQ(tris.size(), 18u + 6u);
  // The surface lies at y = 5: the lower ring drops by 20 to -15, and the upper ring, starting at
  // 2E = 6, rises by 100 to 105.
  EXPECT_FLOAT_EQ(wall.vertices()[0].y, -15.0f);
  EXPECT_FLOAT_EQ(wall.vertices()[6].y, 105.0f);
  EXPECT_EQ(std::vector<int>(tris.begin(), tris.begin() + 6), (std::vector<int>{0, 6, 1, 6, 7, 1}));
  // Space for the caps is reserved even when they are switched off. Their indices all stay 0,
  // which gives triangles without area.
  EXPECT_EQ(std::vector<int>(tris.begin() + 18, tris.end()), std::vector<int>(6, 0));
  EXPECT_EQ(wall.normals().size(), 18u);
}

TEST(MeshExtrusionTest, TextureCoordinatesAndInvertedFaces) {
  engine::Mesh wall;
  MeshExtrusion::ExtrudeMesh(Quad(), wall, 150, 50, true, false);
  auto uv = wall.uv();
  const int E = 4;
  // The coordinate u is the edge index divided by the edge count, so edge 2 of 4 gets 0.5. v is 0
  // on the lower ring and 1 on the upper.
  EXPECT_FLOAT_EQ(uv[0].x, 1.0f);  // edge 0 takes u = 1, not 0
  EXPECT_FLOAT_EQ(uv[1].x, 1.0f);
  EXPECT_FLOAT_EQ(uv[4].x, 0.5f);  // third edge of four
  EXPECT_FLOAT_EQ(uv[4].y, 0.0f);
  EXPECT_FLOAT_EQ(uv[2 * E + 4].y, 1.0f);
  auto tris = wall.triangles();
  // Inverted faces swap the first two corners: 8, 0, 1 here, where a normal wall would begin 0, 8,
  // 1.
  EXPECT_EQ(std::vector<int>(tris.begin(), tris.begin() + 3), (std::vector<int>{2 * E, 0, 1}));
}

TEST(MeshExtrusionTest, CapsCopyTheSourceBothWays) {
  engine::Mesh wall;
  MeshExtrusion::ExtrudeMesh(Quad(2.0f), wall, 10, 1, false, true);
  const int E = 4, V = 4, N = 6;
  auto tris = wall.triangles();
  // The lower cap starts after the 16 wall vertices at 2 - 1 = 1, and the upper cap V vertices
  // later at 2 + 10 = 12.
  EXPECT_FLOAT_EQ(wall.vertices()[4 * E].y, 1.0f);
  EXPECT_FLOAT_EQ(wall.vertices()[4 * E + V].y, 12.0f);
  // The source triangle 0, 1, 2 appears as 1, 2, 0 below and 0, 2, 1 above. The opposite winding
  // makes the two caps face away from each other.
  EXPECT_EQ(std::vector<int>(tris.begin() + 6 * E, tris.begin() + 6 * E + 3),
            (std::vector<int>{1 + 4 * E, 2 + 4 * E, 0 + 4 * E}));
  EXPECT_EQ(std::vector<int>(tris.begin() + 6 * E + N, tris.begin() + 6 * E + N + 3),
            (std::vector<int>{0 + 4 * E + V, 2 + 4 * E + V, 1 + 4 * E + V}));
}

TEST(MeshExtrusionTest, ClosedSurfaceGivesAnEmptyWall) {
  // A tetrahedron has no outline.
  engine::Mesh tet = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3});
  // Each of the six edges belongs to two faces that run it in opposite directions, so none is left
  // over.
  EXPECT_TRUE(MeshExtrusion::BuildManifoldEdges(tet).empty());
}

}  // namespace
}  // namespace Talvik::Test
