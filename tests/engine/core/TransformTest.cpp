/*
 * Checks poses, reparenting and change tracking of transforms against values worked out by hand or
 * recomputed without a cache. TopDown is the reference: it multiplies the local matrices from the
 * root down, so a cached world matrix that missed an edit differs from it. Versions and changed
 * marks are tested for reaching the whole subtree, since readers use them to decide whether to
 * read a pose again. The last test replaces an object's transform with one of a derived type while
 * children and references exist.
 */
#include <gtest/gtest.h>

#include <random>

#include "../math/MathTestUtil.h"
#include "CoreFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine::test {
namespace {

using engine::testing::ExpectNear;
using engine::testing::ExpectSameRotation;

class TransformTest : public CoreTest {
 protected:
  // Without a parent the transform becomes a root of the active scene.
  static Transform* Make(const char* name, Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->transform();
  }
};

// The world matrix recomputed from the local values, root first, with no cache involved.
Matrix4x4 TopDown(const Transform* t) {
  Matrix4x4 local = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
  // The parent's matrix stands on the left, so a point is first taken through the local values and
  // then through each ancestor.
  return t->parent() ? TopDown(t->parent()) * local : local;
}

// Compares with an absolute tolerance and names the element, 0 to 15, that differs.
void ExpectMatrixNear(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-4f) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a[i], b[i], tolerance) << "element " << i;
}

TEST_F(TransformTest, WorldAndLocalRoundTripThroughScaledRotatedParents) {
  Transform* root = Make("root");
  root->SetLocalPosition(Vector3(1, 2, 3));
  root->SetLocalRotation(Quaternion::Euler(10, 30, 0));
  root->SetLocalScale(Vector3(2, 2, 2));
  Transform* mid = Make("mid", root);
  mid->SetLocalPosition(Vector3(0, 1, 0));
  mid->SetLocalRotation(Quaternion::Euler(0, 0, 45));
  mid->SetLocalScale(Vector3(1, 3, 1));
  Transform* leaf = Make("leaf", mid);
  leaf->SetLocalPosition(Vector3(0.5f, 0, -1));

  ExpectMatrixNear(leaf->localToWorldMatrix(), TopDown(leaf));
  ExpectNear(leaf->position(), TopDown(leaf).MultiplyPoint3x4(Vector3::zero()), 1e-4f);
  // The leaf has no rotation of its own, so its world rotation is the product of the two above it.
  // Scale has no part in it.
  ExpectSameRotation(leaf->rotation(), root->localRotation() * mid->localRotation());
  // Per axis 2 * 1, 2 * 3 and 2 * 1. The root's scale is uniform, so the turned child is not
  // skewed and the result is exact.
  ExpectNear(mid->lossyScale(), Vector3(2, 6, 2));

  // A world position set on the leaf reads back, and its local value is what the parents undo.
  leaf->SetPosition(Vector3(-4, 7, 2));
  ExpectNear(leaf->position(), Vector3(-4, 7, 2), 1e-4f);
  ExpectNear(mid->TransformPoint(leaf->localPosition()), Vector3(-4, 7, 2), 1e-4f);
  ExpectNear(leaf->InverseTransformPoint(leaf->TransformPoint(Vector3(1, -2, 3))), Vector3(1, -2, 3), 1e-4f);
  // A vector takes rotation and scale but no position, so mid's uneven scale of 3 must be undone
  // on the right axis.
  ExpectNear(mid->InverseTransformVector(mid->TransformVector(Vector3(0, 1, 2))), Vector3(0, 1, 2), 1e-4f);

  // The rotation is given in world space, so the turns of both parents have to be taken out of the
  // stored local value.
  leaf->SetRotation(Quaternion::Euler(0, 90, 0));
  ExpectSameRotation(leaf->rotation(), Quaternion::Euler(0, 90, 0));
}

