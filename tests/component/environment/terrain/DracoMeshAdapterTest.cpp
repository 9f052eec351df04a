/*
 * Encodes small geometries with libdraco, converts them with DracoMeshLoaderSync and checks the
 * vertex layout and the values that come out. Convert gives the result flags together with the raw
 * mesh data, and ToMesh then turns that data into a mesh whose vertices and indices can be
 * compared. Layout checks on the data come before ToMesh, which disposes of it. Further tests feed
 * in damaged or oversized files and attributes that have no place in a mesh. The last one calls
 * the native entry points directly with requests they must refuse.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "src/environment/terrain/DracoMeshLoaderSync.h"
#include "src/environment/terrain/DracoNative.h"
#include "src/environment/terrain/DracoNativeSync.h"
#include "tests/fixtures/DracoFixture.h"

namespace Draco {
namespace {

using engine::IndexFormat;
using engine::MeshData;
using engine::Vector3;
using engine::VertexAttribute;
using engine::VertexAttributeFormat;
using fixtures::DracoFixtureMesh;

// The flags say whether decoding worked and what the caller still has to compute. The data holds
// the laid-out streams.
struct Converted {
  DracoMeshLoaderSync::DecodeResult result;
  MeshData data;
};

// The defaults ask for normals, tangents and conversion to world space. Bad input shows as
// result.success being false, so check that before reading the data.
Converted Convert(const std::vector<std::uint8_t>& bytes, bool requireNormals = true, bool requireTangents = true,
                  bool convertSpace = true) {
  Converted out;
  out.result = DracoMeshLoaderSync(convertSpace).ConvertDracoMesh(out.data, bytes, requireNormals, requireTangents);
  return out;
}

// Uses up the data, so read formats, offsets and strides before calling this.
engine::Mesh ToMesh(MeshData& data) {
  engine::Mesh mesh;
  engine::Mesh::ApplyAndDisposeWritableMeshData(data, mesh);
  return mesh;
}

// Compares by component, so that a failure names the axis that is off.
void ExpectVec(const Vector3& actual, const Vector3& expected, float tolerance = 1e-6f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Triangles over `count` points, (3k, 3k+2, 3k+1) while they fit and one more
// for the rest: libdraco does not round-trip points that no face uses.
DracoFixtureMesh Strip(int count, bool withNormals) {
  // A count that is not a multiple of three must be above three, or the extra triangle would get
  // negative indices. With 7 points the triangles are (0, 2, 1), (3, 5, 4) and the overlapping (4,
  // 6, 5).
  DracoFixtureMesh m;
  for (int i = 0; i < count; ++i) {
    // The three points of a regular triple lie in one row, so their triangle has no area. The
    // strip serves to check indices and layout, not computed normals.
    m.positions.push_back({static_cast<float>(i % 3), 0.0f, static_cast<float>(i / 3)});
    if (withNormals) m.normals.push_back({0, 1, 0});
  }
  for (int i = 0; i + 2 < count; i += 3) m.triangles.insert(m.triangles.end(), {i, i + 2, i + 1});
  if (count % 3 != 0) m.triangles.insert(m.triangles.end(), {count - 3, count - 1, count - 2});
  return m;
}

// The default encoding keeps the order of points and faces, so vertices and indices can be
// compared one to one with the source grid.
TEST(DracoMeshAdapterTest, MeshWithNormalsComesBackInWorldSpaceAndWinding) {
  const DracoFixtureMesh world = fixtures::GridTerrain(3, 2.0f);
  Converted c = Convert(fixtures::EncodeDracoMesh(world));
  ASSERT_TRUE(c.result.success);
  EXPECT_FALSE(c.result.calculateNormals);
  // No bone attribute ids were passed, so there is no bone data.
  EXPECT_FALSE(c.result.boneWeightData.has_value());

  EXPECT_EQ(c.data.indexFormat(), IndexFormat::UInt16);
  // Three position floats take 12 bytes and the normal follows them in the same stream, which
  // makes 24 bytes per vertex.
  EXPECT_EQ(c.data.GetVertexAttributeOffset(VertexAttribute::Normal), 12);
  EXPECT_EQ(c.data.GetVertexBufferStride(0), 24);
  EXPECT_FALSE(c.data.HasVertexAttribute(VertexAttribute::Tangent));  // only reserved without normals
  const auto sub = c.data.GetSubMesh(0);
  EXPECT_EQ(sub.topology, engine::MeshTopology::Triangles);
  EXPECT_EQ(sub.indexCount, static_cast<int>(world.triangles.size()));
  EXPECT_EQ(sub.vertexCount, 16);

  engine::Mesh mesh = ToMesh(c.data);
  ASSERT_EQ(mesh.vertexCount(), 16);
  for (int i = 0; i < 16; ++i) {
    ExpectVec(mesh.vertices()[i], world.positions[i]);
    ExpectVec(mesh.normals()[i], world.normals[i]);
  }
  EXPECT_EQ(mesh.GetIndices(0), world.triangles);
  // The winding is the renderer's: faces computed from it point up like the file's normals.
  for (const Vector3& n : mesh.CalculateNormals()) EXPECT_GT(n.y, 0.99f);
}

// The fixture already writes world geometry in the file's space, so a round trip through it could
// hide a conversion missing on both sides. Raw file coordinates show the conversion by itself.
TEST(DracoMeshAdapterTest, SpaceConversionMirrorsXAndReversesEachTriangle) {
  // Written with libdraco directly, in the file's own space.
  draco::Mesh file;
  file.set_num_points(3);
  auto position = std::make_unique<draco::PointAttribute>();
  position->Init(draco::GeometryAttribute::POSITION, 3, draco::DT_FLOAT32, false, 3);
  const float points[3][3] = {{1, 2, 3}, {4, 5, 6}, {-7, 8, 9}};
  for (int i = 0; i < 3; ++i) position->SetAttributeValue(draco::AttributeValueIndex(i), points[i]);
  file.AddAttribute(std::move(position));
  file.AddFace({draco::PointIndex(0), draco::PointIndex(1), draco::PointIndex(2)});
  draco::Encoder encoder;
  // Sequential encoding keeps points and faces in the order given, which the checks by index rely
  // on.
  encoder.SetEncodingMethod(draco::MESH_SEQUENTIAL_ENCODING);
  draco::EncoderBuffer buffer;
  ASSERT_TRUE(encoder.EncodeMeshToBuffer(file, &buffer).ok());
  const std::vector<std::uint8_t> bytes(buffer.data(), buffer.data() + buffer.size());

  Converted converted = Convert(bytes);
  engine::Mesh world = ToMesh(converted.data);
  // Just x changes sign: 1 becomes -1 here and -7 becomes 7 below, while y and z stay.
  ExpectVec(world.vertices()[0], {-1, 2, 3});
  ExpectVec(world.vertices()[2], {7, 8, 9});
  // Mirroring one axis turns a triangle's front to the back, and swapping its last two corners
  // turns it round again.
  EXPECT_EQ(world.GetIndices(0), (std::vector<int>{0, 2, 1}));

  // With conversion off, both the mirroring and the swap must be gone. One without the other would
  // turn the faces inside out.
  Converted raw = Convert(bytes, true, true, /*convertSpace=*/false);
  engine::Mesh same = ToMesh(raw.data);
  ExpectVec(same.vertices()[0], {1, 2, 3});
  EXPECT_EQ(same.GetIndices(0), (std::vector<int>{0, 1, 2}));
}

