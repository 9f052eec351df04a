/*
 * Drives the mock shot detector and checks the records it sends, the keys and clubs it gives them,
 * and when its preview runs a simulation. The fixture builds flat ground, a ball manager with one
 * ball, an aim object and the native interface object, then subscribes to the shot channel. A call
 * to InvokeShot comes back through that subscription into the shots list, where the tests read it.
 * Preview tests instead compare a simulation counter before and after moving the aim, setting a
 * force flag or starting a playback.
 */
#include <gtest/gtest.h>

#include "component/ballflight/sim/SimFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Debug.h"
#include "src/ballflight/ball/GolfBall.h"
#include "src/ballflight/ball/GolfBallManager.h"
#include "src/ballflight/detector/ShotDetectorChannelSO.h"
#include "src/ballflight/detector/ShotDetectorNativeInterface.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "src/devtools/MockShotDetector.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using Features::ShotDetector::Dev::MockShotDetector;

class MockShotDetectorTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    // Debug lines are shared state: lines left by an earlier test would satisfy the preview test's
    // check that something was drawn.
    engine::Debug::ClearLines();
    FlatGround("Fairway");
    auto* balls = GameObject::Create("Balls");
    // The object stays inactive until the template is set and the provider attached, so activation
    // finds a finished manager.
    balls->SetActive(false);
    manager = balls->AddComponent<Features::Ball::GolfBallManager>();
    manager->_defaultBallTemplate = engine::MakePrefab("GolfBall", [](GameObject& root) {
      root.AddComponent<Features::Ball::GolfBall>();
    });
    balls->AddComponent<Features::Ball::GolfBallManagerProvider>();
    balls->SetActive(true);
    manager->CreateBall({0, Constants::TypicalBallRadius, 0}, false);
    target = GameObject::Create("Marker");
    // Nothing hands this object to the detector, so the tag is the link between them. Tests move
    // it to change the aim.
    target->SetTag("ShotTarget");
    target->transform()->SetPosition({0, 0, 150});
    auto* messages = GameObject::Create(Features::ShotDetector::ShotDetectorNativeInterface::ObjectName);
    messages->AddComponent<Features::ShotDetector::ShotDetectorNativeInterface>()->_shotDetectorChannel =
        Features::ShotDetector::ShotDetectorChannelSO::Asset();
    // The lambda captures the fixture, so the token has to be kept and removed in TearDown;
    // otherwise the channel asset would call into a destroyed test.
    shotToken = Features::ShotDetector::ShotDetectorChannelSO::Asset()->OnShot.Add(
        [this](const std::shared_ptr<Shared::BaseFullShotDataDTO>& shot) { shots.push_back(shot); });
    mock = GameObject::Create("MockShotDetector")->AddComponent<MockShotDetector>();
    // With estimation off, the speed sent stays the template's, which the zero-error test
    // compares. The last test turns it on again.
    mock->_estimateSpeed = false;
    Frames(1);
  }
  void TearDown() override {
    Features::ShotDetector::ShotDetectorChannelSO::Asset()->OnShot.Remove(shotToken);
    engine::Debug::ClearLines();
    SimTest::TearDown();
  }
  // The cast result is dereferenced unchecked, so use this only for full-swing records; a putt
  // record would give a null pointer. An index past the end throws from at(). The reference stays
  // valid while shots holds the record.
  const Shared::FullLaunchDataDTO& Launch(std::size_t i) const {
    return *std::dynamic_pointer_cast<Shared::FullLaunchDataDTO>(shots.at(i));
  }

  Features::Ball::GolfBallManager* manager = nullptr;
  GameObject* target = nullptr;
  MockShotDetector* mock = nullptr;
  std::vector<std::shared_ptr<Shared::BaseFullShotDataDTO>> shots;
  engine::EventToken shotToken{};
};

