/*
 * Fires rays, swept spheres and capsules, and overlap tests at small scenes and compares the
 * answers with values worked out by hand. A scene is built with the fixture's helpers and queried
 * at once, mostly without a simulation step, so the tests also rely on queries noticing pending
 * changes to transforms, layers and meshes. RaycastHit carries a cast's result, and a hit object
 * is often reused from one query to the next. Global query settings changed by a test are put back
 * by the fixture.
 */
#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "PhysicsFixture.h"
#include "engine/math/Quaternion.h"

namespace engine::test {
namespace {

class PhysicsQueryTest : public PhysicsTest {};

const Vector3 kDown{0.0f, -1.0f, 0.0f};

TEST_F(PhysicsQueryTest, DownwardRayOnAMeshGivesPointNormalTriangleBarycentricAndUv) {
  // 2 x 2 cells of 1 m: cell (i, j) holds triangles 2 (j * 2 + i) and one more.
  Ground(GridMesh(2, 1.0f, 3.0f));
  struct Case {
    float x, z;
    int triangle;
  };
  // Within a cell, the first triangle holds the points whose offsets from its low corner sum to
  // less than the cell size. (-0.75, -0.9) has offsets 0.25 and 0.1, so it is triangle 0; (-0.1,
  // -0.2) has 0.9 and 0.8, so it is 1. (0.8, 0.9) lies past the diagonal of cell (1, 1), which
  // gives 2 x 3 + 1 = 7.
  for (const Case& c : {Case{-0.75f, -0.9f, 0}, Case{-0.1f, -0.2f, 1}, Case{0.25f, -0.8f, 2}, Case{0.8f, 0.9f, 7}}) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({c.x, 2000.0f, c.z}, kDown, hit, 2050.0f));
    EXPECT_NEAR(hit.point.x, c.x, 1e-4f);
    EXPECT_NEAR(hit.point.y, 3.0f, 1e-4f);
    EXPECT_NEAR(hit.point.z, c.z, 1e-4f);
    // 2000 - 3 = 1997. Floats of this size are about 1.2e-4 apart, hence the looser tolerance.
    EXPECT_NEAR(hit.distance, 1997.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    EXPECT_EQ(hit.triangleIndex, c.triangle);
    const Vector3 b = hit.barycentricCoordinate;
    EXPECT_NEAR(b.x + b.y + b.z, 1.0f, 1e-5f);
    // Rounding may push a weight slightly below zero near an edge.
    EXPECT_GE(std::min({b.x, b.y, b.z}), -1e-5f);
    // uv runs 0..1 over the grid's 2 m.
    EXPECT_NEAR(hit.textureCoord.x, (c.x + 1.0f) / 2.0f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, (c.z + 1.0f) / 2.0f, 1e-4f);
    EXPECT_EQ(hit.collider->name(), "ground");
  }
}

TEST_F(PhysicsQueryTest, TheHitTriangleGivesItsWorldCornersPastALeftOutDegenerateOne) {
  // Triangle 0 has no area and is left out of the shape; triangle 1 is the one hit.
  auto mesh = std::make_shared<Mesh>("tri");
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {-1, 0, -1}, {-1, 0, 2}, {2, 0, -1}});
  mesh->SetTriangles(std::vector<int>{0, 1, 2, 3, 4, 5}, 0);
  MeshCollider* ground = Ground(mesh);
  // Moved so that local and world corners differ: (-1, 0, -1) becomes (9, 2, -1).
  ground->transform()->SetPosition({10.0f, 2.0f, 0.0f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({10.0f, 50.0f, 0.0f}, kDown, hit));
  // The number refers to the mesh's own triangle list. Counting only the triangles kept in the
  // shape would give 0.
  ASSERT_EQ(hit.triangleIndex, 1);
  Vector3 corners[3];
  ASSERT_TRUE(ground->GetTriangle(hit.triangleIndex, corners));
  const Vector3 expected[3] = {{9, 2, -1}, {9, 2, 2}, {12, 2, -1}};
  for (int k = 0; k < 3; ++k) EXPECT_LT((corners[k] - expected[k]).magnitude(), 1e-5f) << k;
  // Triangle 0 was left out of the shape and 2 is past the end of the list; both are refused
  // instead of giving corners.
  EXPECT_FALSE(ground->GetTriangle(0, corners));
  EXPECT_FALSE(ground->GetTriangle(2, corners));
}

