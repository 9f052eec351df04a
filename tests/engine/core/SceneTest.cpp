/*
 * Checks how scenes start, replace one another and keep persistent objects, and how templates are
 * loaded and instantiated. Scenes are registered as builder functions that run when the scene is
 * loaded, and a load asked for during play lands in a later call of Frames. The Recorder journal
 * gives the order of callbacks at startup, and searches by name show which objects survived a
 * change.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine::test {
namespace {

class SceneTest : public CoreTest {};

// Only registers the builders; no object exists until a scene is loaded. "First" holds one object
// that outlives the scene and one that does not, so a change to "Second" can show both outcomes.
void RegisterScenes() {
  SceneManager::RegisterScene("First", [](Scene&) {
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Recorder>("keeper");
    struct Persist : Behaviour {
      // Marks the object as soon as it wakes, while its scene is still being built.
      void Awake() override { SceneManager::DontDestroyOnLoad(gameObject()); }
    };
    keeper->AddComponent<Persist>();
    GameObject::Create("Local")->AddComponent<Recorder>("local");
  });
  SceneManager::RegisterScene("Second", [](Scene&) { GameObject::Create("Other")->AddComponent<Recorder>("other"); });
}

TEST_F(SceneTest, StartupHooksRunAfterEveryAwakeOfTheFirstSceneAndBeforeAnyStart) {
  RegisterScenes();
  // Must be added before Start, which runs the hooks once the first scene is built.
  Runtime::AddStartupHook([] { Recorder::Journal().push_back("hook"); });
  ASSERT_TRUE(Runtime::Start("First"));
  Frames(1);
  const auto& j = Recorder::Journal();
  // Takes five entries: Awake and OnEnable for each of the two recorders, then the hook. The
  // sixth, read below, is the first Start.
  std::vector<std::string> firstFour(j.begin(), j.begin() + 5);
  EXPECT_EQ(firstFour, (std::vector<std::string>{"keeper.Awake", "keeper.OnEnable", "local.Awake", "local.OnEnable", "hook"}));
  EXPECT_EQ(j[5], "keeper.Start");
}

TEST_F(SceneTest, LoadSceneTakesEffectAtTheEndOfTheFrameAndKeepsPersistentObjects) {
  RegisterScenes();
  Runtime::Start("First");
  Frames(1);
  SceneManager::LoadScene("Second");
  // The call only queues the load, so the old scene's objects can still be found until the frame
  // runs.
  EXPECT_NE(GameObject::Find("Local"), nullptr);
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
  EXPECT_EQ(GameObject::Find("Local"), nullptr);
  EXPECT_NE(GameObject::Find("Keeper"), nullptr);
  EXPECT_NE(GameObject::Find("Other"), nullptr);
}

TEST_F(SceneTest, AsyncLoadCompletesOnALaterFrame) {
  RegisterScenes();
  Runtime::Start("First");
  auto op = SceneManager::LoadSceneAsync("Second");
  ASSERT_TRUE(op);
  bool completed = false;
  op->completed += [&](AsyncOperation&) { completed = true; };
  // A background load needs two frames here, where LoadScene lands within one.
  Frames(1);
  EXPECT_FALSE(op->isDone());
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
}

TEST_F(SceneTest, ANewerLoadSupersedesAPendingOneWhoseOperationNeverCompletes) {
  RegisterScenes();
  Runtime::Start("First");
  Frames(1);
  auto op = SceneManager::LoadSceneAsync("Second");
  SceneManager::LoadScene("First");
  // One frame more than a background load needs, so an operation that is still not done has been
  // dropped and is not just late.
  Frames(3);
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(GameObject::Find("Local"), nullptr);
  EXPECT_EQ(GameObject::Find("Other"), nullptr);
  // And the other way round: the background load asked last is the one that lands.
  SceneManager::LoadScene("First");
  auto second = SceneManager::LoadSceneAsync("Second");
  Frames(2);
  EXPECT_TRUE(second->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndChangesNothing) {
  RegisterScenes();
  Runtime::Start("First");
  LogCapture capture;
  // Returns nothing, so the log is the only sign of the failure. The async form also returns null.
  SceneManager::LoadScene("Nowhere");
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
  EXPECT_FALSE(capture.Texts(LogType::Error).empty());
}

TEST_F(SceneTest, TemplatesLoadByPathAndMissingOnesReadNone) {
  Resources::Register("Things/Box", "Box", [](GameObject& root) { root.SetTag("Boxy"); });
  EXPECT_EQ(Resources::Load("Things/Missing"), nullptr);
  // The given pose applies to the copy's root, and the tag set by the builder is found on that
  // same object.
  GameObject* box = Instantiate(Resources::Load("Things/Box"), Vector3(1, 2, 3), Quaternion::identity());
  EXPECT_EQ(box->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(GameObject::FindWithTag("Boxy"), box);
}

// The builder throws after adding a component. Instantiate turns this into a log entry and null,
// the half-built root is not left in the scene, and the empty journal shows that the Recorder was
// never woken.
TEST_F(SceneTest, ATemplateThatFailsToBuildLeavesNothing) {
  auto prefab = MakePrefab("Broken", [](GameObject& root) {
    root.AddComponent<Recorder>("broken");
    throw std::runtime_error("template failed");
  });
  LogCapture capture;
  EXPECT_EQ(Instantiate(prefab), nullptr);
  EXPECT_TRUE(capture.Contains("template failed"));
  EXPECT_TRUE(Recorder::Journal().empty());
  EXPECT_TRUE(SceneManager::GetActiveScene()->GetRootGameObjects().empty());
}

}  // namespace
}  // namespace engine::test
