/*
 * Exercises the two halves of mesh handling: MeshData, whose channels are packed into raw byte
 * streams by a vertex layout, and Mesh, which hands the same data out as typed arrays. Data goes
 * from the streams into a mesh through ApplyAndDisposeWritableMeshData, or straight in through the
 * setters. The two refuse bad input differently: MeshData and the apply step throw, while the mesh
 * setters log an error and leave the mesh as it was. The later tests work out normals, tangents
 * and bounds by hand for small shapes, mostly the quad from GroundQuad, whose corner order their
 * expected values rely on.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/MeshData.h"

namespace engine {
namespace {

// Compares component by component within a tolerance, because normals and tangents come out of
// divisions and square roots and need not be exact. A failure names the component that is off.
void ExpectVec(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectVec(const Vector4& actual, const Vector4& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
  EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// Copies the bytes of a value to a byte offset in a stream. An array argument binds as a whole, so
// float[3] writes 12 bytes in one call. Nothing checks the range: the caller keeps at + sizeof(T)
// within the stream.
template <class T>
void Put(std::span<std::uint8_t> stream, std::size_t at, const T& value) {
  std::memcpy(stream.data() + at, &value, sizeof(T));
}

// A unit quad on the ground, clockwise seen from above: normal +y.
Mesh GroundQuad() {
  Mesh mesh("quad");
  // Vertices go in before triangles, since SetTriangles refuses an index that names no vertex. For
  // the first triangle the edges (0,0,1) and (1,0,1) have the cross product (0,1,0), which is the
  // upward normal.
  mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
  const int triangles[] = {0, 1, 2, 0, 2, 3};
  mesh.SetTriangles(triangles, 0);
  return mesh;
}

TEST(MeshDataTest, LaysOutChannelsInFixedOrderWhateverTheDescriptorOrder) {
  MeshData data;
  const VertexAttributeDescriptor layout[] = {
      {VertexAttribute::TexCoord0, VertexAttributeFormat::Float32, 2, 1},
      {VertexAttribute::Normal, VertexAttributeFormat::Float32, 3, 0},
      {VertexAttribute::Color, VertexAttributeFormat::UNorm8, 4, 1},
      {VertexAttribute::Position, VertexAttributeFormat::Float32, 3, 0},
  };
  // Within a stream the channels follow the fixed order, not the descriptor order. Stream 0 holds
  // position (12 bytes) then normal (12), a stride of 24; stream 1 holds colour (4) then TexCoord0
  // (8), a stride of 12. Three vertices make stream 0 3 * 24 = 72 bytes long.
  data.SetVertexBufferParams(3, layout);
  EXPECT_EQ(data.GetVertexAttributeOffset(VertexAttribute::Position), 0);
  EXPECT_EQ(data.GetVertexAttributeOffset(VertexAttribute::Normal), 12);
  EXPECT_EQ(data.GetVertexAttributeOffset(VertexAttribute::Color), 0);
  EXPECT_EQ(data.GetVertexAttributeOffset(VertexAttribute::TexCoord0), 4);
  EXPECT_EQ(data.GetVertexBufferStride(0), 24);
  EXPECT_EQ(data.GetVertexBufferStride(1), 12);
  EXPECT_EQ(data.vertexBufferCount(), 2);
  EXPECT_EQ(data.GetVertexData(0).size(), 72u);
  // A channel missing from the layout reports stream -1 instead of throwing.
  EXPECT_EQ(data.GetVertexAttributeStream(VertexAttribute::Tangent), -1);
}

TEST(MeshDataTest, RefusesBadLayoutsAndKeepsTheOldOne) {
  struct Case {
    const char* name;
    std::vector<VertexAttributeDescriptor> layout;
  };
  // Each row breaks one rule. The last two are about size: three UNorm8 take 3 bytes and three
  // UNorm16 take 6, and neither is a multiple of four.
  const Case cases[] = {
      {"channel twice", {{VertexAttribute::Position}, {VertexAttribute::Position}}},
      {"dimension 0", {{VertexAttribute::Position, VertexAttributeFormat::Float32, 0, 0}}},
      {"dimension 5", {{VertexAttribute::Position, VertexAttributeFormat::Float32, 5, 0}}},
      {"stream 4", {{VertexAttribute::Position, VertexAttributeFormat::Float32, 3, 4}}},
      {"3 bytes", {{VertexAttribute::Color, VertexAttributeFormat::UNorm8, 3, 0}}},
      {"6 bytes", {{VertexAttribute::TexCoord0, VertexAttributeFormat::UNorm16, 3, 0}}},
  };
  for (const Case& c : cases) {
    MeshData data;
    const VertexAttributeDescriptor good[] = {{VertexAttribute::Position}};
    data.SetVertexBufferParams(2, good);
    // The refused call asks for 5 vertices, so a count still at 2 and a stride still at 12 show
    // that the layout is checked before anything is replaced.
    EXPECT_THROW(data.SetVertexBufferParams(5, c.layout), std::invalid_argument) << c.name;
    EXPECT_EQ(data.vertexCount(), 2) << c.name;
    EXPECT_EQ(data.GetVertexBufferStride(0), 12) << c.name;
  }
  MeshData data;
  EXPECT_THROW(data.SetVertexBufferParams(-1, {}), std::invalid_argument);
  EXPECT_THROW(data.SetIndexBufferParams(-1, IndexFormat::UInt16), std::invalid_argument);
}

TEST(MeshDataTest, SubMeshRangesAndIndicesAreChecked) {
  MeshData data;
  const VertexAttributeDescriptor layout[] = {{VertexAttribute::Position}};
  data.SetVertexBufferParams(3, layout);
  data.SetIndexBufferParams(3, IndexFormat::UInt16);
  auto indices = data.GetIndexData16();
  indices[0] = 0;
  indices[1] = 1;
  indices[2] = 7;
  EXPECT_THROW(data.GetIndexData32(), std::logic_error);

  SubMeshDescriptor sub;
  // Four indices from a buffer of three: the range itself is refused, whatever the indices hold.
  sub.indexCount = 4;
  EXPECT_THROW(data.SetSubMesh(0, sub), std::out_of_range);
  sub.indexCount = 3;
  EXPECT_THROW(data.SetSubMesh(0, sub), std::out_of_range);  // 7 names no vertex
  EXPECT_THROW(data.SetSubMesh(1, sub), std::out_of_range);
  // The flag turns off the check of index values, so the same descriptor with index 7 is now
  // stored. A mesh taking this data has to check the indices again.
  data.SetSubMesh(0, sub, MeshUpdateFlags::DontValidateIndices);
  EXPECT_EQ(data.GetSubMesh(0).indexCount, 3);
}

TEST(MeshTest, AppliedDataBecomesArraysInEveryFormat) {
  MeshData data;
  const VertexAttributeDescriptor layout[] = {
      {VertexAttribute::Position, VertexAttributeFormat::Float32, 3, 0},
      {VertexAttribute::Normal, VertexAttributeFormat::Float32, 3, 0},
      {VertexAttribute::Color, VertexAttributeFormat::UNorm8, 4, 1},
      {VertexAttribute::TexCoord0, VertexAttributeFormat::UNorm16, 2, 1},
      {VertexAttribute::TexCoord1, VertexAttributeFormat::SNorm8, 4, 1},
      {VertexAttribute::TexCoord2, VertexAttributeFormat::SInt16, 2, 2},
  };
  // Stream 0 is 12 + 12 = 24 bytes a vertex, stream 1 is 4 + 4 + 4 = 12 and stream 2 is 4. The
  // offsets given to Put below are these sums and must change with the layout.
  data.SetVertexBufferParams(2, layout);
  auto s0 = data.GetVertexData(0);
  auto s1 = data.GetVertexData(1);
  auto s2 = data.GetVertexData(2);
  ASSERT_EQ(data.GetVertexBufferStride(1), 12);
  for (int v = 0; v < 2; ++v) {
    const float position[3] = {1.0f + v, 2.0f, 3.0f};
    const float normal[3] = {0.0f, 1.0f, 0.0f};
    Put(s0, 24 * v, position);
    Put(s0, 24 * v + 12, normal);
    // Normalised bytes are divided by 255, so 51 comes back as 0.2 in colors() and as 51 again in
    // colors32().
    const std::uint8_t colour[4] = {255, 0, 51, 255};
    Put(s1, 12 * v, colour);
    const std::uint16_t uv0[2] = {65535, 0};
    Put(s1, 12 * v + 4, uv0);
    // Signed normalised bytes are divided by 127. -128 would give about -1.008, so it is clamped
    // and reads as -1 just like -127.
    const std::int8_t uv1[4] = {127, -127, -128, 0};
    Put(s1, 12 * v + 8, uv1);
    // SInt16 is not normalised: -5 and 300 arrive as -5.0 and 300.0.
    const std::int16_t uv2[2] = {-5, 300};
    Put(s2, 4 * v, uv2);
  }
  data.SetIndexBufferParams(3, IndexFormat::UInt32);
  auto indices = data.GetIndexData32();
  indices[0] = 0;
  indices[1] = 1;
  indices[2] = 0;
  SubMeshDescriptor sub;
  sub.indexCount = 3;
  data.SetSubMesh(0, sub);

  Mesh mesh("kept name");
  // Fills the arrays from the streams and empties the source, whose vertex count drops to 0. The
  // mesh keeps its name, and its formats and stream numbers are those of the layout.
  Mesh::ApplyAndDisposeWritableMeshData(data, mesh);
  EXPECT_EQ(data.vertexCount(), 0);  // disposed
  EXPECT_EQ(mesh.name(), "kept name");
  ASSERT_EQ(mesh.vertexCount(), 2);
  ExpectVec(mesh.vertices()[1], {2, 2, 3});
  ExpectVec(mesh.normals()[0], {0, 1, 0});
  EXPECT_FLOAT_EQ(mesh.colors()[0].b, 0.2f);
  EXPECT_EQ(mesh.colors32()[0].b, 51);
  EXPECT_EQ(mesh.uv()[0].x, 1.0f);
  std::vector<Vector4> uv1;
  mesh.GetUVs(1, uv1);
  ExpectVec(uv1[0], {1.0f, -1.0f, -1.0f, 0.0f});
  EXPECT_EQ(mesh.uv().size(), 2u);
  std::vector<Vector2> uv2;
  mesh.GetUVs(2, uv2);
  EXPECT_EQ(uv2[1].x, -5.0f);
  EXPECT_EQ(uv2[1].y, 300.0f);
  EXPECT_EQ(mesh.indexFormat(), IndexFormat::UInt32);
  EXPECT_EQ(mesh.GetIndices(0), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(mesh.GetVertexAttributeFormat(VertexAttribute::Color), VertexAttributeFormat::UNorm8);
  EXPECT_EQ(mesh.GetVertexAttributeStream(VertexAttribute::TexCoord2), 2);
  EXPECT_EQ(mesh.GetVertexAttributeDimension(VertexAttribute::TexCoord1), 4);
  EXPECT_FALSE(mesh.HasVertexAttribute(VertexAttribute::Tangent));
  // The bounds are ready without a call to RecalculateBounds: the two positions are (1,2,3) and
  // (2,2,3).
  ExpectVec(mesh.bounds().min(), {1, 2, 3});
  ExpectVec(mesh.bounds().max(), {2, 2, 3});
}

TEST(MeshTest, ApplyRefusesIndicesBeyondTheVerticesAndKeepsTheMesh) {
  MeshData data;
  const VertexAttributeDescriptor layout[] = {{VertexAttribute::Position}};
  data.SetVertexBufferParams(2, layout);
  data.SetIndexBufferParams(3, IndexFormat::UInt16);
  data.GetIndexData16()[2] = 9;
  SubMeshDescriptor sub;
  sub.indexCount = 3;
  // Validation is off here so that index 9, with just two vertices, gets as far as the apply step,
  // which does its own check.
  data.SetSubMesh(0, sub, MeshUpdateFlags::DontValidateIndices);

  Mesh mesh = GroundQuad();
  // The check comes before the mesh is touched, so the quad still has its 4 vertices and 6 indices
  // after the throw.
  EXPECT_THROW(Mesh::ApplyAndDisposeWritableMeshData(data, mesh), std::out_of_range);
  EXPECT_EQ(mesh.vertexCount(), 4);
  EXPECT_EQ(mesh.triangles().size(), 6u);
}

TEST(MeshTest, SettersRefuseInconsistentData) {
  LogCapture log;
  Mesh mesh = GroundQuad();
  // The version is taken after the quad is built. If it is still the same at the end, no refused
  // call counted as a change.
  const std::uint64_t version = mesh.version();

  // One normal for four vertices: an attribute array must match the vertex count, so nothing is
  // stored.
  mesh.SetNormals({{0, 1, 0}});
  EXPECT_TRUE(mesh.normals().empty());
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}});  // the triangles name vertex 3
  EXPECT_EQ(mesh.vertexCount(), 4);
  const int outside[] = {0, 1, 4};
  mesh.SetTriangles(outside, 0);
  const int notTriangles[] = {0, 1};
  mesh.SetTriangles(notTriangles, 0);
  mesh.SetTriangles(outside, 3);
  EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(mesh.version(), version);
  // One error for each refused call: SetNormals, SetVertices and three times SetTriangles.
  EXPECT_EQ(log.Texts(LogType::Error).size(), 5u);
}

TEST(MeshTest, SixteenBitIndicesStopAt65535) {
  LogCapture log;
  Mesh mesh;
  // With 70000 vertices, index 65536 names a real vertex, so the refusal comes from the 16-bit
  // format a new mesh starts with, whose largest index is 65535.
  mesh.SetVertices(std::vector<Vector3>(70000));
  const int high[] = {0, 1, 65536};
  mesh.SetTriangles(high, 0);
  EXPECT_TRUE(mesh.triangles().empty());
  mesh.SetIndexFormat(IndexFormat::UInt32);
  mesh.SetTriangles(high, 0);
  EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 65536}));
  // Narrowing is refused while a stored index does not fit 16 bits; the format stays UInt32 and
  // the indices are not cut short.
  mesh.SetIndexFormat(IndexFormat::UInt16);
  EXPECT_EQ(mesh.indexFormat(), IndexFormat::UInt32);
  EXPECT_EQ(log.Texts(LogType::Error).size(), 2u);
}

TEST(MeshTest, SubMeshesKeepTheirOwnIndicesAndBaseVertex) {
  Mesh mesh = GroundQuad();
  mesh.SetSubMeshCount(2);
  const int points[] = {0, 1};
  // The stored indices 0 and 1 are relative to base vertex 2, so GetIndices gives 2 and 3 unless
  // its second argument is false.
  mesh.SetIndices(points, MeshTopology::Points, 1, true, 2);
  const int first[] = {2, 1, 0};
  // Replacing six indices with three moves what follows in the index buffer: sub-mesh 1 must now
  // start at 3 while its own indices stay as they were.
  mesh.SetTriangles(first, 0);
  EXPECT_EQ(mesh.GetIndices(0), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(mesh.GetIndices(1), (std::vector<int>{2, 3}));
  EXPECT_EQ(mesh.GetIndices(1, false), (std::vector<int>{0, 1}));
  EXPECT_EQ(mesh.GetTopology(1), MeshTopology::Points);
  EXPECT_EQ(mesh.GetSubMesh(1).indexStart, 3);
  EXPECT_EQ(mesh.triangles(), (std::vector<int>{2, 1, 0}));
  // Bounds take the base vertex into account: vertices 2 and 3 are (1,0,1) and (1,0,0).
  ExpectVec(mesh.GetSubMesh(1).bounds.min(), {1, 0, 0});
  ExpectVec(mesh.GetSubMesh(1).bounds.max(), {1, 0, 1});
}

TEST(MeshTest, NormalsFollowTheClockwiseWindingAndWeighByArea) {
  Mesh mesh = GroundQuad();
  mesh.RecalculateNormals();
  for (const Vector3& n : mesh.normals()) ExpectVec(n, {0, 1, 0});

  // A face up (area 50) and one along +x (area 0.5) share vertex 0: weighted 100 to 1.
  Mesh shared;
  shared.SetVertices({{0, 0, 0}, {0, 0, 10}, {10, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 5, 5}});
  const int triangles[] = {0, 1, 2, 0, 3, 4};
  shared.SetTriangles(triangles, 0);
  shared.RecalculateNormals();
  // The unnormalised cross products are summed, and their lengths are twice the areas: (0,100,0) +
  // (1,0,0) = (1,100,0), then divided by the length of that sum.
  const float length = std::sqrt(1.0f + 100.0f * 100.0f);
  ExpectVec(shared.normals()[0], {1.0f / length, 100.0f / length, 0.0f});
  ExpectVec(shared.normals()[5], {0, 0, 0});  // in no triangle

  // Millimetre triangles still get unit normals.
  Mesh tiny;
  // The cross product here is about 0.001 * 0.001 = 1e-6 long, so a normalisation that treats such
  // lengths as zero would lose the normal.
  tiny.SetVertices({{0, 0, 0}, {0, 0, 0.001f}, {0.001f, 0, 0}});
  const int one[] = {0, 1, 2};
  tiny.SetTriangles(one, 0);
  tiny.RecalculateNormals();
  ExpectVec(tiny.normals()[0], {0, 1, 0});
}

TEST(MeshTest, TangentsFollowTheTextureDirectionsWithHandedness) {
  struct Case {
    const char* name;
    std::vector<Vector2> uvs;  // per quad corner
    Vector4 tangent;
  };
  // Corners (0,0,0), (0,0,1), (1,0,1), (1,0,0); normal +y.
  const Case cases[] = {
      {"u along x, v along z", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {1, 0, 0, -1}},
      {"u along -x", {{0, 0}, {0, 1}, {-1, 1}, {-1, 0}}, {-1, 0, 0, 1}},
      {"u along z, v along x", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    Mesh mesh = GroundQuad();
    mesh.RecalculateNormals();
    mesh.SetUVs(0, c.uvs);
    mesh.RecalculateTangents();
    for (const Vector4& t : mesh.tangents()) {
      SCOPED_TRACE(c.name);
      ExpectVec(t, c.tangent);
    }
  }
}

TEST(MeshTest, TangentsWithoutTextureDirectionsAreStillUnitAndPerpendicular) {
  Mesh mesh = GroundQuad();
  mesh.RecalculateNormals();
  // With no direction to follow, a tangent perpendicular to the normal is chosen, with w = 1.
  mesh.RecalculateTangents();  // no coordinates at all
  for (const Vector4& t : mesh.tangents()) ExpectVec(t, {1, 0, 0, 1});

  // Zero normals and no coordinates: still finite.
  Mesh flat = GroundQuad();
  // A zero normal gives nothing to be perpendicular to, so a careless normalisation would divide
  // by zero and yield NaN.
  flat.SetNormals(std::vector<Vector3>(4));
  flat.RecalculateTangents();
  for (const Vector4& t : flat.tangents()) {
    EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.y) && std::isfinite(t.z));
    EXPECT_NEAR(t.x * t.x + t.y * t.y + t.z * t.z, 1.0f, 1e-5f);
  }
}

TEST(MeshTest, UVChannelsKeepTheirDimension) {
  Mesh mesh = GroundQuad();
  mesh.SetUVs(3, std::vector<Vector3>{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 1, 1}});
  EXPECT_EQ(mesh.GetVertexAttributeDimension(VertexAttribute::TexCoord3), 3);
  std::vector<Vector4> wide;
  // Reading with a wider type fills the missing components with 0, and reading with a narrower one
  // drops the extra ones; the stored dimension stays 3.
  mesh.GetUVs(3, wide);
  ExpectVec(wide[1], {4, 5, 6, 0});
  std::vector<Vector2> narrow;
  mesh.GetUVs(3, narrow);
  EXPECT_EQ(narrow[2].y, 8.0f);
  // An empty array removes the channel and is not refused as a wrong count.
  mesh.SetUVs(3, std::vector<Vector3>{});
  EXPECT_FALSE(mesh.HasVertexAttribute(VertexAttribute::TexCoord3));
}

}  // namespace
}  // namespace engine