TEST_F(PhysicsQueryTest, NearestSurfaceWinsAndTheLayerMaskChoosesAmongThem) {
  Ground(GridMesh(2, 2.0f, 0.0f, "low"), "low", 8);
  Ground(GridMesh(2, 2.0f, 5.0f, "high"), "high", 9);
  RaycastHit hit;
  // Without a mask both grounds qualify, and the one at height 5 is met first.
  ASSERT_TRUE(Physics::Raycast({0.3f, 2000.0f, 0.3f}, kDown, hit));
  EXPECT_EQ(hit.collider->name(), "high");
  ASSERT_TRUE(Physics::Raycast({0.3f, 2000.0f, 0.3f}, kDown, hit, Mathf::Infinity, 1 << 8));
  EXPECT_EQ(hit.collider->name(), "low");
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast({0.3f, 2000.0f, 0.3f}, kDown, hit, Mathf::Infinity, 1 << 10));
  // hit still held "low" from the query before, so a miss has to clear it.
  EXPECT_EQ(hit.collider.get(), nullptr);

  const auto all = Physics::RaycastAll({0.3f, 2000.0f, 0.3f}, kDown);
  // The list holds every surface along the ray, expected nearest first.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider->name(), "high");
  EXPECT_EQ(all[1].collider->name(), "low");
  EXPECT_NEAR(all[1].distance, 2000.0f, 1e-3f);
}

TEST_F(PhysicsQueryTest, BoundedCastsStopAtTheirLengthUnboundedOnesDoNot) {
  Ground(GridMesh(2, 2.0f, -60.0f));
  RaycastHit hit;
  // The ground is 2060 below the origin, 10 beyond the allowed length.
  EXPECT_FALSE(Physics::Raycast({0.0f, 2000.0f, 0.0f}, kDown, hit, 2050.0f));
  ASSERT_TRUE(Physics::Raycast({0.0f, 2000.0f, 0.0f}, kDown, hit));
  EXPECT_NEAR(hit.point.y, -60.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 2060.0f, 1e-3f);
  // The sphere's centre needs to travel only 2060 - 0.5 = 2059.5, which is still too far for 2050.
  EXPECT_FALSE(Physics::SphereCast({0.0f, 2000.0f, 0.0f}, 0.5f, kDown, hit, 2050.0f));
  ASSERT_TRUE(Physics::SphereCast({0.0f, 2000.0f, 0.0f}, 0.5f, kDown, hit));
  EXPECT_NEAR(hit.distance, 2059.5f, 1e-3f);
  EXPECT_NEAR(hit.point.y, -60.0f, 1e-4f);
}

TEST_F(PhysicsQueryTest, UnboundedSweepsReachWhatOnlyTheirRadiusTouches) {
  Box({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, "post");
  // The centre passes 1.2 above the box: only the sphere's side meets it.
  RaycastHit hit;
  // The box top is at 0.5 and the centre line at 1.7, so a radius of 1.5 bridges the gap of 1.2. A
  // search that followed only the centre line would miss the box.
  ASSERT_TRUE(Physics::SphereCast({-50.0f, 1.7f, 0.0f}, 1.5f, Vector3::right(), hit));
  EXPECT_EQ(hit.collider->name(), "post");
  // A radius of 1.1 passes 0.1 above the box.
  EXPECT_FALSE(Physics::SphereCast({-50.0f, 1.7f, 0.0f}, 1.1f, Vector3::right(), hit));
}

TEST_F(PhysicsQueryTest, BackFacesAreMissedUnlessAsked) {
  Ground(GridMesh(2, 2.0f, 0.0f));
  RaycastHit hit;
  // The grid faces up, so a ray from below meets its back and goes through.
  EXPECT_FALSE(Physics::Raycast({0.0f, -10.0f, 0.0f}, Vector3::up(), hit));
  Physics::SetQueriesHitBackfaces(true);
  ASSERT_TRUE(Physics::Raycast({0.0f, -10.0f, 0.0f}, Vector3::up(), hit));
  // A back-face hit reports the normal turned towards the ray, not the mesh's upward one.
  EXPECT_NEAR(hit.normal.y, -1.0f, 1e-5f);
}

TEST_F(PhysicsQueryTest, TriggersFollowTheQueryModeAndTheGlobalDefault) {
  // The trigger fills heights 0 to 2, so a ray from above reaches it before the ground at 0.
  Box({0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, "zone", true);
  Ground(GridMesh(2, 2.0f, 0.0f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, kDown, hit));
  EXPECT_EQ(hit.collider->name(), "zone");
  ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, kDown, hit, Mathf::Infinity, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->name(), "ground");
  // Changes the default for calls that name no trigger mode. An explicit mode still wins, as the
  // last cast shows.
  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, kDown, hit));
  EXPECT_EQ(hit.collider->name(), "ground");
  ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, kDown, hit, Mathf::Infinity, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider->name(), "zone");
  // Only mesh hits have a triangle; a box reports -1.
  EXPECT_EQ(hit.triangleIndex, -1);
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
}