TEST_F(MockShotDetectorTest, ShotsCarryNumberedKeysAClubOfTheBagAndTheTemplateUntouchedByZeroError) {
  // A fixed seed makes the random club draws repeat from run to run.
  engine::Random::InitState(7);
  mock->_simulateHumanError = true;  // every range 0
  // Copied by value before the first shot, so a detector that changed its own template would be
  // caught below.
  const auto templateBall = *mock->_launchData.ballDataDTO;
  for (int i = 0; i < 3; ++i) {
    target->transform()->SetPosition({0, 0, 150.0f + i});  // a new aim each time
    mock->InvokeShot();
  }
  ASSERT_EQ(shots.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const auto& shot = Launch(static_cast<std::size_t>(i));
    EXPECT_EQ(shot.clientShotKey, "S" + std::to_string(i + 1));
    EXPECT_EQ(shot.shotNumber, i + 1);
    EXPECT_EQ(shot.shotId, i + 1);
    EXPECT_TRUE(shot.clubTypeId >= 1 && shot.clubTypeId <= 3) << shot.clubTypeId;
    ASSERT_TRUE(shot.ballDataDTO);
    // Exact equality is intended: an error range of zero must add nothing, not merely something
    // small.
    EXPECT_EQ(shot.ballDataDTO->ballSpeed, templateBall.ballSpeed);
    EXPECT_EQ(shot.ballDataDTO->launchAngle, templateBall.launchAngle);
    EXPECT_EQ(shot.ballDataDTO->totalSpin, templateBall.totalSpin);
  }
  // The sent records share nothing with the template.
  EXPECT_NE(shots[0].get(), static_cast<Shared::BaseFullShotDataDTO*>(&mock->_launchData));

  // An empty bag draws from every club but Unknown.
  mock->_fakeClubBag.clear();
  // The aim moves from 100 to 119 m, and the newest record is read after each shot, since the list
  // already holds the first three.
  for (int i = 0; i < 20; ++i) {
    target->transform()->SetPosition({0, 0, 100.0f + i});
    mock->InvokeShot();
    EXPECT_TRUE(Launch(shots.size() - 1).clubTypeId >= 1 && Launch(shots.size() - 1).clubTypeId <= 45);
  }
  // A fresh component starts again at S1.
  auto* other = GameObject::Create("Other")->AddComponent<MockShotDetector>();
  Frames(1);
  other->InvokeShot();
  // The counter belongs to the component: the first mock has sent 3 + 20 = 23 shots by now, yet
  // this one begins at S1.
  EXPECT_EQ(Launch(shots.size() - 1).clientShotKey, "S1");
}

TEST_F(MockShotDetectorTest, PuttModeSendsPuttRecords) {
  mock->NotificationPlugin_OnPostNotification("GolfSimulatorOnReadyForPutt", "");
  EXPECT_TRUE(mock->IsPuttShot());
  mock->InvokeShot();
  ASSERT_EQ(shots.size(), 1u);
  // The cast is the real check here, because it yields null if a full-swing record was sent in
  // putt mode.
  auto putt = std::dynamic_pointer_cast<Shared::FullPuttDataDTO>(shots[0]);
  ASSERT_TRUE(putt);
  EXPECT_EQ(putt->clientShotKey, "S1");
  mock->NotificationPlugin_OnPostNotification("OnCoursePracticeOnReadyForShot", "");
  EXPECT_FALSE(mock->IsPuttShot());
}

TEST_F(MockShotDetectorTest, ThePreviewSimulatesOnlyForANewAimOrWhenForced) {
  mock->SimLaunchPreview();
  EXPECT_EQ(mock->PreviewSimulationCount(), 1);
  ASSERT_TRUE(mock->previewSimResults());
  EXPECT_FALSE(engine::Debug::lines().empty());
  mock->SimLaunchPreview();
  EXPECT_EQ(mock->PreviewSimulationCount(), 1);
  // A shift of one centimetre already counts as a new aim, so the counter goes from 1 to 2.
  target->transform()->SetPosition({0, 0, 150.01f});
  mock->SimLaunchPreview();
  EXPECT_EQ(mock->PreviewSimulationCount(), 2);
  // The one-time flag is used up by the first of the two calls; the second finds the same aim and
  // adds nothing, so the count ends at 3, not 4.
  mock->_forceUpdatePreviewOnce = true;
  mock->SimLaunchPreview();
  mock->SimLaunchPreview();
  EXPECT_EQ(mock->PreviewSimulationCount(), 3);

  // A running playback freezes the preview.
  auto* playbacks = GameObject::Create("Playbacks")->AddComponent<Features::ShotSim::SimPlaybackEngineProvider>();
  playbacks->PlayOneShot(mock->previewSimResults(), manager->CurrentBall()->transform());
  ASSERT_TRUE(playbacks->AreAnyPlaybacksActive());
  target->transform()->SetPosition({0, 0, 120});
  // Both reasons to simulate now hold, a moved aim and the lasting force flag, and the running
  // playback still has to win.
  mock->_forceUpdatePreview = true;
  mock->SimLaunchPreview();
  EXPECT_EQ(mock->PreviewSimulationCount(), 3);
}

TEST_F(MockShotDetectorTest, WithoutAnEstimateTheSpeedStaysAndOnlyAForcedPreviewRuns) {
  mock->_estimateSpeed = true;  // no table: no estimate for any distance
  const float speed = mock->_launchData.ballDataDTO->ballSpeed;
  mock->SimLaunchPreview();
  EXPECT_EQ(mock->PreviewSimulationCount(), 0);
  mock->_forceUpdatePreviewOnce = true;
  mock->SimLaunchPreview();
  EXPECT_EQ(mock->PreviewSimulationCount(), 1);
  mock->InvokeShot();
  EXPECT_EQ(Launch(0).ballDataDTO->ballSpeed, speed);
}

}  // namespace
}  // namespace Talvik::Test
