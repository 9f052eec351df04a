/*
 * Checks a pool that hands out copies of a prefab and takes them back, together with scene
 * switching and a small string helper. MakePool configures the component while its object is
 * inactive and then activates it, since the pool reads its settings on waking. Copies with a
 * Pooled component report each step to the shared hooks list, whose order is then compared.
 */
#include "src/shared/util/PrefabPool.h"

#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "src/shared/util/IPooledObject.h"
#include "src/shared/util/ObjectExtensions.h"
#include "src/shared/util/SceneUtil.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using Shared::PrefabPool;

// Shared by the tests in this file, so MakePool empties it before a pool is built.
std::vector<std::string> hooks;

class Pooled : public engine::Behaviour, public Shared::IPooledObject {
 public:
  void OnPooledObjectCreated(PrefabPool*) override { hooks.push_back("created"); }
  void OnTakeFromPool(PrefabPool*) override { hooks.push_back("take"); }
  void OnReturnToPool(PrefabPool*) override { hooks.push_back("return"); }
};

class PrefabPoolTest : public ComponentTest {
 protected:
  PrefabPool* MakePool(bool pooledHooks, int maxSize) {
    hooks.clear();
    GameObject* go = GameObject::Create("Pool");
    go->SetActive(false);  // fields first, as scene data, then Awake
    auto* pool = go->AddComponent<PrefabPool>();
    pool->_maxSize = maxSize;
    // The flag is captured by value because the builder function may run after MakePool has
    // returned.
    pool->_prefab = engine::MakePrefab("Marker", [pooledHooks](GameObject& root) {
      if (pooledHooks) root.AddComponent<Pooled>();
    });
    go->SetActive(true);
    return pool;
  }
};

TEST_F(PrefabPoolTest, HooksRunInOrderAndTheStoreKeepsAtMostMaxSize) {
  PrefabPool* pool = MakePool(true, 2);
  GameObject* a = pool->Get();
  EXPECT_EQ(hooks, (std::vector<std::string>{"created", "take"}));
  EXPECT_TRUE(a->transform()->IsChildOf(pool->transform()));
  GameObject* b = pool->Get();
  GameObject* c = pool->Get();
  // A plain pointer cannot tell that its object was destroyed; this reference can be tested for
  // it.
  engine::Ref<GameObject> third(c);
  pool->Return(a);
  pool->Return(b);
  pool->Return(c);
  EXPECT_EQ(pool->CountInactive(), 2);
  EXPECT_EQ(hooks.back(), "return");  // the third ran its hook before going
  // The surplus copy disappears only once a frame has run, so the reference is checked after it.
  Frames(1);
  EXPECT_FALSE(third);
  hooks.clear();
  GameObject* again = pool->Get();
  // Which of the two stored copies comes back first is left open. What counts is that one is
  // reused, so the created hook does not run again.
  EXPECT_TRUE(again == a || again == b);
  EXPECT_EQ(hooks, (std::vector<std::string>{"take"}));
}

TEST_F(PrefabPoolTest, PlainCopiesAreSwitchedOnAndOff) {
  PrefabPool* pool = MakePool(false, 5);
  GameObject* a = pool->Get();
  EXPECT_TRUE(a->activeSelf());
  pool->Return(a);
  // Without a pooled component the pool itself shows and hides the copy through its active state.
  EXPECT_FALSE(a->activeSelf());
  engine::LogCapture capture;
  pool->Return(a);  // already kept
  // The second return is refused with an error. Storing the copy twice would later hand the same
  // object to two users.
  EXPECT_EQ(pool->CountInactive(), 1);
  EXPECT_EQ(capture.Texts(engine::LogType::Error).size(), 1u);
}

TEST_F(PrefabPoolTest, NonPositiveMaxSizeIsRefused) {
  engine::LogCapture capture;
  // The capture has to exist before this call, because the size is checked while the pool wakes
  // inside MakePool.
  PrefabPool* pool = MakePool(false, 0);
  EXPECT_EQ(capture.Texts(engine::LogType::Error).size(), 1u);
  EXPECT_EQ(pool->Get(), nullptr);
}

TEST_F(PrefabPoolTest, SceneSwitchSkipsTheSceneAlreadyShown) {
  int built = 0;
  engine::SceneManager::RegisterScene("Range", [&](engine::Scene&) { ++built; });
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Range"));
  int called = 0;
  Shared::SceneUtil::LoadScene("Range", false, [&] { ++called; });
  // The scene is already shown, so the callback runs at once, and the frames that follow must not
  // build it again.
  EXPECT_EQ(called, 1);
  Frames(3);
  EXPECT_EQ(built, 1);

  Shared::SceneUtil::LoadScene("Range", true, [&] { ++called; });
  // With the flag set the scene is loaded again, and the callback waits for the load instead of
  // running inside the call.
  EXPECT_EQ(called, 1);
  Frames(3);
  EXPECT_EQ(built, 2);
  EXPECT_EQ(called, 2);

  engine::LogCapture quiet;
  Shared::SceneUtil::LoadScene("Nowhere", false, [&] { ++called; });
  Frames(2);
  // No scene is registered under that name, so the load fails and the callback is not run.
  EXPECT_EQ(called, 2);
}

TEST(ObjectExtensionsTest, ToSafeStringOfNoneIsEmpty) {
  EXPECT_EQ(Shared::ObjectExtensions::ToSafeString(nullptr), "");
}

}  // namespace
}  // namespace Talvik::Test