TEST_F(PhysicsQueryTest, RotatedBoxIsHitWhereItsRotationPutsIt) {
  // A unit cube turned 45 degrees about y shows an edge at sqrt(0.5) along x.
  BoxCollider* box = Box({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
  box->transform()->SetRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-5.0f, 0.0f, 0.0f}, Vector3::right(), hit));
  // Half the diagonal of the unit square is 0.707, so the edge is met after about 4.293.
  EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(0.5f), 2e-3f);
  // Turned 30 degrees about z, the top face normal leans towards -x, as the
  // engine's rotation maps up.
  box->transform()->SetRotation(Quaternion::Euler(0.0f, 0.0f, 30.0f));
  ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, kDown, hit));
  const Vector3 expected = Quaternion::Euler(0.0f, 0.0f, 30.0f) * Vector3::up();
  EXPECT_NEAR(hit.normal.x, expected.x, 1e-3f);
  EXPECT_NEAR(hit.normal.y, expected.y, 1e-3f);
  // The top face lies 0.5 from the centre along its tilted normal. Straight up that is 0.5 /
  // cos(30) = 0.577.
  EXPECT_NEAR(hit.point.y, 0.5f / std::cos(30.0f * Mathf::Deg2Rad), 2e-3f);
}

TEST_F(PhysicsQueryTest, QueriesSeeMovedTransformsAndReplacedMeshesWithoutAStep) {
  MeshCollider* ground = Ground(GridMesh(2, 2.0f, 0.0f));
  RaycastHit hit;
  ground->transform()->SetPosition({0.0f, 2.0f, 0.0f});
  // No Simulate call comes before this, so the query itself has to pick up the new position.
  ASSERT_TRUE(Physics::Raycast({0.0f, 100.0f, 0.0f}, kDown, hit));
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);

  // The same mesh edited in place counts from the next step; another mesh set counts at once.
  auto vertices = ground->sharedMesh()->vertices();
  for (Vector3& v : vertices) v.y = 1.0f;
  ground->sharedMesh()->SetVertices(vertices);
  // The step is what makes the collider notice the edited vertices. The new height is 1 in the
  // mesh plus 2 from the transform, so 3.
  Physics::Simulate(0.02f);
  ASSERT_TRUE(Physics::Raycast({0.0f, 100.0f, 0.0f}, kDown, hit));
  EXPECT_NEAR(hit.point.y, 3.0f, 1e-4f);
  // -1 from the new mesh plus 2 from the transform gives 1.
  ground->SetSharedMesh(GridMesh(2, 2.0f, -1.0f));
  ASSERT_TRUE(Physics::Raycast({0.0f, 100.0f, 0.0f}, kDown, hit));
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);

  // A parent's move carries the child collider.
  GameObject* parent = GameObject::Create("parent");
  ground->transform()->SetParent(parent->transform());
  // The heights add up along the chain: 10 from the parent, 2 local and -1 in the mesh give 11.
  parent->transform()->SetPosition({0.0f, 10.0f, 0.0f});
  ASSERT_TRUE(Physics::Raycast({0.0f, 100.0f, 0.0f}, kDown, hit));
  EXPECT_NEAR(hit.point.y, 11.0f, 1e-4f);

  // A disabled collider leaves the queries at once, again without a step.
  ground->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0.0f, 100.0f, 0.0f}, kDown, hit));
}