// When the file has no normals, the converter makes room for them and sets calculateNormals, which
// leaves the computing to the caller.
TEST(DracoMeshAdapterTest, MeshWithoutNormalsReservesNormalAndTangentChannels) {
  DracoFixtureMesh world = fixtures::GridTerrain(2, 1.0f, /*withNormals=*/false);
  Converted c = Convert(fixtures::EncodeDracoMesh(world));
  ASSERT_TRUE(c.result.success);
  EXPECT_TRUE(c.result.calculateNormals);
  EXPECT_EQ(c.data.GetVertexAttributeDimension(VertexAttribute::Normal), 3);
  EXPECT_EQ(c.data.GetVertexAttributeFormat(VertexAttribute::Normal), VertexAttributeFormat::Float32);
  EXPECT_EQ(c.data.GetVertexAttributeDimension(VertexAttribute::Tangent), 4);
  // Position and normal take 12 bytes each, so the tangent starts at 24, and its four floats bring
  // the stride to 40.
  EXPECT_EQ(c.data.GetVertexAttributeOffset(VertexAttribute::Tangent), 24);
  EXPECT_EQ(c.data.GetVertexBufferStride(0), 40);
  engine::Mesh mesh = ToMesh(c.data);
  for (const Vector3& n : mesh.normals()) ExpectVec(n, {0, 0, 0});  // reserved, not computed

  // The tangent channel is left out when it is not asked for, and without both requests no normal
  // channel is reserved and no computing is requested.
  Converted normalsOnly = Convert(fixtures::EncodeDracoMesh(world), true, false);
  EXPECT_TRUE(normalsOnly.result.calculateNormals);
  EXPECT_FALSE(normalsOnly.data.HasVertexAttribute(VertexAttribute::Tangent));
  Converted neither = Convert(fixtures::EncodeDracoMesh(world), false, false);
  EXPECT_FALSE(neither.result.calculateNormals);
  EXPECT_FALSE(neither.data.HasVertexAttribute(VertexAttribute::Normal));
}

