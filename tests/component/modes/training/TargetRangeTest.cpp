/*
 * Runs the packaged sample range through host messages and checks what the scene, the aim, the
 * view bar and the host notifications show. SetUp installs a callback that answers and records
 * host calls, starts the first scene, sends StartTargetRange and steps frames until the
 * shots-processed notification arrives. Tests on the main fixture therefore begin with a loaded
 * range and a non-null ui, then send more messages or call the UI directly. The failed-load
 * fixture makes SetUp return before the range is requested, so that its test can send a bad path
 * itself.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/host/HostMessages.h"
#include "engine/io/PackagedFiles.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/layout/TeeBoxes.h"
#include "src/modes/training/ShotDataManager.h"
#include "src/modes/training/ShotTargeterExtensions.h"
#include "src/shared/util/Distance.h"
#include "src/shared/util/TerrainUtil.h"
#include "src/modes/training/TargetRangeAutoFrameRule.h"
#include "src/modes/training/TargetRangeGameManager.h"
#include "src/modes/training/TargetRangePlayer.h"
#include "src/modes/training/TargetRangeShotTargeterExtensions.h"
#include "src/modes/training/TargetRangeUIManager.h"
#include "src/modes/training/TrainingModeNativeInterface.h"
#include "src/scenes/Scenes.h"
#include "src/shared/settings/DisplayOffsetSettings.h"
#include "src/shared/ui/SplashScreen.h"
#include "src/views/targeting/ShotTargeterModel.h"
#include "tests/component/ComponentFixture.h"

namespace Talvik::Test {
namespace {

using GameModes::TargetRange::TargetRangeAutoFrameRule;
using GameModes::TargetRange::TargetRangeHoleMapExtensions;
using GameModes::TargetRange::TargetRangePlayerProvider;
using GameModes::TargetRange::TargetRangeUIManager;
using GameModes::Training::TrainingModeNativeInterface;
using engine::Vector3;

// The sample target range started as the host starts it, with the demo's keys.
class TargetRangeTest : public ComponentTest {
 protected:
  // The keys and the callback have to be in place before the first scene starts. A fatal assertion
  // in here makes gtest skip the test body, so the tests use ui without checking it again.
  void SetUp() override {
    ComponentTest::SetUp();
    engine::PackagedFiles::Shutdown();
    engine::PackagedFiles::Initialise(TALVIK_PACKAGED_DIR);
    std::ifstream keyFile(std::string(TALVIK_SOURCE_DIR) + "/data/demo/keys.json");
    keys = nlohmann::json::parse(keyFile);
    engine::HostPlugin::SetCallback([this](const engine::HostCall& call) {
      if (call.method == "getDecryptionKey") {
        // The contains check has to come first: operator[] on a mutable json object inserts a null
        // for an unknown url, and get<std::string> then throws.
        const std::string url = call.args.at(0).text;
        return keys.contains(url) ? engine::HostValue::String(keys[url].get<std::string>()) : engine::HostValue::Null();
      }
      // A prefix match: a method whose name starts with getLocalizedString gets its first argument
      // back as the text. These calls and the key requests return before Record, so they never
      // show up in host.calls.
      if (call.method.rfind("getLocalizedString", 0) == 0 && !call.args.empty())
        return engine::HostValue::String(call.args[0].text);
      return Record(call);
    });
    TrainingModeNativeInterface::ResetStatics();
    Scenes::RegisterAll();
    ASSERT_TRUE(engine::Runtime::Start(Scenes::FirstSceneName));
    Frames(1);
    // Leaves ui null, so a fixture that returns false here must not use ui or BarShown.
    if (!StartsWell()) return;
    Send("StartTargetRange", "assets://TargetRange/Sample/Hole01.zip");
    // Waits at most 600 frames and stops at the first match. The count of exactly one after the
    // loop catches both a timeout (0) and a double notification in the same frame (2).
    for (int i = 0; i < 600 && Count("TrainingModeShotProcessedEnd") == 0; ++i) Frames(1);
    ASSERT_EQ(Count("TrainingModeShotProcessedEnd"), 1);
    ui = TargetRangeUIManager::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->HoleOptionsBar.get(), nullptr);
  }
  void TearDown() override {
    TrainingModeNativeInterface::ResetStatics();
    ComponentTest::TearDown();
  }

  // Called from SetUp rather than a constructor, so an override in a derived fixture takes effect.
  virtual bool StartsWell() const { return true; }

  // Stores the call before answering it. getInstance gets an object handle, other calls that
  // expect a string get Null, and the rest get Void.
  engine::HostValue Record(const engine::HostCall& call) {
    host.calls.push_back(call);
    if (call.method == "getInstance") return engine::HostValue::Object(1);
    if (call.expected == engine::HostValue::Type::String) return engine::HostValue::Null();
    return engine::HostValue::Void();
  }
  // Matches by prefix, so a name also counts entries that carry a value, such as
  // "TrainingModeCameraStateChange=Perspective", and longer names that begin the same way.
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& entry : host.Notifications()) n += entry.rfind(name, 0) == 0 ? 1 : 0;
    return n;
  }
  // The message is only queued by Enqueue; the frame that follows delivers it, so its immediate
  // effects can be checked on return.
  void Send(const char* method, const std::string& arg) {
    engine::HostMessages::Enqueue(TrainingModeNativeInterface::ObjectName, method, arg);
    Frames(1);
  }
  // Needs a loaded range, since ui is dereferenced. A bar without an animator counts as not shown.
  bool BarShown() const {
    const Shared::AnimatedPanel* panel = ui->HoleOptionsBar->_animator.get();
    return panel && !panel->IsHidden;
  }

  nlohmann::json keys;
  TargetRangeUIManager* ui = nullptr;
};

TEST_F(TargetRangeTest, ThePlayerStandsOnTheFirstTeeAndTheAimHalfWayToTheTop) {
  auto* holeMap = Features::HoleMap::HoleMapProvider::Instance();
  ASSERT_NE(holeMap, nullptr);
  const Vector3 tee = holeMap->TeeBoxes()->Item(0)->position();
  const Vector3 player = TargetRangePlayerProvider::Instance()->transform()->position();
  EXPECT_NEAR((player - (tee + Vector3(0, 0.021336f, 0))).magnitude(), 0.0f, 1e-5f);
  auto top = TargetRangeHoleMapExtensions::GetTargetRangeTopPosition(holeMap);
  ASSERT_TRUE(top);
  auto* model = engine::FindObjectOfType<Features::Targeting::ShotTargeterModel>();
  ASSERT_NE(model, nullptr);
  EXPECT_NEAR((model->PinPosition() - *top).magnitude(), 0.0f, 1e-3f);
  const Vector3 halfWay = (model->PlayerPosition() + *top) * 0.5f;
  // Only x and z are compared, with half a unit of slack. With the player at z 0 and the top at z
  // 200, a target z from 99.5 to 100.5 passes.
  EXPECT_NEAR(model->TargetPosition().x, halfWay.x, 0.5f);
  EXPECT_NEAR(model->TargetPosition().z, halfWay.z, 0.5f);
  // Before any shot the map frames the player, the target and the pin.
  auto* rule = engine::FindObjectOfType<TargetRangeAutoFrameRule>(true);
  ASSERT_NE(rule, nullptr);
  Vector3 up;
  EXPECT_EQ(rule->GetFramingPoints(up).size(), 3u);
}

TEST_F(TargetRangeTest, TheCameraButtonTogglesTheMapAndSaysSo) {
  // Drops the notifications sent during the load, so the exact list below holds just those of the
  // two clicks, in click order.
  host.calls.clear();
  ui->HoleOptionsBar->OnCameraButtonClicked();
  EXPECT_TRUE(ui->IsMapViewShown());
  EXPECT_TRUE(ui->HoleOptionsBar->CameraButtonSelected());
  ui->HoleOptionsBar->OnCameraButtonClicked();
  EXPECT_FALSE(ui->IsMapViewShown());
  EXPECT_EQ(host.Notifications(), (std::vector<std::string>{"TrainingModeCameraStateChange=Orthographic",
                                                            "TrainingModeCameraStateChange=Perspective"}));
}

TEST_F(TargetRangeTest, TheSessionSummaryShowsTheMapWithoutTheBarAndHandednessMovesTheView) {
  Send("SetCurrentMode", "SessionSummary");
  // The bar is an animated panel, so its hidden state is read some frames after the message rather
  // than at once.
  Frames(30);
  EXPECT_TRUE(ui->IsMapViewShown());
  EXPECT_FALSE(BarShown());
  Send("SetCurrentMode", "InRound");
  Frames(30);
  EXPECT_FALSE(ui->IsMapViewShown());
  EXPECT_TRUE(BarShown());
  Send("SetActiveHandedness", "True");
  EXPECT_EQ(Shared::DisplayOffsetSettings::ActiveOffsetMode(), Shared::DisplayOffsetMode::Left);
  EXPECT_TRUE(TargetRangePlayerProvider::Instance()->IsLeftHanded);
  Send("SetActiveHandedness", "false");
  EXPECT_EQ(Shared::DisplayOffsetSettings::ActiveOffsetMode(), Shared::DisplayOffsetMode::Right);
}

TEST_F(TargetRangeTest, StoppingWithoutAShotWarnsThatNoPlaybackWasCleared) {
  host.calls.clear();
  // The capture must exist before the message is delivered, or the warning would be missed.
  engine::LogCapture log;
  Send("StopTrainingMode", "");
  EXPECT_TRUE(log.Contains("No current playback to clear."));
  EXPECT_EQ(host.Notifications(), (std::vector<std::string>{"TrainingModeDidStop"}));
}

TEST_F(TargetRangeTest, TheDefaultTargetSearchesKeepToTheFairwayOrTheGreen) {
  using GameModes::Training::ShotTargeterExtensions;
  const Vector3 player = TargetRangePlayerProvider::Instance()->transform()->position();
  auto top = TargetRangeHoleMapExtensions::GetTargetRangeTopPosition(Features::HoleMap::HoleMapProvider::Instance());
  ASSERT_TRUE(top);
  Vector3 target;
  // Not above 50 m: no search, the pin.
  EXPECT_FALSE(ShotTargeterExtensions::GetDefaultTargetPositionBackward(player, *top, 50, target));
  EXPECT_EQ(target, *top);
  for (float distance : {60.0f, 120.0f, 200.0f}) {
    SCOPED_TRACE(distance);
    const Vector3 found = ShotTargeterExtensions::GetDefaultTargetPosition(player, *top, distance);
    const auto type = Shared::TerrainUtil::SampleTerrainType(found);
    // The pin is accepted whatever terrain it lies on; another point must be on fairway or green,
    // and in either case no farther from the player than the pin.
    EXPECT_TRUE(found == *top || type == Shared::TerrainType::Fairway || type == Shared::TerrainType::Green);
    EXPECT_LE(Shared::Distance::HorizontalDistance(player, found), Shared::Distance::HorizontalDistance(player, *top) + 1e-3f);
  }
  // A pin within one step: the pin itself.
  const Vector3 near = player + Vector3(0, 0, 5);
  EXPECT_EQ(ShotTargeterExtensions::GetDefaultTargetPositionForward(player, near), near);
}

// Reuses the host callback and the scene start, but leaves the range unloaded.
class TargetRangeFailedLoadTest : public TargetRangeTest {
 protected:
  bool StartsWell() const override { return false; }
};

TEST_F(TargetRangeFailedLoadTest, AMissingArchiveTellsTheHostOnceAndKeepsTheSplash) {
  Send("StartTargetRange", "/no/such/range.zip");
  // The extra frames give a second failure notification time to appear, so the exact list below
  // proves that it is sent once. The calls are not cleared here, which is why the start-up
  // notification is listed too.
  Frames(120);
  EXPECT_EQ(host.Notifications(), (std::vector<std::string>{"UnityInterfaceReady", "TrainingModeSceneDidFailToLoad"}));
  auto* splash = Features::UI::SplashScreenManager::Instance();
  ASSERT_NE(splash, nullptr);
  ASSERT_FALSE(splash->_splashScreens.empty());
  const Shared::AnimatedPanel* cover = splash->_splashScreens[0]->_animator.get();
  ASSERT_NE(cover, nullptr);
  EXPECT_FALSE(cover->IsHidden);
  EXPECT_EQ(GameModes::TargetRange::TargetRangeGameManager::Instance()->State(), nullptr);
}

}  // namespace
}  // namespace Talvik::Test