// Queries look again only at the objects that changed since the last one: every kind of
// change between two queries must still be seen, however the changes fall.
TEST_F(PhysicsQueryTest, QueriesSeeEveryChangeSinceTheLastOneAndOnlyThoseObjectsMove) {
  // The control object: nothing below moves it, so any change in its reading means an update went
  // to the wrong object.
  BoxCollider* still = Box({-5.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, "still");
  GameObject* parent = GameObject::Create("parent");
  BoxCollider* box = Box({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
  box->transform()->SetParent(parent->transform());
  // Returns the height of the first surface under x, or -1000 for a miss, a value no box here can
  // produce. Mask -1 has all bits set and so admits every layer.
  auto topAt = [](float x, int mask = -1) {
    RaycastHit hit;
    return Physics::Raycast({x, 100.0f, 0.0f}, kDown, hit, Mathf::Infinity, mask) ? hit.point.y : -1000.0f;
  };
  // This first query makes the world read the starting state, so that the steps below are seen as
  // later changes.
  ASSERT_NEAR(topAt(0.0f), 0.5f, 1e-4f);

  struct Step {
    const char* change;
    std::function<void()> apply;
    // Holds the result expected after this step and all the steps before it.
    float x, top;  // a ray down at x meets the box's top there
    int mask = -1;
  };
  std::vector<GameObject*> crowd;
  // The steps build on each other and cannot be reordered or run alone. Scaling, for example,
  // finds the box at local height 3: doubled by the parent, its centre is at 6 and its half height
  // is 1, so the top is at 7.
  const Step steps[] = {
      {"moved twice between queries", [&] {
         // Only the second position may count; the first would put the top at 1.5.
         box->transform()->SetPosition({0.0f, 1.0f, 0.0f});
         box->transform()->SetPosition({0.0f, 2.0f, 0.0f});
       }, 0.0f, 2.5f},
      {"the parent moved after the child was read", [&] { parent->transform()->SetPosition({10.0f, 0.0f, 0.0f}); },
       10.0f, 2.5f},
      {"the parent moved, then the child, with no query between", [&] {
         // The child's world position needs both changes: x = 20 from the parent and a centre
         // height of 3 from its own local position.
         parent->transform()->SetPosition({20.0f, 0.0f, 0.0f});
         box->transform()->SetLocalPosition({0.0f, 3.0f, 0.0f});
       }, 20.0f, 3.5f},
      {"scaled by the parent", [&] { parent->transform()->SetLocalScale({1.0f, 2.0f, 1.0f}); }, 20.0f, 7.0f},
      {"the layer changed", [&] { box->gameObject()->SetLayer(5); }, 20.0f, 7.0f, 1 << 5},
      {"more objects moved than the journal keeps", [&] {
         // These objects have no collider and serve only to fill the record of changes; the parent
         // moves last and must still be noticed.
         for (int i = 0; i < 5000; ++i) crowd.push_back(GameObject::Create("crowd"));
         for (GameObject* g : crowd) g->transform()->SetPosition({1.0f, 1.0f, 1.0f});
         parent->transform()->SetPosition({30.0f, 0.0f, 0.0f});
       }, 30.0f, 7.0f},
      {"reparented to the root", [&] { box->transform()->SetParent(nullptr, false); }, 0.0f, 3.5f},
      {"another object destroyed, and this one moved", [&] {
         // The pointer is popped right after its object dies, so crowd holds no dangling entry.
         Object::DestroyImmediate(crowd.back());
         crowd.pop_back();
         box->transform()->SetPosition({40.0f, 0.0f, 0.0f});
       }, 40.0f, 0.5f},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.change);
    step.apply();
    // This query also brings the world up to date, so the next step starts with nothing pending.
    EXPECT_NEAR(topAt(step.x, step.mask), step.top, 1e-4f);
    EXPECT_NEAR(topAt(-5.0f), 0.5f, 1e-4f);  // the still box stays where it was
  }
  // The box, the only object put on layer 5, has ended at x = 40, so no trace of it may remain at
  // x = 0.
  EXPECT_EQ(topAt(0.0f, 1 << 5), -1000.0f);
  (void)still;
}

TEST_F(PhysicsQueryTest, EmptyOrDegenerateMeshesAreRefusedByName) {
  // Three separate reasons to refuse a mesh: no vertices, no triangle with area, and a coordinate
  // that is not a number.
  auto empty = std::make_shared<Mesh>("EmptyLayer");
  auto flat = std::make_shared<Mesh>("FlatLayer");
  flat->SetVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  flat->SetTriangles(std::vector<int>{0, 1, 2}, 0);
  auto bad = GridMesh(1, 1.0f, 0.0f, "NaNLayer");
  auto vertices = bad->vertices();
  // One bad vertex out of four refuses the whole mesh, whereas a degenerate triangle is merely
  // skipped, as the mixed mesh below shows.
  vertices[0].y = std::numeric_limits<float>::quiet_NaN();
  bad->SetVertices(vertices);
  for (const auto& mesh : {empty, flat, bad}) {
    SCOPED_TRACE(mesh->name());
    LogCapture log;
    MeshCollider* c = Ground(mesh);
    EXPECT_FALSE(c->HasShape());
    // The log has to name the mesh, so that its owner can find it among many.
    EXPECT_TRUE(log.Contains(mesh->name()));
    EXPECT_FALSE(Physics::Raycast({0.5f, 10.0f, 0.5f}, kDown));
    c->SetEnabled(false);
  }
  // Degenerate triangles among good ones are left out, keeping the indices of the rest.
  auto mixed = std::make_shared<Mesh>("mixed");
  mixed->SetVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 1}});
  // The first triangle uses three points on a line; the second is sound and contains (0.2, 0.2).
  mixed->SetTriangles(std::vector<int>{0, 1, 2, 0, 3, 1}, 0);
  MeshCollider* c = Ground(mixed);
  EXPECT_TRUE(c->HasShape());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.2f, 10.0f, 0.2f}, kDown, hit));
  // The index stays 1, since lookups by triangle use the mesh's numbering.
  EXPECT_EQ(hit.triangleIndex, 1);
}

