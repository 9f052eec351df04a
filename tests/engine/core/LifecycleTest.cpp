/*
 * Pins down when component hooks run and when objects disappear. Most tests attach Recorder
 * components, change the hierarchy, step frames and compare the journal, so both the order and the
 * absence of calls are checked. Awake and OnEnable run at once on an active object, Start, Update
 * and LateUpdate belong to frames, and Destroy waits for the end of the frame while
 * DestroyImmediate does not. Further tests cover errors thrown by hooks, component lookups and
 * transform parenting.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine::test {
namespace {

using Journal = std::vector<std::string>;

class LifecycleTest : public CoreTest {};

TEST_F(LifecycleTest, AddComponentOnLiveObjectRunsAwakeAndOnEnableAtOnce) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>("a");
  EXPECT_EQ(Recorder::Journal(), (Journal{"a.Awake", "a.OnEnable"}));
  Frames(1);
  EXPECT_EQ(Recorder::Journal(), (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, AwakeRunsInsideInstantiateAfterTheBuilderSetFields) {
  std::string seenInAwake;
  struct Configured : Behaviour {
    std::string value = "default";
    // A local class cannot use the local variables of its enclosing function, so the result leaves
    // through a pointer.
    std::string* seen = nullptr;
    void Awake() override { *seen = value; }
  };
  // The builder adds the component first and sets its fields afterwards. Awake must wait until the
  // builder is done; if it ran inside AddComponent, as on a live object, it would read "default"
  // through a null pointer for seen.
  auto prefab = MakePrefab("Thing", [&](GameObject& root) {
    auto* c = root.AddComponent<Configured>();
    c->value = "from builder";
    c->seen = &seenInAwake;
  });
  GameObject* clone = Instantiate(prefab);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->name(), "Thing(Clone)");
  EXPECT_EQ(seenInAwake, "from builder");
}

TEST_F(LifecycleTest, StartRunsBeforeTheFirstUpdateOnlyOnce) {
  GameObject::Create("a")->AddComponent<Recorder>("a");
  Frames(2);
  EXPECT_EQ(Recorder::Journal(), (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                                          "a.LateUpdate"}));
}

// The child is switched off while the prefab is still being built, so it gets no hooks during
// Instantiate. Its Awake is postponed, not lost: the first activation runs Awake and then
// OnEnable.
TEST_F(LifecycleTest, InactiveChildAwakesWhenItFirstBecomesActive) {
  auto prefab = MakePrefab("P", [](GameObject& root) {
    root.AddComponent<Recorder>("parent");
    GameObject* child = GameObject::Create("child", root.transform());
    child->AddComponent<Recorder>("child");
    child->SetActive(false);
  });
  GameObject* clone = Instantiate(prefab);
  EXPECT_EQ(Recorder::Journal(), (Journal{"parent.Awake", "parent.OnEnable"}));
  Recorder::Journal().clear();
  clone->transform()->GetChild(0)->gameObject()->SetActive(true);
  EXPECT_EQ(Recorder::Journal(), (Journal{"child.Awake", "child.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadNone) {
  GameObject* go = GameObject::Create("a");
  auto* recorder = go->AddComponent<Recorder>("a");
  Ref<GameObject> handle(go);
  Ref<Recorder> componentHandle(recorder);
  Frames(1);
  Recorder::Journal().clear();

  Object::Destroy(go);
  EXPECT_TRUE(handle);  // still there until the frame ends
  EXPECT_EQ(GameObject::Find("a"), go);
  // This frame still updates the object and then carries out the pending destroy, after
  // LateUpdate.
  Frames(1);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(componentHandle);
  EXPECT_EQ(GameObject::Find("a"), nullptr);
  // The destroyed object was still updated in the frame of its destruction.
  EXPECT_EQ(Recorder::Journal(), (Journal{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenAndDoubleDestroyIsHarmless) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent->transform());
  child->AddComponent<Recorder>("c");
  Ref<GameObject> childHandle(child);
  Object::Destroy(parent);
  Object::Destroy(parent);
  // The child is now queued in its own right and is also covered by its parent, which is queued
  // twice; its OnDestroy must still run once.
  Object::Destroy(child);
  Frames(1);
  EXPECT_FALSE(childHandle);
  EXPECT_EQ(std::count(Recorder::Journal().begin(), Recorder::Journal().end(), "c.OnDestroy"), 1);
}

// The request is made while AddComponent is still running Awake. Because Destroy is deferred, the
// object outlives that call and goes at the end of the next frame.
TEST_F(LifecycleTest, ObjectMayDestroyItselfInAwake) {
  struct SelfDestruct : Behaviour {
    void Awake() override { Object::Destroy(gameObject()); }
  };
  GameObject* go = GameObject::Create("x");
  Ref<GameObject> handle(go);
  go->AddComponent<SelfDestruct>();
  Frames(1);
  EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DisablingABehaviourCallsOnDisableAndStopsItsUpdates) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>("a");
  Frames(1);
  Recorder::Journal().clear();
  r->SetEnabled(false);
  Frames(1);
  r->SetEnabled(true);
  // The frame spent disabled left no Update or LateUpdate, and enabling again does not repeat
  // Awake.
  EXPECT_EQ(Recorder::Journal(), (Journal{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingAnObjectDisablesTheWholeHierarchy) {
  GameObject* parent = GameObject::Create("p");
  parent->AddComponent<Recorder>("p");
  GameObject::Create("c", parent->transform())->AddComponent<Recorder>("c");
  Recorder::Journal().clear();
  parent->SetActive(false);
  // The child's own active flag was not touched; it is disabled through its parent, and the
  // parent's hook comes first.
  EXPECT_EQ(Recorder::Journal(), (Journal{"p.OnDisable", "c.OnDisable"}));
  EXPECT_EQ(GameObject::Find("c"), nullptr);  // Find sees active objects only
}

// Throws from two hooks. With destroySelf set, Update first destroys its own object, so OnDisable
// throws inside DestroyImmediate; that error is caught and logged there, and Update goes on to its
// own throw. Nothing after DestroyImmediate may use a member, since the component no longer
// exists.
struct Thrower : Behaviour {
  TALVIK_TYPE("Test.Thrower")
 public:
  bool destroySelf = false;
  void Update() override {
    if (destroySelf) DestroyImmediate(gameObject());
    throw std::runtime_error("boom");
  }
  void OnDisable() override { throw std::logic_error("late"); }
};

TEST_F(LifecycleTest, ErrorsEscapingHooksAreLoggedAndTheFrameGoesOn) {
  GameObject::Create("t")->AddComponent<Thrower>();
  GameObject::Create("a")->AddComponent<Recorder>("a");
  LogCapture capture;
  Frames(1);
  EXPECT_TRUE(capture.Contains("boom (in Update of Test.Thrower on 't')"));
  // The error of the first frame did not remove or disable the component, so it is still found and
  // updated again.
  GameObject::Find("t")->GetComponent<Thrower>()->destroySelf = true;
  capture.Clear();
  Frames(1);
  // The object is gone by the time the error escapes: the line names only the hook.
  EXPECT_EQ(capture.Texts(LogType::Error),
            (std::vector<std::string>{"late (in OnDisable of Test.Thrower on 't')", "boom (in Update)"}));
  // This recorder was created after the thrower, so its Update shows that the loop carried on past
  // the error.
  EXPECT_NE(std::find(Recorder::Journal().begin(), Recorder::Journal().end(), "a.Update"), Recorder::Journal().end());
}

TEST_F(LifecycleTest, ComponentsCreatedDuringUpdateStartOnTheNextFrame) {
  struct Spawner : Behaviour {
    // Without this flag a new object would be spawned in every frame.
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      GameObject::Create("spawned")->AddComponent<Recorder>("s");
    }
  };
  GameObject::Create("spawner")->AddComponent<Spawner>();
  Frames(1);
  // Awake and OnEnable ran inside AddComponent, but the newcomer gets no Start, Update or even
  // LateUpdate in the frame that created it.
  EXPECT_EQ(Recorder::Journal(), (Journal{"s.Awake", "s.OnEnable"}));
  Frames(1);
  EXPECT_EQ(Recorder::Journal(), (Journal{"s.Awake", "s.OnEnable", "s.Start", "s.Update", "s.LateUpdate"}));
}

TEST_F(LifecycleTest, LookupsByInterfaceExactTypeChildrenAndParents) {
  struct IThing {
    virtual ~IThing() = default;
  };
  struct Base : Behaviour {};
  // IThing is unrelated to the component classes, so finding it takes a check of the object's
  // runtime type, not just of its component base.
  struct Derived : Base, IThing {};
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root->transform());
  auto* derived = child->AddComponent<Derived>();
  EXPECT_EQ(child->GetComponent<IThing>(), derived);
  EXPECT_EQ(child->GetComponent<Base>(), derived);
  // The exact lookup ignores derived classes: the child holds a Derived, not a Base.
  EXPECT_EQ(child->GetComponentExact<Base>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<IThing>(), derived);
  EXPECT_EQ(child->GetComponentInParent<Derived>(), derived);
  EXPECT_EQ(GameObject::Find("root/child"), child);
  EXPECT_EQ(root->transform()->Find("child"), child->transform());
  // The handle is made from an interface pointer, yet it must still notice when the component
  // behind it is destroyed.
  Ref<IThing> ref(static_cast<IThing*>(derived));
  EXPECT_TRUE(ref);
  Object::DestroyImmediate(child);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, SiblingOrderAndReparentingKeepWorldPose) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* c = GameObject::Create("c");
  // Moving c to index 0 shifts the other roots back without changing their order: c, a, b.
  c->transform()->SetSiblingIndex(0);
  auto roots = SceneManager::GetActiveScene()->GetRootGameObjects();
  EXPECT_EQ(roots, (std::vector<GameObject*>{c, a, b}));

  a->transform()->SetPosition(Vector3(10, 0, 0));
  a->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  b->transform()->SetPosition(Vector3(10, 0, 5));
  b->transform()->SetParent(a->transform());
  EXPECT_EQ(b->transform()->position(), Vector3(10, 0, 5));
  // The world position is kept and the local one recomputed. Seen from a, b is offset by (0, 0,
  // 5); undoing a's 90 degree turn about Y makes that (-5, 0, 0).
  EXPECT_EQ(b->transform()->localPosition(), Vector3(-5, 0, 0));
  b->transform()->SetParent(a->transform(), true);
  // Setting the same parent again must not list the child twice.
  EXPECT_EQ(a->transform()->childCount(), 1);
}

}  // namespace
}  // namespace engine::test
