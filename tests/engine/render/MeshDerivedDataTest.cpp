// Tangents and bounds computed in one pass must be exactly what the step by
// step definitions give, bit for bit, also on awkward geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool SameBits(const Bounds& a, const Bounds& b) { return std::memcmp(&a, &b, sizeof(Bounds)) == 0; }

// A bumpy terrain patch with a vertical wall, a degenerate triangle, a vertex in
// no triangle, a second triangle sub-mesh with a base vertex and a points one.
Mesh AwkwardMesh() {
  std::vector<Vector3> vertices;
  for (int z = 0; z < 4; ++z) {
    for (int x = 0; x < 4; ++x) vertices.push_back({x * 1.5f, std::sin(x * 1.3f + z) * 0.7f, z * 1.25f});
  }
  vertices.push_back({0.0f, 5.0f, 0.0f});  // 16: wall top above vertex 0
  vertices.push_back({9.0f, 9.0f, 9.0f});  // 17: in no triangle
  vertices.push_back({3.0f, 1.0f, 3.0f});  // 18..20: the second sub-mesh
  vertices.push_back({3.5f, 1.0f, 3.0f});
  vertices.push_back({3.0f, 1.2f, 4.0f});
  Mesh mesh("awkward");
  mesh.SetVertices(vertices);
  mesh.SetSubMeshCount(3);
  std::vector<int> terrain;
  for (int z = 0; z < 3; ++z) {
    for (int x = 0; x < 3; ++x) {
      const int a = z * 4 + x, b = a + 1, c = a + 4, d = c + 1;
      terrain.insert(terrain.end(), {a, c, d, a, d, b});
    }
  }
  terrain.insert(terrain.end(), {0, 16, 1});  // vertical: no top-down area
  terrain.insert(terrain.end(), {5, 5, 6});   // degenerate
  mesh.SetTriangles(terrain, 0);
  const int second[] = {0, 2, 1};
  mesh.SetIndices(second, MeshTopology::Triangles, 1, true, 18);
  const int points[] = {17, 3};
  mesh.SetIndices(points, MeshTopology::Points, 2);
  return mesh;
}

TEST(MeshDerivedDataTest, PlanarTangentsAreTheTangentsOfTheTriangleNormalsAndTopDownCoordinates) {
  Mesh mesh = AwkwardMesh();
  mesh.SetNormals(std::vector<Vector3>(mesh.vertexCount(), Vector3{0.0f, 0.0f, 0.0f}));
  mesh.SetUVs(0, std::vector<Vector2>(mesh.vertexCount(), Vector2{0.25f, 0.5f}));
  std::vector<Vector2> planar;
  for (const Vector3& v : mesh.vertices()) planar.push_back({v.x, v.z});
  const std::vector<Vector4> expected = mesh.CalculateTangents(mesh.CalculateNormals(), planar);
  const std::vector<Vector3> normals = mesh.normals();
  const std::vector<Vector2> uvs = mesh.uv();
  const std::uint64_t version = mesh.version();

  mesh.RecalculatePlanarTangents();
  EXPECT_TRUE(SameBits(mesh.tangents(), expected));
  EXPECT_TRUE(SameBits(mesh.normals(), normals));
  EXPECT_TRUE(SameBits(mesh.uv(), uvs));
  EXPECT_EQ(mesh.GetVertexAttributeFormat(VertexAttribute::Tangent), VertexAttributeFormat::Float32);
  EXPECT_EQ(mesh.GetVertexAttributeDimension(VertexAttribute::Tangent), 4);
  EXPECT_GT(mesh.version(), version);

  // Over tangents of another count the same.
  mesh.SetTangents(std::vector<Vector4>(mesh.vertexCount(), Vector4{1.0f, 2.0f, 3.0f, 4.0f}));
  mesh.RecalculatePlanarTangents();
  EXPECT_TRUE(SameBits(mesh.tangents(), expected));
}

// Min and max in index order, keeping the first of equal values: what a
// sub-mesh's bounds are.
Bounds InIndexOrder(const Mesh& mesh, int subMesh) {
  const std::vector<int> indices = mesh.GetIndices(subMesh);
  const std::vector<Vector3>& v = mesh.vertices();
  Vector3 lo = v[indices[0]];
  Vector3 hi = lo;
  for (const int i : indices) {
    lo = Vector3{std::min(lo.x, v[i].x), std::min(lo.y, v[i].y), std::min(lo.z, v[i].z)};
    hi = Vector3{std::max(hi.x, v[i].x), std::max(hi.y, v[i].y), std::max(hi.z, v[i].z)};
  }
  Bounds bounds{};
  bounds.SetMinMax(lo, hi);
  return bounds;
}

TEST(MeshDerivedDataTest, SubMeshBoundsAreThoseOfTheVerticesItsIndicesName) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
  };
  const Case cases[] = {
      {"every vertex named", {{0, 0, 0}, {0, 1, 2}, {3, -1, 0}, {2, 2, 2}}, {0, 1, 2, 2, 1, 3}},
      // As many indices as vertices, but the far one is in no triangle.
      {"a vertex named by none", {{0, 0, 0}, {0, 1, 2}, {3, -1, 0}, {1, 1, 1}, {100, 100, 100}},
       {0, 1, 2, 2, 1, 3}},
      // The mesh's own bounds start at vertex 0; the sub-mesh's at its first index.
      {"NaN where the mesh starts", {{nan, nan, 0}, {0, 1, 2}, {3, -1, 0}, {2, 2, 2}}, {1, 2, 0, 2, 1, 3}},
      {"NaN where the sub-mesh starts", {{0, 0, 0}, {nan, 1, 2}, {3, -1, 0}, {2, 2, 2}}, {1, 2, 0, 2, 1, 3}},
      {"both zeros at a bound", {{0.0f, 0, 0}, {-0.0f, 1, 2}, {3, -1, -0.0f}, {2, 2, 2}}, {1, 2, 0, 2, 1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh mesh;
    mesh.SetVertices(c.vertices);
    mesh.SetTriangles(c.triangles, 0);  // recalculates the bounds
    EXPECT_TRUE(SameBits(mesh.GetSubMesh(0).bounds, InIndexOrder(mesh, 0)));
  }

  Mesh awkward = AwkwardMesh();
  awkward.RecalculateBounds();
  for (int s = 0; s < awkward.subMeshCount(); ++s) {
    SCOPED_TRACE(s);
    EXPECT_TRUE(SameBits(awkward.GetSubMesh(s).bounds, InIndexOrder(awkward, s)));
  }
  EXPECT_FLOAT_EQ(awkward.bounds().max().x, 9.0f);  // the mesh's own bounds hold every vertex
}

}  // namespace
}  // namespace engine