TEST_F(PhysicsQueryTest, SphereCastsReportStartOverlapsOnlyInTheListForm) {
  Ground(GridMesh(4, 1.0f, 0.0f));
  Box({0.0f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.5f}, "zone", true);
  const Vector3 start{0.0f, 0.5f, 0.0f};  // inside the trigger, above the ground
  std::array<RaycastHit, 64> hits;
  const int n = Physics::SphereCastNonAlloc(start, kBallRadius, kDown, hits, 10.0f);
  // The list holds the trigger around the start and then the ground below it.
  ASSERT_EQ(n, 2);
  EXPECT_EQ(hits[0].collider->name(), "zone");
  // A start overlap has no real contact point. It is marked by distance 0 and point zero, with an
  // upward normal for this downward cast, so callers must check the distance before using the
  // point.
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[0].point, Vector3::zero());
  EXPECT_EQ(hits[0].normal, Vector3::up());
  EXPECT_EQ(hits[1].collider->name(), "ground");
  // The distance is that of the centre, which stops one radius above the ground.
  EXPECT_NEAR(hits[1].distance, 0.5f - kBallRadius, 1e-5f);
  EXPECT_NEAR(hits[1].point.y, 0.0f, 1e-5f);
  EXPECT_GE(hits[1].triangleIndex, 0);

  RaycastHit hit;
  // The single form passes over the trigger it starts in and reports the first thing met along the
  // way.
  ASSERT_TRUE(Physics::SphereCast(start, kBallRadius, kDown, hit, 10.0f));
  EXPECT_EQ(hit.collider->name(), "ground");

  // A zero direction still lists what the sphere overlaps, and casts nothing.
  EXPECT_EQ(Physics::SphereCastNonAlloc(start, kBallRadius, Vector3::zero(), hits, 10.0f), 1);
  EXPECT_FALSE(Physics::SphereCast(start, kBallRadius, Vector3::zero(), hit, 10.0f));

  // The buffer bounds the list.
  EXPECT_EQ(Physics::SphereCastNonAlloc(start, kBallRadius, kDown, std::span<RaycastHit>(hits.data(), 1), 10.0f), 1);

  // Resting on the ground: the ground is overlapped at the start.
  const Vector3 resting{0.3f, kBallRadius, 0.3f};
  // The single form skips the ground it already touches, and nothing lies beyond, so it reports no
  // hit; the list form gives the ground at distance 0.
  EXPECT_FALSE(Physics::SphereCast(resting, kBallRadius, kDown, hit, 1.0f));
  ASSERT_EQ(Physics::SphereCastNonAlloc(resting, kBallRadius, kDown, hits, 1.0f), 1);
  EXPECT_EQ(hits[0].collider->name(), "ground");
  EXPECT_EQ(hits[0].distance, 0.0f);
}