// Stream 1 holds the 4-byte colour first and then three texture sets of 8 bytes each, at offsets
// 4, 12 and 20, for a stride of 28.
TEST(DracoMeshAdapterTest, ColoursAndTextureSetsShareStreamOneInterleaved) {
  DracoFixtureMesh world = fixtures::GridTerrain(1, 1.0f);
  for (int i = 0; i < 4; ++i) {
    world.colorsRgb.insert(world.colorsRgb.end(), {static_cast<std::uint8_t>(10 * i), 128, 255});
  }
  for (int set = 0; set < 3; ++set) {
    std::vector<engine::Vector2> uvs;
    // Multiples of 0.25 and small whole numbers are exact in a float, so the values can be
    // compared for equality after the round trip.
    for (int i = 0; i < 4; ++i) uvs.push_back({0.25f * i, static_cast<float>(set)});
    world.uvSets.push_back(uvs);
  }
  Converted c = Convert(fixtures::EncodeDracoMesh(world));
  ASSERT_TRUE(c.result.success);
  // RGB bytes become a 4-component unsigned normalised colour.
  EXPECT_EQ(c.data.GetVertexAttributeFormat(VertexAttribute::Color), VertexAttributeFormat::UNorm8);
  EXPECT_EQ(c.data.GetVertexAttributeDimension(VertexAttribute::Color), 4);
  EXPECT_EQ(c.data.GetVertexAttributeStream(VertexAttribute::Color), 1);
  EXPECT_EQ(c.data.GetVertexAttributeOffset(VertexAttribute::TexCoord2), 20);
  EXPECT_EQ(c.data.GetVertexBufferStride(1), 28);
  EXPECT_FALSE(c.data.HasVertexAttribute(VertexAttribute::TexCoord3));

  engine::Mesh mesh = ToMesh(c.data);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(mesh.colors32()[i].r, 10 * i);
    EXPECT_EQ(mesh.colors32()[i].g, 128);
    EXPECT_EQ(mesh.colors32()[i].b, 255);
    for (int set = 0; set < 3; ++set) {
      std::vector<engine::Vector2> uvs;
      // The set number was stored as v, so sets that got swapped would show up here.
      mesh.GetUVs(set, uvs);
      EXPECT_EQ(uvs[i].x, 0.25f * i);
      EXPECT_EQ(uvs[i].y, static_cast<float>(set));
    }
  }
}

