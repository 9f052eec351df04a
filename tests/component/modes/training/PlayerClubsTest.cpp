/*
 * Checks the distances a player is expected to reach: the default table per club, the reach
 * computed from the average driver distance and the lie, and the driver distances kept in
 * preferences. A last test moves the player and checks that the ball goes along with its trail
 * off. Settings and the data folder are process-wide, so the fixtures put them back after each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Log.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Preferences.h"
#include "src/ballflight/ball/GolfBallManager.h"
#include "src/modes/training/CalculateTargetDistance.h"
#include "src/modes/training/DefaultPlayerClubs.h"
#include "src/modes/training/PlayerDriverDistances.h"
#include "src/modes/training/PlayerMovementHandler.h"
#include "src/shared/settings/GameSettings.h"
#include "src/views/targeting/ShotTargeterModel.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::Vector3;
using GameModes::CalculateTargetDistance;
using GameModes::DefaultPlayerClubs;
using GameModes::PlayerDriverDistances;
using Shared::GolfClubEnum;
using Shared::ShotPowerPenalty;

TEST(DefaultPlayerClubsTest, TableDistancesAndClubsWithoutEntry) {
  // Besides ordinary entries the table holds clubs with a distance of 1, clubs that yield 0, and a
  // value outside the named ones, 99, which must also yield 0.
  const std::pair<GolfClubEnum, float> cases[] = {
      {GolfClubEnum::Driver, 215},        {GolfClubEnum::ThreeWood, 197},     {GolfClubEnum::NineIron, 114},
      {GolfClubEnum::Putter, 50},         {GolfClubEnum::FourWood, 190},      {GolfClubEnum::SevenWood, 1},
      {GolfClubEnum::LobWedgeHybrid, 1},  {GolfClubEnum::ApproachWedge, 0},   {GolfClubEnum::AWHybrid, 0},
      {GolfClubEnum::MiniDriver, 0},      {GolfClubEnum::Unknown, 0},         {static_cast<GolfClubEnum>(99), 0},
  };
  for (const auto& [club, distance] : cases) EXPECT_EQ(DefaultPlayerClubs::GetHitDistance(club), distance) << static_cast<int>(club);
}

// Lets a test choose the lie's penalty directly, without any terrain.
class LiePlayer : public Shared::Player {
 public:
  ShotPowerPenalty penalty = ShotPowerPenalty::None;
  ShotPowerPenalty NextShotPowerPenalty() const override { return penalty; }
};

class PlayerReachTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    GameObject* go = GameObject::Create("Player");
    player = go->AddComponent<LiePlayer>();
    // Added after the player on the same object, because the component looks for its player when
    // it is created and warns if there is none.
    reach = go->AddComponent<CalculateTargetDistance>();
    usePenalty = Shared::GameSettings::UseTerrainPenalty();
  }
  void TearDown() override {
    Shared::GameSettings::SetUseTerrainPenalty(usePenalty);
    ComponentTest::TearDown();
  }
  LiePlayer* player = nullptr;
  CalculateTargetDistance* reach = nullptr;
  // The setting as found before the test, restored in TearDown.
  bool usePenalty = true;
};

TEST_F(PlayerReachTest, ReachFromTheTeeAndFromALie) {
  struct Case {
    bool atTee, penaltySetting;
    ShotPowerPenalty lie;
    float driver, expected;
  };
  // Away from the tee the average is scaled by 197 / 210.312, so 210.312 gives 197 and twice that
  // gives 394. The lie then takes its share if the setting is on: 197 * 0.8 = 157.6 in a bunker,
  // 394 * 0.95 = 374.3 in the rough. At the tee the average counts as it is and the lie is
  // ignored.
  const Case cases[] = {
      {false, false, ShotPowerPenalty::BunkerPowerReduction, 210.312f, 197.0f},
      {false, true, ShotPowerPenalty::None, 210.312f, 197.0f},
      {false, true, ShotPowerPenalty::BunkerPowerReduction, 210.312f, 197.0f * 0.8f},
      {false, true, ShotPowerPenalty::RoughPowerReduction, 420.624f, 394.0f * 0.95f},
      {true, true, ShotPowerPenalty::BunkerPowerReduction, 230.0f, 230.0f},
  };
  // One player serves all cases, so each case sets all four inputs and nothing carries over from
  // the one before.
  for (const Case& c : cases) {
    player->SetAtTee(c.atTee);
    Shared::GameSettings::SetUseTerrainPenalty(c.penaltySetting);
    player->penalty = c.lie;
    player->SetAvgDriverDistance(c.driver);
    EXPECT_NEAR(reach->GetPlayerMaxReach(), c.expected, 1e-3f) << c.atTee << c.penaltySetting << static_cast<int>(c.lie);
  }
}

TEST_F(PlayerReachTest, ATeeShotIsOneTwentiethOfTheAverage) {
  player->SetAvgDriverDistance(200);
  // The new average is 19 parts old and one part new: 200 * 0.95 + 220 * 0.05 = 190 + 11 = 201.
  reach->AdjustPlayerMaxReach(220);
  EXPECT_FLOAT_EQ(player->AvgDriverDistance(), 201);
}

TEST_F(PlayerReachTest, WithoutAPlayerTheReachIsZero) {
  // Must exist before the component is added, since the warning comes at creation.
  engine::LogCapture capture;
  auto* lone = GameObject::Create("Lone")->AddComponent<CalculateTargetDistance>();
  EXPECT_EQ(capture.Texts(engine::LogType::Warning).size(), 1u);
  EXPECT_EQ(lone->GetPlayerMaxReach(), 0.0f);
  // Nothing to compare: the call only has to return without a player.
  lone->AdjustPlayerMaxReach(100);
}

class DriverDistancesTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    std::filesystem::create_directories(packaged / "data");
    // The folder has to be set before the reload, so that preferences are read from this test's
    // directory and not kept from an earlier one.
    engine::DataFolder::SetRoot(packaged / "data");
    engine::Preferences::Reload();
  }
  void TearDown() override {
    engine::DataFolder::SetRoot({});
    engine::Preferences::Reload();
    ComponentTest::TearDown();
  }
};

TEST_F(DriverDistancesTest, OneEntryPerPlayerSavedAndLoadedBack) {
  EXPECT_TRUE(PlayerDriverDistances::LoadFromPrefs().DriverDistances().empty());
  PlayerDriverDistances distances;
  // The distances .5 and .25 are exact in binary, so both the JSON text and the values read back
  // can be compared without a tolerance.
  distances.SetDriverDistance("a", 200);
  distances.SetDriverDistance("b", 180.5f);
  // A second value for a known player replaces the first in place: "a" keeps its position ahead of
  // "b" in the JSON.
  distances.SetDriverDistance("a", 230.25f);
  EXPECT_EQ(distances.GetDriverDistance("a"), 230.25f);
  // Ids are case-sensitive, and an unknown one reads as zero.
  EXPECT_EQ(distances.GetDriverDistance("A"), 0.0f);
  EXPECT_EQ(distances.ToJson(), R"({"_driverDistances":[{"playerId":"a","distance":230.25},{"playerId":"b","distance":180.5}]})");
  EXPECT_TRUE(distances.SaveInPrefs());
  engine::Preferences::Reload();  // a later run
  const PlayerDriverDistances loaded = PlayerDriverDistances::LoadFromPrefs();
  ASSERT_EQ(loaded.DriverDistances().size(), 2u);
  EXPECT_EQ(loaded.GetDriverDistance("a"), 230.25f);
  EXPECT_EQ(loaded.GetDriverDistance("b"), 180.5f);
}

TEST_F(DriverDistancesTest, UnreadableStoredTextLoadsEmpty) {
  // Three ways to fail: text that is no JSON, a distance of the wrong type, and an array where an
  // object is expected. Each must load as empty with exactly one error.
  for (const char* text : {"not json", R"({"_driverDistances":[{"playerId":"a","distance":"far"}]})", "[]"}) {
    engine::Preferences::SetString(PlayerDriverDistances::PlayerDistancesPrefsKey, text);
    // A new capture per text, so the error count belongs to that text alone.
    engine::LogCapture capture;
    EXPECT_TRUE(PlayerDriverDistances::LoadFromPrefs().DriverDistances().empty()) << text;
    EXPECT_EQ(capture.Texts(engine::LogType::Error).size(), 1u) << text;
  }
}

TEST_F(ComponentTest, MovedPlayerCarriesTheBallWithoutItsTrail) {
  auto* manager = GameObject::Create("Balls")->AddComponent<Features::Ball::GolfBallManager>();
  manager->gameObject()->AddComponent<Features::Ball::GolfBallManagerProvider>();
  manager->_defaultBallTemplate = engine::MakePrefab("GolfBall", [](GameObject& root) {
    root.AddComponent<engine::TrailRenderer>();
    root.AddComponent<Features::Ball::GolfBall>();
  });
  auto* model = GameObject::Create("Aim")->AddComponent<Features::Targeting::ShotTargeterModel>();
  model->ResetPositions({0, 0, 0}, {0, 0, 100}, {0, 0, 150});
  GameObject::Create("Movement")->AddComponent<GameModes::PlayerMovementHandler>();
  model->SetIsActivelyMovingPlayer(true);  // nothing to move yet: nothing fails
  model->SetPlayerPosition({1, 0, 0});

  Features::Ball::GolfBall* ball = manager->CreateBall({0, 0, 0}, false);
  ASSERT_NE(ball, nullptr);
  // The flag is still set from before the ball existed, so it is dropped and raised again to begin
  // a move that has a ball.
  model->SetIsActivelyMovingPlayer(false);
  model->SetIsActivelyMovingPlayer(true);
  EXPECT_FALSE(ball->IsTrailEnabled());
  model->SetPlayerPosition({2, 0.5f, 3});
  // The ball's centre lies 0.021336 above the player's position, so y becomes 0.5 + 0.021336 =
  // 0.521336.
  EXPECT_LT((ball->transform()->position() - Vector3(2, 0.5f + 0.021336f, 3)).magnitude(), 1e-5f);
  model->SetIsActivelyMovingPlayer(false);
  EXPECT_TRUE(ball->IsTrailEnabled());
}

}  // namespace
}  // namespace Talvik::Test