TEST_F(PhysicsQueryTest, ABallPlacedOnTheGroundFromAHeightSampleTouchesItAtTheStart) {
  // At height 137 floats are about 1.5e-5 apart, so a ball placed by calculation may end up
  // slightly above or below true contact. The query must still count it as touching.
  Ground(GridMesh(4, 1.0f, 137.3f, "high ground", 0.1f));
  for (const float x : {-1.3f, 0.2f, 1.7f}) {
    SCOPED_TRACE(x);
    RaycastHit ground;
    ASSERT_TRUE(Physics::Raycast({x, 2000.0f, 0.45f}, kDown, ground, 2050.0f));
    // Offset along the normal, not straight up: on a slope, raising the centre by one radius would
    // leave the ball slightly sunk in.
    const Vector3 ball = ground.point + ground.normal * kBallRadius;
    std::array<RaycastHit, 8> hits;
    // The direction has length 0.36, not 1, and points into the slope, so the ground counts as a
    // start overlap.
    ASSERT_EQ(Physics::SphereCastNonAlloc(ball, kBallRadius, {0.3f, -0.2f, 0.0f}, hits, 1.0f), 1);
    EXPECT_EQ(hits[0].distance, 0.0f);
  }
}

// A sphere touching a collider at the start of a list cast overlaps it only when the cast
// moves into it; one lying on the ground and cast away from it, or along it, starts free.
TEST_F(PhysicsQueryTest, AListCastStartsInsideOnlyWhatItMovesInto) {
  Ground(GridMesh(8, 1.0f, 0.0f));
  Box({0.0f, 0.5f, 1.0f}, {2.0f, 1.0f, 0.1f}, "wall");
  Box({-2.0f, 0.5f, -2.0f}, {1.0f, 1.0f, 1.0f}, "zone", true);
  const Vector3 onGround{0.3f, kBallRadius, -0.5f};
  // The wall is 0.1 thick around z = 1, so its near face is at 0.95 and the sphere just touches
  // it. Height 0.5 keeps the ground out of reach of the touch.
  const Vector3 atWall{0.3f, 0.5f, 0.95f - kBallRadius};
  // The zone spans -2.5 to -1.5 in x and z, so the sphere is well inside and not merely at its
  // edge. It rests on the ground as well.
  const Vector3 inZone{-2.3f, kBallRadius, -2.3f};
  // Parts of a unit direction 10.9 degrees above the horizontal, about 0.19 up and 0.98 along; the
  // factor turns degrees into radians.
  const float up = std::sin(10.9f * 0.017453292f), along = std::cos(10.9f * 0.017453292f);
  struct Case {
    const char* name;
    Vector3 start, direction;
    // Names of the colliders expected at distance 0. The last row expects only the zone: the
    // sphere is inside it even while leaving, but moves along the ground and not into it.
    std::vector<std::string> overlapped;
  } cases[] = {
      {"on the ground, struck up and away", onGround, {0.0f, up, along}, {}},
      {"on the ground, rolled along it", onGround, {1.0f, 0.0f, 0.0f}, {}},
      {"on the ground, cast down", onGround, {0.0f, -1.0f, 0.0f}, {"ground"}},
      {"on the ground, struck into it", onGround, {0.0f, -up, along}, {"ground"}},
      {"against the wall, struck into it", atWall, {0.0f, up, along}, {"wall"}},
      {"against the wall, struck away from it", atWall, {0.0f, up, -along}, {}},
      {"inside a trigger, leaving it", inZone, {-1.0f, 0.0f, 0.0f}, {"zone"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<RaycastHit, 8> hits;
    const int n = Physics::SphereCastNonAlloc(c.start, kBallRadius, c.direction, hits, 0.5f);
    std::vector<std::string> overlapped;
    // Hits farther along the cast are passed over, since only start overlaps are under test.
    for (int i = 0; i < n; ++i)
      if (hits[static_cast<std::size_t>(i)].distance == 0.0f) overlapped.push_back(hits[static_cast<std::size_t>(i)].collider->name());
    EXPECT_EQ(overlapped, c.overlapped);
  }
}

TEST_F(PhysicsQueryTest, SlantedSweepsFindTheFaceAtTheExactDistance) {
  // A plane rising 0.25 per metre towards +z.
  Ground(GridMesh(8, 1.0f, 0.0f, "slope", 0.25f));
  const float slope = std::atan(0.25f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0.1f, 5.0f, 0.2f}, 0.1f, kDown, hit));
  // The sphere touches where its centre is r / cos(slope) above the plane.
  const float centreHeightAtTouch = 0.25f * 0.2f + 0.1f / std::cos(slope);
  // At z = 0.2 the plane is 0.05 high, and 0.1 / cos(slope) adds 0.1031, so the centre stops at
  // 0.1531 after 4.8469. Adding only the radius would be 0.003 out.
  EXPECT_NEAR(hit.distance, 5.0f - centreHeightAtTouch, 1e-4f);
  // The plane rises towards +z, so its normal leans back towards -z, by about 0.243.
  EXPECT_NEAR(hit.normal.z, -std::sin(slope), 1e-4f);
}

