/*
 * Starts the runtime with the registered scenes and checks what happens around the first frames:
 * the version line, the ready notification, the objects that outlive a scene change, and the
 * cameras. Other tests build a small scene of their own or call the version reader directly with
 * different packaged files. Developer messages go through the host message queue and take effect
 * when a frame runs, so those tests enqueue first and then advance a frame.
 */
#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/scenes/Scenes.h"
#include "src/shared/host/Cameras.h"
#include "src/shared/host/DevNativeInterface.h"
#include "src/shared/host/PersistentObjects.h"
#include "src/shared/host/VersionLogging.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::LogCapture;

class StartupTest : public ComponentTest {
 protected:
  // A failed ASSERT returns from this helper alone, so the calling test would carry on with its
  // next line.
  void StartComponent() {
    Scenes::RegisterAll();
    ASSERT_TRUE(engine::Runtime::Start(Scenes::FirstSceneName));
  }
};

TEST_F(StartupTest, ReadyIsPostedOnceOnTheFirstFrameAfterTheStartupHooks) {
  // The version is logged during startup, so the file has to exist before StartComponent.
  WritePackaged("OstrelVersion.json", R"({"Version":{"Major":1},"VersionString":"1.2.3"})");
  LogCapture capture;
  StartComponent();
  EXPECT_TRUE(host.Notifications().empty());
  // The first frame posts the notification, and the two further frames show that it is not posted
  // again.
  Frames(3);
  EXPECT_EQ(host.Notifications(), (std::vector<std::string>{"UnityInterfaceReady"}));
  auto lines = capture.Texts();
  auto version = std::find(lines.begin(), lines.end(), "Component version: 1.2.3");
  auto ready = std::find(lines.begin(), lines.end(), "Unity interface is Ready. Waiting...");
  auto post = std::find(lines.begin(), lines.end(), "postNotificationNoValue. name: UnityInterfaceReady");
  // The iterators must be known to point at lines before their order means anything, since a
  // missing line would yield end().
  ASSERT_NE(version, lines.end());
  ASSERT_NE(ready, lines.end());
  ASSERT_NE(post, lines.end());
  EXPECT_LT(version, ready);
  EXPECT_LT(ready, post);
  // The plug-in object was fetched once, through getInstance, before its first post.
  auto isNotificationCall = [](const engine::HostCall& c) {
    return c.className == "com.talvik.unity.apps.golf.NotificationUnityPlugin";
  };
  auto first = std::find_if(host.calls.begin(), host.calls.end(), isNotificationCall);
  ASSERT_NE(first, host.calls.end());
  EXPECT_EQ(first->method, "getInstance");
  EXPECT_EQ(std::count_if(host.calls.begin(), host.calls.end(),
                          [&](const engine::HostCall& c) { return isNotificationCall(c) && c.method == "getInstance"; }),
            1);
}

TEST_F(StartupTest, MessageObjectsSurviveSceneChangesAndThePlatformManagerIsGone) {
  StartComponent();
  // The second scene holds one plain object, so whatever else is found after the load must have
  // survived from the first scene.
  engine::SceneManager::RegisterScene("Other", [](engine::Scene&) { GameObject::Create("OtherObject"); });
  Frames(1);
  engine::SceneManager::LoadScene("Other");
  Frames(2);
  for (const char* name : {"TrainingMode", "ClubTrack", "Dev", "SessionManagers"})
    EXPECT_NE(GameObject::Find(name), nullptr) << name;
  EXPECT_EQ(GameObject::Find("NativeInterface/Dev")->GetComponent<Shared::DevNativeInterface>() != nullptr, true);
  EXPECT_EQ(GameObject::Find("PlatformComponentManager"), nullptr);
  EXPECT_NE(GameObject::Find("OtherObject"), nullptr);
}

TEST_F(StartupTest, PlatformComponentsLandInArrayOrderWhereTheManagerStood) {
  engine::SceneManager::RegisterScene("Platform", [](engine::Scene&) {
    GameObject::Create("before");
    // The manager is created between two other roots, so the expected list shows the exact place
    // where the new objects go.
    auto* manager = GameObject::Create("manager")->AddComponent<Shared::PlatformComponentManager>();
    GameObject::Create("after");
    // The prefabs are added after AddComponent has returned, so the manager cannot create them at
    // the moment it is added.
    for (const char* name : {"cameras", "display", "other"})
      manager->componentPrefabs.push_back(engine::MakePrefab(name, [](GameObject&) {}));
  });
  engine::Runtime::Start("Platform");
  std::vector<std::string> names;
  for (GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) names.push_back(root->name());
  // The copies stand directly before the manager in array order. The manager itself is still
  // listed here and is gone after the next frame.
  EXPECT_EQ(names, (std::vector<std::string>{"before", "cameras(Clone)", "display(Clone)", "other(Clone)", "manager",
                                             "after"}));
  Frames(1);
  EXPECT_EQ(GameObject::Find("manager"), nullptr);
}