// Three 16-bit values take 6 bytes and are widened to four components, or 8 bytes. The grid has no
// texture set of its own, so this attribute becomes the first one.
TEST(DracoMeshAdapterTest, ThreeSixteenBitTextureValuesBecomeFourComponents) {
  DracoFixtureMesh world = fixtures::GridTerrain(1, 1.0f);
  // Three values for each of the four vertices: vertex 0 gets (0, 65535, 32768) and vertex 3 gets
  // (7, 8, 9).
  const std::vector<std::uint16_t> values = {0, 65535, 32768, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  world.extra.push_back(fixtures::DracoAttributeData::Of(draco::GeometryAttribute::TEX_COORD, draco::DT_UINT16, 3,
                                                         values));
  Converted c = Convert(fixtures::EncodeDracoMesh(world));
  ASSERT_TRUE(c.result.success);
  EXPECT_EQ(c.data.GetVertexAttributeFormat(VertexAttribute::TexCoord0), VertexAttributeFormat::UNorm16);
  EXPECT_EQ(c.data.GetVertexAttributeDimension(VertexAttribute::TexCoord0), 4);
  engine::Mesh mesh = ToMesh(c.data);
  std::vector<engine::Vector4> uvs;
  mesh.GetUVs(0, uvs);
  // The normalised format divides by 65535, so the highest value reads as exactly 1.
  EXPECT_EQ(uvs[0].y, 1.0f);
  EXPECT_FLOAT_EQ(uvs[3].z, 9.0f / 65535.0f);
  EXPECT_EQ(uvs[0].w, 0.0f);  // filler
}

// The sub-mesh still counts its seven vertices although it has no indices, so the points can be
// drawn without an index buffer.
TEST(DracoMeshAdapterTest, PointCloudHasNoIndicesAndOnePointsSubMesh) {
  DracoFixtureMesh world;
  for (int i = 0; i < 7; ++i) world.positions.push_back({1.0f + i, -2.0f, 3.5f * i});
  Converted c = Convert(fixtures::EncodeDracoPointCloud(world));
  ASSERT_TRUE(c.result.success);
  EXPECT_EQ(c.data.indexCount(), 0);
  const auto sub = c.data.GetSubMesh(0);
  EXPECT_EQ(sub.topology, engine::MeshTopology::Points);
  EXPECT_EQ(sub.indexCount, 0);
  EXPECT_EQ(sub.vertexCount, 7);
  engine::Mesh mesh = ToMesh(c.data);
  for (int i = 0; i < 7; ++i) ExpectVec(mesh.vertices()[i], world.positions[i]);
}

// Two limits lie next to each other. Indices turn 32 bits wide at 65535 vertices, although the
// highest index, 65534, would still fit 16 bits. Normals and tangents move to a stream of their
// own one vertex later, at 65536. The middle case keeps the two limits apart.
TEST(DracoMeshAdapterTest, IndexWidthAndStreamsFollowTheVertexCount) {
  struct Case {
    int vertices;
    IndexFormat format;
    int normalStream;
  };
  const Case cases[] = {
      {65534, IndexFormat::UInt16, 0},
      {65535, IndexFormat::UInt32, 0},
      {65536, IndexFormat::UInt32, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.vertices);
    // Without normals in the file, both the normal and the tangent channel are reserved, so the
    // stream of each can be checked.
    const DracoFixtureMesh world = Strip(k.vertices, /*withNormals=*/false);
    Converted c = Convert(fixtures::EncodeDracoMesh(world));
    ASSERT_TRUE(c.result.success);
    EXPECT_EQ(c.data.indexFormat(), k.format);
    EXPECT_EQ(c.data.GetVertexAttributeStream(VertexAttribute::Normal), k.normalStream);
    EXPECT_EQ(c.data.GetVertexAttributeStream(VertexAttribute::Tangent), k.normalStream);
    // Behind the 12 bytes of position when they share a stream, and at the start of their own
    // stream otherwise.
    EXPECT_EQ(c.data.GetVertexAttributeOffset(VertexAttribute::Normal), k.normalStream == 0 ? 12 : 0);
    engine::Mesh mesh = ToMesh(c.data);
    EXPECT_EQ(mesh.GetIndices(0), world.triangles);
    ExpectVec(mesh.vertices().back(), world.positions.back());
  }
}

// Edgebreaker reorders points and quantization shifts them a little, so this test checks
// properties of the shape and not vertices by index.
TEST(DracoMeshAdapterTest, EdgebreakerAndQuantizationKeepTheGeometry) {
  const DracoFixtureMesh world = fixtures::GridTerrain(8, 1.5f);
  fixtures::DracoEncodeOptions options;
  options.edgebreaker = true;
  // The grid is 12 m wide, so 14 bits give steps of about 0.0007 m. Rounding moves a point by half
  // a step at most, or about 0.00025 grid cells, which is well inside the 1e-3 allowed below.
  options.positionBits = 14;
  options.normalBits = 10;
  Converted c = Convert(fixtures::EncodeDracoMesh(world, options));
  ASSERT_TRUE(c.result.success);
  engine::Mesh mesh = ToMesh(c.data);
  ASSERT_EQ(mesh.vertexCount(), static_cast<int>(world.positions.size()));
  // Points come back reordered: every decoded point is one of the given ones.
  for (const Vector3& v : mesh.vertices()) {
    const float gx = v.x / 1.5f, gz = v.z / 1.5f;
    EXPECT_NEAR(gx, std::round(gx), 1e-3f);
    EXPECT_NEAR(gz, std::round(gz), 1e-3f);
    // The grid rises 0.01 for each cell in x and in z, so the height follows from the rounded cell
    // numbers.
    EXPECT_NEAR(v.y, 0.01f * (std::round(gx) + std::round(gz)), 2e-3f);
  }
  // Just the number of indices can be compared, since they refer to reordered points. The computed
  // normals below show that the winding survived.
  EXPECT_EQ(mesh.GetIndices(0).size(), world.triangles.size());
  for (const Vector3& n : mesh.CalculateNormals()) EXPECT_GT(n.y, 0.99f);
  for (const Vector3& n : mesh.normals()) EXPECT_GT(n.y, 0.99f);
}

// Damages a file in several ways, from no bytes at all to a valid body under an unknown version.
// Each must come back as a plain failure, without an exception.
TEST(DracoMeshAdapterTest, BadBytesFailAndHoldNothing) {
  std::vector<std::uint8_t> valid = fixtures::EncodeDracoMesh(fixtures::GridTerrain(2, 1.0f));
  std::vector<std::uint8_t> truncated(valid.begin(), valid.begin() + static_cast<long>(valid.size() / 2));
  std::vector<std::uint8_t> header(valid.begin(), valid.begin() + 11);
  std::vector<std::uint8_t> garbage(64);
  // A fixed formula instead of random numbers gives the same bytes in each run. The first one is
  // 11, which is not the letter D that a Draco file starts with.
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 37 + 11);
  std::vector<std::uint8_t> wrongVersion = valid;
  // The major version is the byte right after the five magic letters.
  wrongVersion[5] = 9;
  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"empty", {}},  {"garbage", garbage}, {"only the header", header},
      {"truncated", truncated}, {"unknown version", wrongVersion},
  };
  for (const auto& [name, bytes] : cases) {
    Converted c = Convert(bytes);
    EXPECT_FALSE(c.result.success) << name;
    // The flag must stay false on failure, so that a caller does not compute normals for a mesh
    // that is not there.
    EXPECT_FALSE(c.result.calculateNormals) << name;
  }
}