TEST_F(PhysicsQueryTest, OverlapsCapsulesAndClosestPoints) {
  SphereCollider* sphere = GameObject::Create("sphere")->AddComponent<SphereCollider>();
  sphere->transform()->SetPosition({5.0f, 0.0f, 0.0f});
  // The largest axis sets the radius, because a sphere cannot stretch: it reaches from x = 4 to 6.
  sphere->transform()->SetLocalScale({2.0f, 1.0f, 1.0f});  // radius 0.5 x 2
  BoxCollider* box = Box({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
  CapsuleCollider* capsule = GameObject::Create("capsule")->AddComponent<CapsuleCollider>();
  capsule->transform()->SetPosition({0.0f, 0.0f, 5.0f});

  // The probe reaches 3.9 + 0.2 = 4.1, past the sphere's edge at 4. The next one ends at 3.7 and
  // finds nothing.
  EXPECT_EQ(Physics::OverlapSphere({3.9f, 0.0f, 0.0f}, 0.2f), (std::vector<Collider*>{sphere}));
  EXPECT_TRUE(Physics::OverlapSphere({3.5f, 0.0f, 0.0f}, 0.2f).empty());
  std::array<Collider*, 5> found{};
  // The probe runs from the centre of the box to the centre of the capsule and stays clear of the
  // sphere at x = 5.
  EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f}, 0.1f, found), 2);
  EXPECT_EQ(found[0], box);
  EXPECT_EQ(found[1], capsule);
  // Nothing is on layer 3, so the same probe finds none.
  EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f}, 0.1f, found, 1 << 3), 0);

  EXPECT_TRUE(Physics::CapsuleCast({-0.2f, 3.0f, 0.0f}, {0.2f, 3.0f, 0.0f}, 0.1f, kDown, 10.0f));
  EXPECT_FALSE(Physics::CapsuleCast({-0.2f, 3.0f, 0.0f}, {0.2f, 3.0f, 0.0f}, 0.1f, Vector3::up(), 10.0f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::CapsuleCast({-0.2f, 3.0f, 0.0f}, {0.2f, 3.0f, 0.0f}, 0.1f, kDown, hit, 10.0f));
  // The lying capsule's underside starts at 3 - 0.1 = 2.9 and meets the box top at 0.5, so it
  // travels 2.4.
  EXPECT_NEAR(hit.distance, 2.4f, 2e-3f);

  const Vector3 inside{0.1f, 0.2f, -0.1f};
  // A point already inside is its own closest point; it is not pushed out to the surface.
  EXPECT_EQ(box->ClosestPoint(inside), inside);
  const Vector3 onBox = box->ClosestPoint({3.0f, 0.2f, 0.0f});
  // Only the coordinate outside the box is pulled in: x goes from 3 to 0.5 and y stays 0.2.
  EXPECT_NEAR(onBox.x, 0.5f, 1e-5f);
  EXPECT_NEAR(onBox.y, 0.2f, 1e-5f);
  const Vector3 onSphere = sphere->ClosestPoint({0.0f, 0.0f, 0.0f});
  EXPECT_NEAR(onSphere.x, 4.0f, 1e-5f);
  const Vector3 onCapsule = capsule->ClosestPoint({0.0f, 3.0f, 5.0f});
  // The capsule's default size puts its top 1 above its centre.
  EXPECT_NEAR(onCapsule.y, 1.0f, 1e-5f);
  const Bounds b = sphere->bounds();
  EXPECT_NEAR(b.min().x, 4.0f, 1e-4f);
  EXPECT_NEAR(b.max().x, 6.0f, 1e-4f);

  // Added last, so that it takes no part in the overlaps and casts above.
  MeshCollider* ground = Ground(GridMesh(2, 1.0f, -2.0f));
  const Vector3 onGround = ground->ClosestPoint({0.3f, 5.0f, 0.2f});
  EXPECT_NEAR(onGround.y, -2.0f, 1e-5f);
  EXPECT_NEAR(onGround.x, 0.3f, 1e-5f);
  ASSERT_TRUE(ground->Raycast(Ray({0.3f, 5.0f, 0.2f}, kDown), hit, 100.0f));
  // Casting against one collider ignores the others: the box stands in the way at height 0.5, yet
  // the ground at -2 is reported after 7.
  EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);
  EXPECT_FALSE(ground->Raycast(Ray({0.3f, 5.0f, 0.2f}, kDown), hit, 6.0f));
}