TEST_F(TransformTest, InverseTransformPointThroughAZeroScaleGivesZeroNotNaN) {
  Transform* root = Make("root");
  // Undoing this scale would divide 5 by 0 on x. That axis has to give 0, while y still gives 2 /
  // 1.
  root->SetLocalScale(Vector3(0, 1, 1));
  Vector3 local = root->InverseTransformPoint(Vector3(5, 2, 1));
  EXPECT_EQ(local.x, 0);
  EXPECT_EQ(local.y, 2);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetWithUpKeptUp) {
  Transform* t = Make("eye");
  t->SetPosition(Vector3(1, 1, 1));
  t->LookAt(Vector3(4, 1, 5));
  // The target minus the position is (3, 0, 4). Both are at the same height, so up stays exactly
  // vertical.
  ExpectNear(t->forward(), Vector3(3, 0, 4).normalized());
  ExpectNear(t->up(), Vector3::up());
  // Looking at its own position leaves the rotation alone.
  Quaternion before = t->rotation();
  // The direction has zero length here and cannot be normalized.
  t->LookAt(t->position());
  ExpectSameRotation(t->rotation(), before);
}

TEST_F(TransformTest, RotateAndTranslateInWorldAndSelfSpace) {
  struct Case {
    const char* name;
    Transform::Space space;
    Vector3 forwardAfterTurn;  // Rotate(0, 90, 0) under a parent rolled 90 about z
    Vector3 positionAfterMove;  // Translate(0, 0, 1) from the origin, facing +x
  };
  const Case cases[] = {
      // Self: the turn is about the object's own up, and the parent's roll then tips it to +y.
      {"self", Transform::Space::Self, Vector3(0, 1, 0), Vector3(1, 0, 0)},
      {"world", Transform::Space::World, Vector3(1, 0, 0), Vector3(0, 0, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* parent = Make("parent");
    parent->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    Transform* t = Make("t", parent);
    t->Rotate(Vector3(0, 90, 0), c.space);
    ExpectNear(t->forward(), c.forwardAfterTurn);
    // The overload with an axis and an angle must agree with the one taking Euler angles.
    Transform* axis = Make("axis", parent);
    axis->Rotate(Vector3::up(), 90, c.space);
    ExpectNear(axis->forward(), c.forwardAfterTurn);

    Transform* mover = Make("mover");
    mover->SetRotation(Quaternion::Euler(0, 90, 0));
    // Facing +x, one unit forward in its own space is (1, 0, 0), while in world space it is (0, 0,
    // 1) whatever the facing.
    mover->Translate(Vector3(0, 0, 1), c.space);
    ExpectNear(mover->position(), c.positionAfterMove);
  }
}

TEST_F(TransformTest, ReparentKeepsTheWorldPoseOrTheLocalValuesAsAsked) {
  Transform* a = Make("a");
  a->SetPosition(Vector3(10, 0, 0));
  a->SetRotation(Quaternion::Euler(0, 90, 0));
  a->SetLocalScale(Vector3(2, 2, 2));
  Transform* kept = Make("kept");
  kept->SetPosition(Vector3(1, 2, 3));
  kept->SetRotation(Quaternion::Euler(0, 45, 0));
  // To keep its pose under a parent scaled by 2, the local scale has to become 0.5, which brings
  // lossyScale back to 1.
  kept->SetParent(a, true);
  ExpectNear(kept->position(), Vector3(1, 2, 3), 1e-4f);
  ExpectSameRotation(kept->rotation(), Quaternion::Euler(0, 45, 0));
  ExpectNear(kept->lossyScale(), Vector3(1, 1, 1));

  Transform* moved = Make("moved");
  moved->SetLocalPosition(Vector3(1, 0, 0));
  moved->SetParent(a, false);
  ExpectNear(moved->localPosition(), Vector3(1, 0, 0));
  // The local (1, 0, 0) is scaled to (2, 0, 0), turned by 90 about y to (0, 0, -2) and then moved
  // by 10 along x.
  ExpectNear(moved->position(), Vector3(10, 0, -2), 1e-4f);

  // Back to the root keeping the pose.
  moved->SetParent(nullptr);
  ExpectNear(moved->position(), Vector3(10, 0, -2), 1e-4f);
  ExpectNear(moved->localPosition(), Vector3(10, 0, -2), 1e-4f);
}

TEST_F(TransformTest, ChangeMarksReachTheSubtreeAndClearAfterARead) {
  Transform* root = Make("root");
  Transform* child = Make("child", root);
  Transform* grandchild = Make("grandchild", child);
  Transform* other = Make("other");
  // New transforms may already be marked as changed, so the marks are cleared before the edit
  // under test.
  for (Transform* t : {root, child, grandchild, other}) t->SetHasChanged(false);
  std::uint64_t childVersion = child->WorldVersion();
  std::uint64_t grandVersion = grandchild->WorldVersion();
  std::uint64_t otherVersion = other->WorldVersion();

  root->SetLocalPosition(Vector3(0, 5, 0));
  EXPECT_TRUE(child->hasChanged());
  EXPECT_TRUE(grandchild->hasChanged());
  EXPECT_FALSE(other->hasChanged());
  EXPECT_GT(child->WorldVersion(), childVersion);
  EXPECT_GT(grandchild->WorldVersion(), grandVersion);
  // An edit must stay within its own tree, or every reader would refresh on every move.
  EXPECT_EQ(other->WorldVersion(), otherVersion);
  ExpectNear(grandchild->position(), Vector3(0, 5, 0));

  // A device that pushed reads the same version until something moves again.
  grandchild->SetHasChanged(false);
  // Reading the version does not move it, and neither does clearing the mark.
  grandVersion = grandchild->WorldVersion();
  EXPECT_FALSE(grandchild->hasChanged());
  EXPECT_EQ(grandchild->WorldVersion(), grandVersion);

  // Two changes before any read still give a version the device has not seen.
  root->SetLocalPosition(Vector3(0, 6, 0));
  // The second edit meets a subtree already marked by the first. The root turns about its own
  // origin, where the grandchild sits, so the position stays at (0, 6, 0).
  root->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  EXPECT_GT(grandchild->WorldVersion(), grandVersion);
  ExpectNear(grandchild->position(), Vector3(0, 6, 0));

  // Reparenting and sibling order count as changes of the moved subtree.
  grandVersion = grandchild->WorldVersion();
  child->SetParent(other, false);
  EXPECT_GT(grandchild->WorldVersion(), grandVersion);
  grandVersion = grandchild->WorldVersion();
  // Gives child something to move behind. Alone under its parent it would already be last, and the
  // next call would have no order to change.
  Make("sibling", other);
  child->SetAsLastSibling();
  EXPECT_GT(grandchild->WorldVersion(), grandVersion);
}

TEST_F(TransformTest, InstantiateUnderAParentMarksTheCopyMoved) {
  auto prefab = MakePrefab("P", [](GameObject& root) {
    EXPECT_EQ(root.transform()->GetSiblingIndex(), 0);  // a root being built has no list yet
    // Must also work on a root that is not in any sibling list.
    root.transform()->SetAsLastSibling();
    root.transform()->SetLocalPosition(Vector3(1, 0, 0));
    (void)root.transform()->position();  // the builder read the pose before the copy had a parent
  });
  Transform* parent = Make("parent");
  parent->SetPosition(Vector3(0, 0, 10));
  GameObject* copy = Instantiate(prefab, parent);
  // The local (1, 0, 0) plus the parent's (0, 0, 10). A world pose remembered from the builder's
  // read would still give (1, 0, 0).
  ExpectNear(copy->transform()->position(), Vector3(1, 0, 10));
}

// Random edits of a small forest, each followed by reads of some transforms: every cached
// read must equal the top-down recomputation.
TEST_F(TransformTest, CachedReadsMatchTopDownAfterRandomEdits) {
  // The fixed seed makes a failing run repeat on the same build.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> value(-3, 3);
  std::vector<Transform*> all;
  for (int i = 0; i < 24; ++i) {
    // Indices 0, 5, 10, 15 and 20 become roots, and the rest hang under a transform made earlier,
    // so no loop can form.
    Transform* parent = all.empty() || i % 5 == 0 ? nullptr : all[rng() % all.size()];
    all.push_back(Make("t", parent));
  }
  for (int step = 0; step < 400; ++step) {
    Transform* t = all[rng() % all.size()];
    switch (rng() % 6) {
      case 0: t->SetLocalPosition(Vector3(value(rng), value(rng), value(rng))); break;
      case 1: t->SetLocalRotation(Quaternion::Euler(value(rng) * 60, value(rng) * 60, value(rng) * 60)); break;
      // Keeps each factor between 0.25 and 1.75. A zero would leave a parent that cannot be undone
      // when a world pose is set or kept.
      case 2: t->SetLocalScale(Vector3(1 + value(rng) / 4, 1 + value(rng) / 4, 1 + value(rng) / 4)); break;
      case 3: {
        Transform* p = all[rng() % all.size()];
        // A parent taken from t's own subtree would close a loop that TopDown would follow without
        // end. One move in four goes to the root, and half of them keep the world pose.
        if (!p->IsChildOf(t)) t->SetParent(rng() % 4 == 0 ? nullptr : p, rng() % 2 == 0);
        break;
      }
      case 4: t->SetPosition(Vector3(value(rng), value(rng), value(rng))); break;
      // Changes order and no pose, so the matrices must come out the same.
      case 5: t->SetSiblingIndex(0); break;
    }
    // Reading only a few leaves other caches out of date across several edits, so marks set on top
    // of older marks are tested too.
    for (int r = 0; r < 3; ++r) {
      Transform* read = all[rng() % all.size()];
      ExpectMatrixNear(read->localToWorldMatrix(), TopDown(read), 2e-3f);
    }
  }
  // A last pass over every transform catches stale ones that the random reads missed.
  for (Transform* t : all) ExpectMatrixNear(t->localToWorldMatrix(), TopDown(t), 2e-3f);
}

class Derived : public Transform {
 public:
  int extra = 3;
};

// An object has exactly one transform, so adding a derived one replaces the old. The new one takes
// over the local values, the children and the first place in the component list.
TEST_F(TransformTest, ADerivedTransformTakesTheTransformsPlace) {
  GameObject* go = GameObject::Create("ui");
  Transform* child = Make("child", go->transform());
  go->transform()->SetLocalPosition(Vector3(1, 2, 3));
  // Follows the old transform, and has to read as empty after the swap instead of pointing at a
  // removed object.
  Ref<Transform> old(go->transform());
  Derived* rect = go->AddComponent<Derived>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(go->transform(), rect);
  EXPECT_EQ(go->Components().front().get(), rect);
  EXPECT_EQ(go->GetComponent<Transform>(), rect);
  EXPECT_EQ(go->GetComponent<Derived>(), rect);
  EXPECT_FALSE(old);
  ExpectNear(rect->localPosition(), Vector3(1, 2, 3));
  // The child's link must lead to the new transform, or its world position would be computed from
  // one that is gone.
  EXPECT_EQ(child->parent(), rect);
  ExpectNear(child->position(), Vector3(1, 2, 3));

  LogCapture capture;
  // Neither a second Derived nor a plain Transform can replace what is there. Both calls return
  // null and log one error each, and the current transform stays in place.
  EXPECT_EQ(go->AddComponent<Derived>(), nullptr);
  EXPECT_EQ(GameObject::Create("plain")->AddComponent<Transform>(), nullptr);
  EXPECT_EQ(capture.Texts(LogType::Error).size(), 2u);
  EXPECT_EQ(go->transform(), rect);
}

}  // namespace
}  // namespace engine::test