// The counts in a file are checked before memory is laid out, and that check must not turn away
// good files. Four encodings of the same 5 by 5 grid therefore have to give 25 vertices each.
TEST(DracoMeshAdapterTest, EveryEncodingAndMetadataGetPastTheCountCheck) {
  const DracoFixtureMesh grid = fixtures::GridTerrain(4, 1.0f);
  // Metadata stands between the header and the counts in a Draco file. Nested, empty and attribute
  // blocks are all included, so that each kind has to be passed on the way to the counts.
  auto metadata = std::make_unique<draco::GeometryMetadata>();
  metadata->AddEntryString("source", "hole builder");
  metadata->AddEntryInt("layer", 3);
  auto nested = std::make_unique<draco::Metadata>();
  nested->AddEntryDouble("scale", 0.5);
  auto deeper = std::make_unique<draco::Metadata>();
  deeper->AddEntryString("note", "deep");
  nested->AddSubMetadata("deeper", std::move(deeper));
  metadata->AddSubMetadata("nested", std::move(nested));
  metadata->AddSubMetadata("empty", std::make_unique<draco::Metadata>());
  auto positionMetadata = std::make_unique<draco::AttributeMetadata>();
  // Ties this block to the position attribute, which has the unique id 0.
  positionMetadata->set_att_unique_id(0);
  positionMetadata->AddEntryString("name", "POSITION");
  metadata->AddAttributeMetadata(std::move(positionMetadata));

  fixtures::DracoEncodeOptions edgebreaker;
  edgebreaker.edgebreaker = true;
  edgebreaker.positionBits = 12;
  fixtures::DracoEncodeOptions kdTree;
  kdTree.kdTree = true;
  // The kd-tree method takes float positions only when they are quantized.
  kdTree.positionBits = 12;
  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"sequential with metadata", fixtures::EncodeDracoMesh(grid, {}, std::move(metadata))},
      {"edgebreaker", fixtures::EncodeDracoMesh(grid, edgebreaker)},
      {"point cloud", fixtures::EncodeDracoPointCloud(grid)},
      {"kd-tree point cloud", fixtures::EncodeDracoPointCloud(fixtures::GridTerrain(4, 1.0f, false), kdTree)},
  };
  for (const auto& [name, bytes] : cases) {
    Converted c = Convert(bytes);
    EXPECT_TRUE(c.result.success) << name;
    EXPECT_EQ(c.data.vertexCount(), 25) << name;
  }
}

