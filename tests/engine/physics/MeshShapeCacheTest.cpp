// Collision shapes prepared on the worker pool: taken by the collider given that mesh at that
// version and scale, built at once otherwise, and the same ground either way.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/MeshShapeCache.h"

namespace engine::test {
namespace {

const Vector3 kDown{0.0f, -1.0f, 0.0f};

class MeshShapeCacheTest : public PhysicsTest {
 protected:
  void TearDown() override {
    // The cache is static and outlives a test, so a shape left behind would upset the
    // PreparedCount the next test expects.
    MeshShapeCache::Clear();
    PhysicsTest::TearDown();
  }
};

struct CacheCase {
  const char* name;
  Vector3 colliderScale;
  bool editAfterPrepare;  // the mesh changes between the prepare and the collider
  // True when the collider uses the prepared shape, which shows as the count falling to 0.
  bool taken;
  float groundHeight;     // where a ray down at (0.3, 0.3) meets the ground
};

class MeshShapeCacheCaseTest : public MeshShapeCacheTest, public ::testing::WithParamInterface<CacheCase> {};

TEST_P(MeshShapeCacheCaseTest, TheColliderTakesOnlyAShapeOfItsMeshVersionAndScale) {
  const CacheCase& c = GetParam();
  auto mesh = GridMesh(4, 1.0f, 1.0f);
  // No scale is given, so the shape is made for scale 1; that is why the OtherScale row must not
  // take it.
  MeshShapeCache::Prepare(mesh);
  EXPECT_EQ(MeshShapeCache::PreparedCount(), 1u);
  // The mesh object stays the same and its vertices move from height 1 to 3. The cell count must
  // match, because the old triangles go on indexing the new vertices.
  if (c.editAfterPrepare) mesh->SetVertices(GridMesh(4, 1.0f, 3.0f)->vertices());
  GameObject* go = GameObject::Create("ground");
  // Set before the mesh, because the collider looks for a prepared shape when SetSharedMesh runs
  // and needs its final scale by then.
  go->transform()->SetLocalScale(c.colliderScale);
  auto* collider = go->AddComponent<MeshCollider>();
  collider->SetSharedMesh(mesh);
  // Taking a shape removes it from the cache, while one that does not fit stays there.
  EXPECT_EQ(MeshShapeCache::PreparedCount(), c.taken ? 0u : 1u);
  EXPECT_TRUE(collider->HasShape());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.3f, 50.0f, 0.3f}, kDown, hit));
  // A stale shape would give 1 in each row; the edited mesh must give 3, and scale 2 over height 1
  // must give 2.
  EXPECT_NEAR(hit.point.y, c.groundHeight, 1e-4f);
  EXPECT_EQ(hit.collider.get(), collider);
  EXPECT_GE(hit.triangleIndex, 0);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeshShapeCacheCaseTest,
    ::testing::Values(CacheCase{"SameMeshAndScale", {1, 1, 1}, false, true, 1.0f},
                      CacheCase{"MeshEditedMeanwhile", {1, 1, 1}, true, false, 3.0f},
                      CacheCase{"OtherScale", {1, 2, 1}, false, false, 2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeshShapeCacheTest, APreparedShapeHitsLikeOneBuiltAtOnce) {
  // The slope makes the distance depend on where the ray comes down, so a mixed-up triangle or
  // position would show.
  auto prepared = GridMesh(6, 0.5f, 0.0f, "prepared", 0.2f);
  auto direct = GridMesh(6, 0.5f, 0.0f, "direct", 0.2f);
  MeshShapeCache::Prepare(prepared);
  GameObject* a = GameObject::Create("a");
  // The two grounds fill the same space, so each gets its own layer and the ray masks pick one at
  // a time.
  a->SetLayer(8);
  a->AddComponent<MeshCollider>()->SetSharedMesh(prepared);
  GameObject* b = GameObject::Create("b");
  b->SetLayer(9);
  b->AddComponent<MeshCollider>()->SetSharedMesh(direct);
  for (const Vector3 at : {Vector3(0.3f, 0, 0.1f), Vector3(-1.2f, 0, 1.4f), Vector3(0.9f, 0, -0.7f)}) {
    RaycastHit ha, hb;
    ASSERT_TRUE(Physics::Raycast({at.x, 20.0f, at.z}, kDown, ha, Mathf::Infinity, 1 << 8));
    ASSERT_TRUE(Physics::Raycast({at.x, 20.0f, at.z}, kDown, hb, Mathf::Infinity, 1 << 9));
    // Compared exactly, not within a tolerance: equal geometry must give the same floats whichever
    // way the shape was built.
    EXPECT_EQ(ha.distance, hb.distance);
    EXPECT_EQ(ha.triangleIndex, hb.triangleIndex);
    EXPECT_EQ(ha.textureCoord.x, hb.textureCoord.x);
    EXPECT_EQ(ha.textureCoord.y, hb.textureCoord.y);
  }
  EXPECT_EQ(a->GetComponent<MeshCollider>()->bounds().max().y, b->GetComponent<MeshCollider>()->bounds().max().y);
}

TEST_F(MeshShapeCacheTest, ClearDropsShapesNoColliderTookAndTheColliderBuildsItsOwn) {
  auto mesh = GridMesh(2, 1.0f, 0.5f);
  MeshShapeCache::Prepare(mesh);
  MeshShapeCache::Clear();
  EXPECT_EQ(MeshShapeCache::PreparedCount(), 0u);
  MeshCollider* c = Ground(mesh);
  EXPECT_TRUE(c->HasShape());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.2f, 5.0f, 0.2f}, kDown, hit));
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-5f);
}

TEST_F(MeshShapeCacheTest, ARefusedMeshIsNotPreparedAndItsColliderLogsAsBefore) {
  auto flat = std::make_shared<Mesh>("flat");
  // Three points on one line make a triangle without area.
  flat->SetVertices(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  flat->SetTriangles(std::vector<int>{0, 1, 2}, 0);
  MeshShapeCache::Prepare(flat);
  EXPECT_EQ(MeshShapeCache::PreparedCount(), 0u);
  // Capturing starts after Prepare, so the message found below has to come from the collider.
  LogCapture log;
  MeshCollider* c = Ground(flat);
  EXPECT_FALSE(c->HasShape());
  EXPECT_TRUE(log.Contains("has only degenerate triangles"));
}

TEST_F(MeshShapeCacheTest, AShapeOfAMeshThatIsGoneIsNeverTakenByAnother) {
  // Heights 7 and 0 tell the two shapes apart. Memory of a freed mesh can be reused, so the next
  // mesh may get the same address, and an address alone could not identify a mesh.
  MeshShapeCache::Prepare(GridMesh(2, 1.0f, 7.0f));  // the mesh dies here
  auto other = GridMesh(2, 1.0f, 0.0f);
  MeshShapeCache::Prepare(other);
  EXPECT_EQ(MeshShapeCache::PreparedCount(), 1u);  // the dead mesh's shape went
  Ground(other);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.2f, 50.0f, 0.2f}, kDown, hit));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::test
