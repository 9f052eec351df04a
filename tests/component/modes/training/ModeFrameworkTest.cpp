/*
 * Drives a training-mode manager through the host events and the hole-map channel and checks the
 * order of what it does through one shared journal. The probe manager and its probe state append a
 * line per callback; a test raises events, steps frames and then compares journal lines. The
 * fixture registers the scene, a test starts it, and the load stays open until the test raises the
 * channel's finished or failed event. Journal and host events outlive a single test, so both are
 * cleared before each fixture test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Shader.h"
#include "src/modes/training/MapSceneContentLoader.h"
#include "src/modes/training/StateMachine.h"
#include "src/modes/training/TrainingModeGameManager.h"
#include "src/modes/training/TrainingModeNativeInterface.h"
#include "src/shared/display/DisplayManager.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/shared/settings/EnvironmentSettings.h"
#include "src/shared/settings/Measurement.h"
#include "tests/component/ComponentFixture.h"

namespace Talvik::Test {
namespace {

using GameModes::Framework::BaseTrainingModeGameManager;
using GameModes::Framework::IState;
using GameModes::Framework::MapSceneContentLoader;
using GameModes::Framework::StateMachine;
using GameModes::Training::FeatureMode;
using GameModes::Training::StartTrainingModeCommands;
using GameModes::Training::TrainingModeNativeInterface;

// File-wide, because states belong to the machine and may already be destroyed when a test reads
// what they did.
std::vector<std::string> journal;

class ProbeState : public IState {
 public:
  // The handler captures this state as a raw pointer while its registration is tied to the owner,
  // so it must not be called once the state is destroyed. Without an owner nothing is subscribed,
  // which lets the plain state machine test run without an object.
  ProbeState(std::string name, engine::Object* owner = nullptr) : _name(std::move(name)) {
    // Bound to the manager, as the range states bind theirs.
    if (owner) TrainingModeNativeInterface::OnActiveHandednessUpdated.Add(owner, [this](bool) { ++_heard; journal.push_back(_name + " heard"); });
  }
  void OnStateEnter() override { journal.push_back(_name + " enter"); }
  void OnUpdate() override { journal.push_back(_name + " update"); }
  void OnStateExit() override { journal.push_back(_name + " exit"); }

 private:
  std::string _name;
  // Incremented through the captured pointer, so a handler that ran late would write into a
  // destroyed state.
  int _heard = 0;
};

class ProbeManager : public BaseTrainingModeGameManager<ProbeManager> {
  TALVIK_TYPE("Talvik.Test.ProbeManager")
 public:
  void InitializeGameLevelContent(MapSceneContentLoader& loader) override {
    journal.push_back("load content");
    loader.SupportsHoleMapOrtho = false;
  }
  // Both the commands and their two fields may be absent, and only what arrived is printed. A bare
  // "set up" therefore means that neither shots nor a mode were held, while one shot and a mode
  // give "set up shots 1 mode SessionSummary".
  void InitilizeSceneAfterLoadingLevel(const StartTrainingModeCommands* commands) override {
    std::string line = "set up";
    if (commands && commands->TrainingModeShots) line += " shots " + std::to_string(commands->TrainingModeShots->size());
    if (commands && commands->FeatureMode) line += " mode " + std::string(engine::EnumName(*commands->FeatureMode));
    journal.push_back(line);
  }
  // Passes the manager as owner, so the state's subscription ends with the manager.
  std::unique_ptr<IState> CreateStartingGameState() override { return std::make_unique<ProbeState>("playing", this); }
  void Native_OnTrainingModeLeftPaddingSet(int padding) override { journal.push_back("padding " + std::to_string(padding)); }
  void OnFeatureModeUpdated(FeatureMode mode) override { journal.push_back("feature " + std::string(engine::EnumName(mode))); }
  void ToggleCameraButton(bool on) override { journal.push_back(on ? "camera button on" : "camera button off"); }
};

TEST(StateMachineTest, ExitsBeforeEnteringAndEndsOnce) {
  journal.clear();
  StateMachine machine;
  // With no state yet, End and Update must both do nothing.
  machine.End();
  machine.Update();
  EXPECT_TRUE(journal.empty());
  machine.ChangeState(std::make_unique<ProbeState>("a"));
  machine.Update();
  machine.ChangeState(std::make_unique<ProbeState>("b"));
  // Null exits b and leaves the machine empty. The End that follows then has nothing to exit, so
  // "b exit" appears once.
  machine.ChangeState(nullptr);
  EXPECT_EQ(machine.State(), nullptr);
  machine.End();
  EXPECT_EQ(journal, (std::vector<std::string>{"a enter", "a update", "a exit", "b enter", "b exit"}));
}

// A range scene of one object with the probe manager and its loader on a channel the test raises.
class ModeFrameworkTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    journal.clear();
    TrainingModeNativeInterface::ResetStatics();
    channel = std::make_shared<Features::HoleMap::HoleMapChannelSO>();
    engine::SceneManager::RegisterScene("Range", [this](engine::Scene&) {
      engine::GameObject* go = engine::GameObject::Create("GameManager");
      // Stays inactive until the channel is assigned, so neither component wakes on a half-built
      // object.
      go->SetActive(false);
      go->AddComponent<MapSceneContentLoader>()->_holeMapChannel = channel;
      go->AddComponent<ProbeManager>();
      go->SetActive(true);
    });
    engine::SceneManager::RegisterScene("Other", [](engine::Scene&) {});
  }
  void TearDown() override {
    // The last test leaves yards behind and all tests register host listeners; both are static and
    // would leak into the next test.
    TrainingModeNativeInterface::ResetStatics();
    Shared::Measurement::SetDistanceUnitType(Shared::DistanceUnitType::Meters);
    ComponentTest::TearDown();
  }
  // Starts the scene and runs the frame in which the content load begins. A failed assertion here
  // leaves only this helper, not the calling test.
  void StartRange() {
    ASSERT_TRUE(engine::Runtime::Start("Range"));
    Frames(1);
  }

  // Shared with the loader, so raising it from the test plays the part of the map that ends its
  // load.
  std::shared_ptr<Features::HoleMap::HoleMapChannelSO> channel;
};

TEST_F(ModeFrameworkTest, WhatArrivesWhileLoadingIsHandedToTheSetUpAndTheHeldModeFollowsTheState) {
  StartRange();
  // The load is still open: no set-up has run and no state exists, so the events raised next can
  // only be held.
  EXPECT_EQ(journal, (std::vector<std::string>{"load content"}));
  TrainingModeNativeInterface::OnFeatureModeUpdated.Raise(FeatureMode::InRound);  // equals the initial mode
  TrainingModeNativeInterface::OnFeatureModeUpdated.Raise(FeatureMode::SessionSummary);
  TrainingModeNativeInterface::OnTrainingModeShotsUpdated.Raise({std::make_shared<Shared::FullLaunchDataDTO>()});
  // Set while loading to show that the end of the load puts the wind back to None.
  Shared::EnvironmentSettings::SetWindConditions(Shared::WindConditions::High);
  // Set-up, entry of the starting state and delivery of the held mode all run inside this call, in
  // that order, with no frame between.
  channel->RaiseOnLoadHoleMapFinished();
  EXPECT_EQ(Shared::EnvironmentSettings::WindConditions(), Shared::WindConditions::None);
  EXPECT_TRUE(ProbeManager::Instance()->ContentLoader()->IsFinished());
  TrainingModeNativeInterface::OnFeatureModeUpdated.Raise(FeatureMode::SessionSummary);  // no change
  TrainingModeNativeInterface::OnTrainingModeLeftPaddingSet.Raise(40);
  Frames(1);
  // Stop exits the state, so the frame after it adds no second "playing update".
  TrainingModeNativeInterface::OnStopTrainingMode.Raise();
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"load content", "set up shots 1 mode SessionSummary", "playing enter",
                                               "feature SessionSummary", "padding 40", "playing update", "playing exit"}));
  // The commands left the host events with the set-up.
  EXPECT_FALSE(TrainingModeNativeInterface::OnTrainingModeShotsUpdated.HasListeners());
  // A normal run from load to stop sends the host no notification.
  EXPECT_TRUE(host.Notifications().empty());
}

TEST_F(ModeFrameworkTest, AFailedLoadTellsTheHostOnceAndEntersNoState) {
  StartRange();
  channel->RaiseOnLoadHoleMapFailed();
  // The repeated failure must not produce a second notification, and the frames after it must not
  // enter a state.
  channel->RaiseOnLoadHoleMapFailed();
  Frames(2);
  EXPECT_EQ(ProbeManager::Instance()->State(), nullptr);
  EXPECT_EQ(host.Notifications(), (std::vector<std::string>{"TrainingModeSceneDidFailToLoad"}));
  EXPECT_EQ(journal, (std::vector<std::string>{"load content"}));
}

TEST_F(ModeFrameworkTest, ASceneReplacedWithoutStopWarnsAndItsStateHearsNothingMore) {
  StartRange();
  channel->RaiseOnLoadHoleMapFinished();
  TrainingModeNativeInterface::OnActiveHandednessUpdated.Raise(true);
  // Capturing starts before the scene change, since the warning is written while the old manager
  // is destroyed.
  engine::LogCapture log;
  engine::SceneManager::LoadScene("Other");
  // Before the old scene goes, its state still gets one update, the single "playing update" below.
  // No "playing exit" follows, because nothing stopped the mode.
  Frames(1);
  EXPECT_TRUE(log.Contains("TrainingMode: State still active in OnDestroy."));
  // The state is gone with its manager; its bound handler must not run on freed memory.
  TrainingModeNativeInterface::OnActiveHandednessUpdated.Raise(false);
  TrainingModeNativeInterface::OnStopTrainingMode.Raise();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"load content", "set up", "playing enter", "playing heard", "playing update"}));
  EXPECT_TRUE(host.Notifications().empty());
}

TEST_F(ModeFrameworkTest, TheMetricFlagAndTheCameraButtonFollowTheSettings) {
  // Set before the scene starts, so the first check sees the keyword off because of the unit and
  // the later change to metres has to switch it on.
  Shared::Measurement::SetDistanceUnitType(Shared::DistanceUnitType::Yards);
  StartRange();
  const char* metric = Shared::ShaderGlobalsUtil::DistanceUnitMetricKeyword;
  EXPECT_FALSE(engine::Shader::IsKeywordEnabled(metric));
  Shared::Measurement::UpdateDistanceUnitType(Shared::DistanceUnitType::Meters);
  Frames(1);  // the shader globals reach the engine before the frame renders
  EXPECT_TRUE(engine::Shader::IsKeywordEnabled(metric));
  channel->RaiseOnLoadHoleMapFinished();
  Shared::DisplayConfig dual;
  dual.HasSecondaryDisplay = true;
  // A secondary display turns the button off and a config without one turns it on again.
  Shared::DisplayManager::OnDisplayConfigUpdated().Raise(dual);
  Shared::DisplayManager::OnDisplayConfigUpdated().Raise(Shared::DisplayConfig{});
  TrainingModeNativeInterface::OnFeatureModeUpdated.Raise(FeatureMode::SessionSummary);
  // The same config that switched the button on before now switches it off, because the mode is
  // SessionSummary. The mode change alone wrote no button line.
  Shared::DisplayManager::OnDisplayConfigUpdated().Raise(Shared::DisplayConfig{});
  // Taking four lines from the end needs at least four in the journal; the load, set-up and enter
  // lines already stand before these.
  EXPECT_EQ(std::vector<std::string>(journal.end() - 4, journal.end()),
            (std::vector<std::string>{"camera button off", "camera button on", "feature SessionSummary",
                                      "camera button off"}));
}

}  // namespace
}  // namespace Talvik::Test