// A few bytes can claim a huge number of points, so the claim has to be refused before buffers of
// that size are made.
TEST(DracoMeshAdapterTest, TinyFilesClaimingMillionsOfPointsFailBeforeAllocation) {
  // 39 bytes: a point cloud of 8,428,343 points without any attribute.
  const std::vector<std::uint8_t> noAttributes = {
      0x44, 0x52, 0x41, 0x43, 0x4f, 0x02, 0x03, 0x00, 0x00, 0x06, 0x10, 0x37, 0x9b, 0x80,
      0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x03, 0x00, 0x00, 0xc1, 0x00, 0x00,
      0x80, 0xc0, 0xff, 0xfd, 0x00, 0x40, 0x00, 0x00, 0x00, 0x41, 0x80};
  // 58 bytes: 4,194,305 quantized positions, all zero, one past the vertex cap.
  const std::vector<std::uint8_t> pastTheCap = {
      0x44, 0x52, 0x41, 0x43, 0x4f, 0x02, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x40, 0x00,
      0x01, 0x01, 0x00, 0x09, 0x03, 0x00, 0x00, 0x02, 0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
      0x40, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3f, 0x08};
  // The second table is made for exactly this cap. If the cap is changed, this stops the build,
  // and the table has to be made again with a count one above the new value.
  static_assert(DracoNativeSync::maxVertexCount == 4194304);
  for (const auto* bytes : {&noAttributes, &pastTheCap}) {
    Converted c = Convert(*bytes);
    EXPECT_FALSE(c.result.success);
    EXPECT_EQ(c.data.vertexCount(), 0);  // nothing was laid out
  }
}

// Five floats for each of four vertices. An attribute that is too wide fails the whole decode,
// unlike one without a matching format, which is left out.
TEST(DracoMeshAdapterTest, AttributesWiderThanFourComponentsFailTheDecode) {
  DracoFixtureMesh world = fixtures::GridTerrain(1, 1.0f);
  world.extra.push_back(fixtures::DracoAttributeData::Of(draco::GeometryAttribute::TEX_COORD, draco::DT_FLOAT32, 5,
                                                         std::vector<float>(20, 0.5f)));
  EXPECT_FALSE(Convert(fixtures::EncodeDracoMesh(world)).result.success);
}

// Neither extra stops the mesh from loading: the colour is of doubles, and the generic attribute
// is not named as bone data by an id. Both are dropped without a log message.
TEST(DracoMeshAdapterTest, AttributesWithoutAFormatAreSkipped) {
  DracoFixtureMesh world = fixtures::GridTerrain(1, 1.0f);
  world.extra.push_back(fixtures::DracoAttributeData::Of(draco::GeometryAttribute::COLOR, draco::DT_FLOAT64, 4,
                                                         std::vector<double>(16, 0.5)));
  world.extra.push_back(fixtures::DracoAttributeData::Of(draco::GeometryAttribute::GENERIC, draco::DT_FLOAT32, 1,
                                                         std::vector<float>(4, 1.0f)));
  engine::LogCapture log;
  Converted c = Convert(fixtures::EncodeDracoMesh(world));
  ASSERT_TRUE(c.result.success);
  EXPECT_FALSE(c.data.HasVertexAttribute(VertexAttribute::Color));
  EXPECT_TRUE(log.Texts().empty());
}

// Calls the converter directly, because Convert does not pass bone ids on. The ids 2 and 3 name
// the weights and the bone indices, in the order they were pushed.
TEST(DracoMeshAdapterTest, BoneIdsReserveTheBlendChannels) {
  DracoFixtureMesh world = fixtures::GridTerrain(1, 1.0f);
  world.extra.push_back(fixtures::DracoAttributeData::Of(draco::GeometryAttribute::GENERIC, draco::DT_FLOAT32, 4,
                                                         std::vector<float>(16, 0.25f)));
  world.extra.push_back(fixtures::DracoAttributeData::Of(draco::GeometryAttribute::GENERIC, draco::DT_UINT16, 4,
                                                         std::vector<std::uint16_t>(16, 1)));
  const auto bytes = fixtures::EncodeDracoMesh(world);  // unique ids: position 0, normal 1, then 2 and 3
  MeshData data;
  const auto result = DracoMeshLoaderSync(true).ConvertDracoMesh(data, bytes, true, true, 2, 3, false);
  ASSERT_TRUE(result.success);
  ASSERT_TRUE(result.boneWeightData.has_value());
  // One entry for each of the four vertices, while the weights below have four for each vertex, 16
  // in all.
  EXPECT_EQ(result.boneWeightData->bonesPerVertex.size(), 4u);
  EXPECT_EQ(result.boneWeightData->boneWeights.size(), 16u);
  EXPECT_EQ(data.GetVertexAttributeFormat(VertexAttribute::BlendIndices), VertexAttributeFormat::UInt16);
  EXPECT_EQ(data.GetVertexAttributeStream(VertexAttribute::BlendIndices), 1);  // no colour or texture
  // The weights are handed back in boneWeightData and not as a vertex channel.
  EXPECT_FALSE(data.HasVertexAttribute(VertexAttribute::BlendWeight));
}