TEST_F(StartupTest, CamerasProviderPublishesTheCameras) {
  StartComponent();
  ASSERT_TRUE(Shared::CamerasProvider::InstanceExists());
  EXPECT_NE(Shared::CamerasProvider::Instance()->MainCamera(), nullptr);
  // The secondary camera is published too, but it starts out disabled.
  EXPECT_FALSE(Shared::CamerasProvider::Instance()->SecondaryCamera()->enabled());
}

struct VersionCase {
  const char* name;
  const char* text;  // nullptr: no file
  // Error lines that GetVersion must log for this case, in order.
  std::vector<std::string> errors;
  std::optional<std::string> version;
};

TEST_F(StartupTest, VersionFileCases) {
  // Keys match whatever their case, as the first entry shows. JSON null and a missing version
  // string yield no version without an error, while a missing file is reported.
  const std::vector<VersionCase> cases = {
      {"good", R"({"version":{"major":2},"versionstring":"2.0"})", {}, "2.0"},
      {"json null", "null", {}, std::nullopt},
      {"no version string", R"({"Version":{"Major":1}})", {}, std::nullopt},
      {"missing", nullptr, {"Version file 'OstrelVersion.json' not found."}, std::nullopt},
  };
  for (const auto& c : cases) {
    // Without this the "missing" case would read the file written by the case before it.
    std::filesystem::remove(packaged / "OstrelVersion.json");
    if (c.text) WritePackaged("OstrelVersion.json", c.text);
    LogCapture capture;
    EXPECT_EQ(Shared::VersionLogging::GetVersion(), c.version) << c.name;
    EXPECT_EQ(capture.Texts(engine::LogType::Error), c.errors) << c.name;
    // LogVersion reads the file again and logs its own errors, so the lines from the call above
    // must not be counted with them.
    capture.Clear();
    Shared::VersionLogging::LogVersion();
    // A found version gives one line. Otherwise just the read errors appear: none for JSON null,
    // one for the missing file.
    EXPECT_EQ(capture.Lines().size(), c.version ? 1u : c.errors.size()) << c.name;
  }
  WritePackaged("OstrelVersion.json", "{ not json");
  LogCapture capture;
  EXPECT_EQ(Shared::VersionLogging::GetVersion(), std::nullopt);
  auto errors = capture.Texts(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  // The size check after it requires some detail from the parser to follow.
  EXPECT_EQ(errors[0].rfind("Version file could not be deserialized. ", 0), 0u);
  EXPECT_GT(errors[0].size(), std::string("Version file could not be deserialized. ").size());
}

TEST_F(StartupTest, DevModeMessages) {
  StartComponent();
  std::vector<bool> raised;
  auto token = Shared::DevNativeInterface::DevModeChanged().Add([&](bool on) { raised.push_back(on); });
  // Any positive integer switches the mode on, while zero and negative ones switch it off.
  // Surrounding spaces are accepted, but fractions, empty text and numbers beyond 32 bits are
  // refused without raising the event.
  const struct {
    const char* text;
    std::optional<bool> expected;
  } cases[] = {{"1", true}, {"7", true}, {"0", false}, {"-3", false}, {" 2 ", true}, {"yes", std::nullopt},
               {"1.5", std::nullopt}, {"", std::nullopt}, {"99999999999", std::nullopt}};
  for (const auto& c : cases) {
    raised.clear();
    LogCapture capture;
    engine::HostMessages::Enqueue("Dev", "SetGolfSimDevUIEnabled", c.text);
    Frames(1);
    // The receipt is logged before the value is judged, so it appears for invalid text as well.
    EXPECT_TRUE(capture.Contains(std::string("Received SetGolfSimDevUIEnabled message. value = ") + c.text)) << c.text;
    if (c.expected) {
      EXPECT_EQ(raised, std::vector<bool>{*c.expected}) << c.text;
    } else {
      EXPECT_TRUE(raised.empty()) << c.text;
      EXPECT_TRUE(capture.Contains("Cannot set dev mode : Invalid integer value.")) << c.text;
    }
  }
  // The handler refers to a local vector and the event is static, so it must be removed before the
  // test returns.
  Shared::DevNativeInterface::DevModeChanged().Remove(token);
  // The other developer messages are accepted silently.
  LogCapture capture;
  for (const char* m : {"SetShowDebugLogStackTraceEnabled", "SetTimeScale", "SetGolfSimAutoPlayEnabled",
                        "SetTrainingModeDevUIEnabled", "SetGolfSimDevModeEnabled"})
    engine::HostMessages::Enqueue("Dev", m, "anything");
  Frames(1);
  EXPECT_TRUE(capture.Lines().empty());
}

}  // namespace
}  // namespace Talvik::Test