TEST_F(PhysicsQueryTest, NonFiniteInputsGiveNoHitAndAWarning) {
  Ground(GridMesh(2, 2.0f, 0.0f));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = Mathf::Infinity;
  // The final check shows that a ray down from here does hit, so a miss in the table comes from
  // the bad value and not from the aim.
  const Vector3 good{0.0f, 10.0f, 0.0f};
  std::array<RaycastHit, 8> hits;
  std::array<Collider*, 5> found{};
  RaycastHit hit;
  struct Case {
    const char* name;
    // Turns each query's own result, a bool, a count or a list, into whether anything was found.
    std::function<bool()> hits;
  };
  const std::vector<Case> cases = {
      {"ray NaN origin", [&] { return Physics::Raycast({nan, 10.0f, 0.0f}, kDown, hit); }},
      {"ray infinite direction", [&] { return Physics::Raycast(good, {0.0f, -inf, 0.0f}, hit); }},
      {"ray NaN distance", [&] { return Physics::Raycast(good, kDown, hit, nan); }},
      {"ray all NaN direction", [&] { return !Physics::RaycastAll(good, {nan, -1.0f, 0.0f}).empty(); }},
      {"sphere NaN radius", [&] { return Physics::SphereCast(good, nan, kDown, hit); }},
      {"sphere infinite radius", [&] { return Physics::SphereCast(good, inf, kDown, hit); }},
      {"sphere list NaN origin",
       [&] { return Physics::SphereCastNonAlloc({0.0f, nan, 0.0f}, 0.1f, kDown, hits) > 0; }},
      {"capsule infinite point", [&] { return Physics::CapsuleCast(good, {inf, 0.0f, 0.0f}, 0.1f, kDown); }},
      {"overlap NaN centre", [&] { return !Physics::OverlapSphere({nan, 0.0f, 0.0f}, 100.0f).empty(); }},
      {"overlap capsule NaN radius",
       [&] { return Physics::OverlapCapsuleNonAlloc(good, good, nan, found) > 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so that warnings do not add up across them.
    LogCapture log;
    EXPECT_FALSE(c.hits());
    // Exactly one line: bad input must not pass in silence, nor be reported more than once per
    // query.
    EXPECT_EQ(log.lines.size(), 1u);
  }
  EXPECT_TRUE(Physics::Raycast(good, kDown, hit));  // the world is still sound
}

}  // namespace
}  // namespace engine::test