// A refused request must return its failure value and leave the mesh usable, so good calls follow
// the bad ones on the same mesh.
TEST(DracoNativeTest, EntryPointsRefuseRequestsThatDoNotFit) {
  const auto bytes = fixtures::EncodeDracoMesh(fixtures::GridTerrain(1, 1.0f));
  DracoMesh* mesh = nullptr;
  void* decoder = nullptr;
  void* buffer = nullptr;
  ASSERT_GE(Native::DecodeDracoMeshStep1(bytes.data(), static_cast<int>(bytes.size()), &mesh, &decoder, &buffer), 0);
  EXPECT_EQ(mesh->numVertices, 4);
  EXPECT_EQ(mesh->numFaces, 2);
  EXPECT_EQ(Native::DecodeDracoMeshStep2(&mesh, nullptr, buffer), -1);  // not this mesh's decoder
  ASSERT_EQ(Native::DecodeDracoMeshStep2(&mesh, decoder, buffer), 0);

  std::uint16_t indices[6] = {};
  // Two faces need six indices, so room for five is refused. The float type is refused next,
  // although the count is right.
  EXPECT_FALSE(Native::GetMeshIndices(mesh, DataType::DT_UINT16, indices, 5, false));
  EXPECT_FALSE(Native::GetMeshIndices(mesh, DataType::DT_FLOAT32, indices, 6, false));
  EXPECT_TRUE(Native::GetMeshIndices(mesh, DataType::DT_UINT16, indices, 6, false));

  DracoAttribute* position = nullptr;
  ASSERT_TRUE(Native::GetAttributeByType(mesh, AttributeType::POSITION, 0, &position));
  DracoAttribute* second = nullptr;
  // Asks for a second position attribute, which the mesh lacks. The output pointer must stay null.
  EXPECT_FALSE(Native::GetAttributeByType(mesh, AttributeType::POSITION, 1, &second));
  EXPECT_EQ(second, nullptr);
  DracoData* data = nullptr;
  // A stride of 2 is less than the three components of a position, and 5 is more than the four a
  // vertex attribute can have.
  EXPECT_FALSE(Native::GetAttributeData(mesh, position, &data, false, 2));
  EXPECT_FALSE(Native::GetAttributeData(mesh, position, &data, false, 5));
  EXPECT_EQ(data, nullptr);
  ASSERT_TRUE(Native::GetAttributeData(mesh, position, &data, true, 4));
  // With a stride of 4, vertex v starts at values[4 * v] and its filler is at values[4 * v + 3].
  const float* values = static_cast<const float*>(data->data);
  EXPECT_EQ(values[3], 0.0f);  // filler
  EXPECT_EQ(values[4 + 0], 1.0f);  // second grid point: world x = 1 is -1 in the file
  Native::ReleaseDracoData(&data);
  Native::ReleaseDracoAttribute(&position);
  EXPECT_EQ(position, nullptr);

  DracoAttribute* byId = nullptr;
  EXPECT_TRUE(Native::GetAttributeByUniqueId(mesh, 1, &byId));
  EXPECT_EQ(byId->attributeType, static_cast<int>(AttributeType::NORMAL));
  Native::ReleaseDracoAttribute(&byId);
  // An unknown id is refused while the mesh is still alive. The mesh is released last, after the
  // attributes and data taken from it.
  EXPECT_FALSE(Native::GetAttributeByUniqueId(mesh, 99, &byId));
  Native::ReleaseDracoMesh(&mesh);
  EXPECT_EQ(mesh, nullptr);
}

}  // namespace
}  // namespace Draco
