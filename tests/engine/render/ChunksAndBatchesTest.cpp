// What the pipeline hands the device for a large chunked mesh (only the chunks in view) and
// for renderers sharing a mesh and an instancing material (one instanced batch).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/RenderFixture.h"

namespace engine::test {
namespace {

using ChunksAndBatchesTest = RenderTest;

// A flat square of ground from (0, 0) to (size, size) in cells of `cell` metres, facing up.
std::shared_ptr<Mesh> Ground(float size, float cell) {
  // The division is truncated, so size should be a multiple of cell. Ground(100, 2) gives n = 50,
  // that is 51 * 51 vertices and 5,000 triangles.
  const int n = static_cast<int>(size / cell);
  std::vector<Vector3> v;
  std::vector<int> t;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) v.push_back({i * cell, 0, j * cell});
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      // A row holds n + 1 vertices, so b lies one cell further along z than a. The corner order
      // makes both triangles face up.
      const int a = j * (n + 1) + i, b = a + n + 1;
      t.insert(t.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  auto mesh = std::make_shared<Mesh>("Ground");
  mesh->SetIndexFormat(IndexFormat::UInt32);
  mesh->SetVertices(std::move(v));
  mesh->SetTriangles(t, 0);
  return mesh;
}

// Sorting makes two meshes comparable whatever the order of their triangles. The corners within a
// triangle are not sorted, so a flipped triangle would still show as a difference.
std::vector<std::array<int, 3>> SortedTriangles(const Mesh& mesh) {
  const std::vector<int> t = mesh.triangles();
  std::vector<std::array<int, 3>> out;
  for (std::size_t k = 0; k < t.size(); k += 3) out.push_back({t[k], t[k + 1], t[k + 2]});
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(ChunksAndBatchesTest, SplitOrdersTrianglesIntoCellsWithTheirBoundsAndAnEditDropsThem) {
  auto mesh = Ground(100, 2);
  const auto before = SortedTriangles(*mesh);
  mesh->SplitIntoChunks(25);
  // 100 / 25 = 4 chunks along each side.
  ASSERT_EQ(mesh->chunks().size(), 16u);
  EXPECT_EQ(SortedTriangles(*mesh), before) << "the same triangles";
  // Where the next chunk has to begin. Ending at the size of the index buffer, it proves that the
  // runs cover the buffer without gaps or overlaps.
  int next = 0;
  for (const Mesh::Chunk& chunk : mesh->chunks()) {
    EXPECT_EQ(chunk.indexStart, next) << "runs follow each other";
    next += chunk.indexCount;
    EXPECT_EQ(chunk.indexCount % 3, 0) << "whole triangles";
    const Bounds& b = chunk.bounds;
    // A chunk may be wider than 25 m because triangles are kept whole: with 2 m cells, the one
    // from 24 to 26 straddles the first border.
    EXPECT_LE(b.size().x, 26.0f);
    EXPECT_LE(b.size().z, 26.0f);
    for (int k = chunk.indexStart; k < chunk.indexStart + chunk.indexCount; ++k) {
      const Vector3 p = mesh->vertices()[mesh->indexBuffer()[k]];
      EXPECT_TRUE(p.x >= b.min().x && p.x <= b.max().x && p.z >= b.min().z && p.z <= b.max().z);
    }
  }
  EXPECT_EQ(next, static_cast<int>(mesh->indexBuffer().size()));
  // The positions are the same as before; setting them at all is enough to drop the chunks.
  mesh->SetVertices(std::vector<Vector3>(mesh->vertices()));
  EXPECT_TRUE(mesh->chunks().empty()) << "moved vertices leave the chunks' bounds stale";
}

TEST_F(ChunksAndBatchesTest, ChunkedMeshDrawsOnlyTheChunksInViewUnlessSwitchedOff) {
  // 100 by 100 cells make 20,000 triangles, and 400 / 50 = 8 chunks a side make 64.
  auto mesh = Ground(400, 4);
  mesh->SplitIntoChunks(50);
  // The mesh starts at its corner, so the offset of -200 centres it below the camera. Chunks
  // behind it and beyond the far plane at 120 m can then be left out.
  MakeObject("Ground", {-200, -1.5f, -200}, std::make_shared<Material>("Unlit/Color"), mesh);
  Camera* camera = MakeCamera();
  camera->farClipPlane = 120;
  camera->transform()->SetPosition({0, 0, 0});
  camera->transform()->SetEulerAngles({10, 0, 0});
  auto draws = RenderPipeline::CollectDraws(*camera, RenderPipeline::MakePass(*camera));
  ASSERT_FALSE(draws.empty());
  EXPECT_LT(draws.size(), 20u) << "of 64 chunks";
  int triangles = 0;
  for (const DrawItem& d : draws) {
    EXPECT_GT(d.indexCount, 0);
    triangles += d.indexCount / 3;
  }
  EXPECT_LT(triangles, 20000 / 3) << "of 20,000 triangles";

  RenderPipeline::SetChunksAndBatches(false);
  draws = RenderPipeline::CollectDraws(*camera, RenderPipeline::MakePass(*camera));
  // The switch is global, so it is put back before the assertions: a failing ASSERT leaves the
  // test at once and would leave it off for later tests.
  RenderPipeline::SetChunksAndBatches(true);
  ASSERT_EQ(draws.size(), 1u);
  // A count of 0 stands for the whole mesh, which is why chunk draws above must have more than 0.
  EXPECT_EQ(draws[0].indexCount, 0) << "the whole mesh";
}

TEST_F(ChunksAndBatchesTest, RenderersSharingMeshAndInstancingMaterialGoAsOneBatch) {
  auto shared = std::make_shared<Material>("Unlit/Color");
  shared->enableInstancing = true;
  auto see = std::make_shared<Material>("Unlit/Color");
  see->enableInstancing = true;
  // Queue 3000 makes this material transparent. Its two objects share mesh and material and allow
  // instancing, yet each is expected to get a draw of its own.
  see->SetRenderQueue(3000);
  auto quad = MakeQuad(0.2f);
  Camera* camera = MakeCamera();
  std::vector<Matrix4x4> expected;
  for (float x : {-1.0f, 0.0f, 1.0f}) expected.push_back(MakeObject("Tree", {x, 0, 0}, shared, quad)->transform()->localToWorldMatrix());
  MeshRenderer* tinted = MakeObject("Tinted", {0, 1, 0}, shared, quad);
  MaterialPropertyBlock block;
  block.SetColor(Shader::PropertyToID("_Color"), Color::red());
  // The property block gives this one its own colour, so it cannot join the batch although it
  // shares the mesh and material.
  tinted->SetPropertyBlock(block);
  MakeObject("SeeThrough", {0, -1, 0}, see, quad);
  MakeObject("SeeThrough", {1, -1, 0}, see, quad);

  const auto draws = RenderPipeline::CollectDraws(*camera, RenderPipeline::MakePass(*camera));
  ASSERT_EQ(draws.size(), 4u) << "one batch, the tinted one, the two transparent ones";
  const auto batch = std::find_if(draws.begin(), draws.end(), [](const DrawItem& d) { return d.instanced; });
  ASSERT_NE(batch, draws.end());
  ASSERT_EQ(batch->instances.size(), 3u);
  // Looked up one by one, because the order of the matrices within the batch is not part of what
  // is checked.
  for (const Matrix4x4& m : expected)
    EXPECT_NE(std::find(batch->instances.begin(), batch->instances.end(), m), batch->instances.end());
  // Compared by address, so that only the batch found above is exempt.
  for (const DrawItem& d : draws)
    if (&d != &*batch) EXPECT_FALSE(d.instanced) << d.objectName;
  // Copies of the draws keep the batch's matrices alive.
  const DrawItem copy = *batch;
  // The instances point into the storage held by batch, so a copied draw has to carry both.
  EXPECT_EQ(copy.instances.data(), copy.batch->data());
}

}  // namespace
}  // namespace engine::test
