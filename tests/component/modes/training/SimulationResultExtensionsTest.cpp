/*
 * Checks what is made of a finished simulation: the results written into the shot's record and
 * posted to the host, the status of the place where the ball stopped, the line through its
 * snapshots, and the distances to green and pin. Most tests use a result with hand-set metrics, so
 * the expected numbers do not depend on the flight model; the line and proximity tests run the
 * simulator. Status depends on colliders and their layers, so the ground and boxes are placed
 * before it is asked for.
 */
#include "src/modes/training/SimulationResultExtensions.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "component/ballflight/sim/SimFixture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "src/environment/layout/Pins.h"
#include "src/modes/training/HoleMapExtensions.h"
#include "src/scenes/HoleScene.h"
#include "src/shared/records/FullLaunchDataDTO.h"
#include "src/shared/records/FullPuttDataDTO.h"
#include "src/shared/util/Distance.h"

namespace Talvik::Test {
namespace {

using GameModes::Training::HoleMapExtensions;
using GameModes::Training::SimulatedShotStatus;
using GameModes::Training::SimulationResultExtensions;

class SimulationResultExtensionsTest : public SimTest {
 protected:
  // A finished launch that carried 150 m and stopped 163 m from the ball.
  static std::shared_ptr<SimulationResult> Finished(std::shared_ptr<ShotConditionsBase> shot) {
    // The values all differ, so a metric copied into the wrong field shows up. Their fractions are
    // halves and quarters, which floats hold exactly, so the posted numbers can be compared for
    // equality.
    auto result = std::make_shared<SimulationResult>();
    result->ShotConditions = std::move(shot);
    result->Metrics->CarryDistance = 150.0f;
    result->Metrics->TotalDistance = 163.0f;
    result->Metrics->ApexHeight = 28.5f;
    result->Metrics->CarryDeviationAngle = -1.5f;
    result->Metrics->TotalDeviationDistance = 4.25f;
    result->Metrics->Proximity = 12.0f;
    result->Metrics->StopPosition = Vector3(0, 0, 163);
    return result;
  }
  nlohmann::json Posted(const std::string& name) const {
    // Returns the body of the first message with this name, parsed from the character after the
    // equals sign. No match gives a JSON null, which the tests tell from an object.
    for (const auto& n : host.Notifications())
      if (n.rfind(name + "=", 0) == 0) return nlohmann::json::parse(n.substr(name.size() + 1));
    return nullptr;
  }
};

TEST_F(SimulationResultExtensionsTest, ALaunchRecordIsAnsweredWithItsResultsFilled) {
  auto record = Shared::FullLaunchDataDTO::CreateFromJSON(
      R"({"clientShotKey":"k1","ballDataDTO":{"ballSpeed":60,"launchAngle":12,"totalSpin":3000}})");
  auto shot = Drive(60, 12, 3000, 0, 0, Vector3(), 7.5f);
  // The target distance, like the 7.5 degree target line above, comes from the launch and not from
  // the metrics.
  shot->LaunchData->TargetHeading_distance = 155.0f;
  SimulationResultExtensions::SendNotificationToNative(*Finished(shot), *record);
  const nlohmann::json posted = Posted("ShotSimulationDidFinish");
  ASSERT_TRUE(posted.is_object()) << host.Notifications().size();
  EXPECT_EQ(posted.at("clientShotKey"), "k1");
  const auto& r = posted.at("unityShotDataDTO");
  EXPECT_EQ(r.at("carryDistance"), 150);
  EXPECT_EQ(r.at("totalDistance"), 163);
  EXPECT_EQ(r.at("apexHeight"), 28.5);
  EXPECT_EQ(r.at("carryDeviationAngle"), -1.5);
  EXPECT_EQ(r.at("totalDeviationDistance"), 4.25);
  EXPECT_EQ(r.at("targetLineAngle"), 7.5);
  EXPECT_EQ(r.at("targetDistance"), 155);
  EXPECT_EQ(r.at("proximity"), 12);
  // Fields without a result are posted as 0, not left out; at() would throw on a missing one.
  for (const char* unset : {"backspin", "sidespin", "faceToPath"}) EXPECT_EQ(r.at(unset), 0) << unset;
  // The caller's record is filled as well, not just a copy made for the message.
  ASSERT_TRUE(record->unityShotDataDTO);
  EXPECT_EQ(record->unityShotDataDTO->carryDistance, 150.0f);
}

// The type of the record decides the message, not the launch: the bare record below also comes
// with a putt, yet nothing is posted for it.
TEST_F(SimulationResultExtensionsTest, APuttRecordIsAnsweredAsAPuttAndAnyOtherRecordOnlyLogged) {
  auto putt = Shared::FullPuttDataDTO::CreateFromJSON(R"({"clientShotKey":"p1","puttDataDTO":{"ballSpeed":2}})");
  SimulationResultExtensions::SendNotificationToNative(*Finished(Putt(2.0f)), *putt);
  EXPECT_TRUE(Posted("PuttSimulationDidFinish").is_object());
  EXPECT_TRUE(Posted("ShotSimulationDidFinish").is_null());

  const std::size_t before = host.Notifications().size();
  Shared::BaseFullShotDataDTO bare;
  bare.clientShotKey = "b1";
  engine::LogCapture capture;
  SimulationResultExtensions::SendNotificationToNative(*Finished(Putt(2.0f)), bare);
  EXPECT_EQ(host.Notifications().size(), before);
  ASSERT_EQ(capture.Texts(engine::LogType::Error).size(), 1u);
  // The expected text is built after the call, so it contains the new results; the record was
  // therefore filled before the error was logged.
  EXPECT_EQ(capture.Texts(engine::LogType::Error)[0], "Unrecognized sourceShotData: " + bare.ToJSON());
  EXPECT_TRUE(bare.unityShotDataDTO);  // keeps its new results
}

TEST_F(SimulationResultExtensionsTest, TheStatusTakesTheFirstOfOutOfBoundsTreesRockAndWater) {
  FlatGround("Fairway");
  auto box = [](const char* name, const char* layer, Vector3 center, Vector3 size) {
    auto* go = engine::GameObject::Create(name);
    go->SetLayer(engine::LayerMask::NameToLayer(layer));
    go->transform()->SetPosition(center);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
  };
  // The box reaches 50 m from the origin in x and z. It lies below the ground, so the ball does
  // not have to touch it to be in bounds.
  box("island", Shared::Layers::IslandLayerName, {0, -5, 0}, {100, 1, 100});  // in bounds within 50 m
  box("water", Shared::Layers::WaterLayerName, {20, 0, 0}, {10, 0.2f, 10});
  // Water at 80 m lies beyond the island, so a ball stopping there is in water and out of bounds
  // at once; out of bounds must win.
  box("waterOutside", Shared::Layers::WaterLayerName, {80, 0, 0}, {10, 0.2f, 10});
  box("rock", Shared::Layers::RockLayerName, {-20, 0, 0}, {4, 2, 4});
  box("trees", Shared::Layers::TreeAreaLayerName, {0, 0, 30}, {10, 0.1f, 10});
  struct Case {
    Vector3 stop;
    SimulatedShotStatus status;
  } cases[] = {{{0, 0, 0}, SimulatedShotStatus::InBounds},    {{20, 0, 0}, SimulatedShotStatus::WaterHazard},
               {{80, 0, 0}, SimulatedShotStatus::OutOfBounds}, {{-20, 0, 0}, SimulatedShotStatus::RockFoliageHazard},
               {{0, 0, 30}, SimulatedShotStatus::TreeHazard}};
  for (const Case& c : cases) {
    auto result = Finished(Drive(60, 12, 3000));
    result->Metrics->StopPosition = c.stop;
    EXPECT_EQ(SimulationResultExtensions::GetShotStatus(*result), c.status) << c.stop.x << "," << c.stop.z;
    const auto shot = SimulationResultExtensions::GetSimulatedShot(*result);
    EXPECT_EQ(shot.Status, c.status);
    // Only the status InBounds counts as in bounds: a ball in water, rock or trees does not, even
    // above the island.
    EXPECT_EQ(shot.IsInBounds(), c.status == SimulatedShotStatus::InBounds);
    EXPECT_EQ(shot.IsHazardOrOutOfBounds(), c.status != SimulatedShotStatus::InBounds);
    EXPECT_FALSE(shot.IsPuttShot());
  }
  // Terrain is separate from status: these results stop at 163 m, well beyond the island, and
  // still report the fairway.
  EXPECT_EQ(SimulationResultExtensions::GetSimulatedShot(*Finished(Putt(2))).Terrain, Shared::TerrainType::Fairway);
  EXPECT_TRUE(SimulationResultExtensions::GetSimulatedShot(*Finished(Putt(2))).IsPuttShot());
}

TEST_F(SimulationResultExtensionsTest, ASimulationBecomesALineOfItsSnapshotPositions) {
  FlatGround("Fairway");
  EXPECT_TRUE(SimulationResultExtensions::ToVector3Line({}).empty());
  auto result = Run(Drive(40, 14, 3000, 0, 0, OnGround(0, 0)));
  const auto line = SimulationResultExtensions::ToVector3Line(result->Snapshots);
  // One point for each snapshot, in the same order, so the line starts at the launch and ends at
  // the last snapshot.
  ASSERT_EQ(line.size(), result->Snapshots.size());
  EXPECT_EQ(line.front(), result->Snapshots.front().Position);
  EXPECT_EQ(line.back(), result->Snapshots.back().Position);
}

TEST_F(SimulationResultExtensionsTest, GreenDistancesFromTheTeeOfTheSampleRangeAndProximityToItsPin) {
  UseSampleHole();
  Scenes::HoleScene scene;
  // The builder fills the local scene and the fixture's simulator by reference. It runs during
  // Runtime::Start, so neither can be used before that.
  engine::SceneManager::RegisterScene("SimulationResultsHole", [&](engine::Scene&) {
    scene = Scenes::BuildHoleScene();
    simulator = Scenes::BuildShotSimulator();
  });
  ASSERT_TRUE(engine::Runtime::Start("SimulationResultsHole"));
  scene.holeMap->LoadHole(SampleHole::TargetRangeUrl);
  engine::Transform* pin = scene.holeMap->Pins()->ActivePin();
  ASSERT_TRUE(pin);
  // Taken after the hole is loaded, so that the tee gets its height from the hole's ground.
  const Vector3 tee = OnGround(0, 0);
  const auto d = HoleMapExtensions::GetGreenDistancesForPlayer(*scene.holeMap, tee);
  // The middle distance is the straight line to the active pin, height difference included. Front
  // and back must lie on either side of it.
  EXPECT_NEAR(d.MiddleDistance, Vector3::Distance(tee, pin->position()), 1e-3f);
  EXPECT_GT(d.FrontDistance, 0.0f);
  EXPECT_LT(d.FrontDistance, d.MiddleDistance);
  EXPECT_GT(d.BackDistance, d.MiddleDistance);

  auto result = Run(Putt(2.0f, 0, OnGround(pin->position().x, pin->position().z - 3.0f)));
  // The putt starts 3 m short of the pin along z. Unlike the middle distance above, proximity is
  // horizontal and leaves out the height between ball and pin.
  EXPECT_NEAR(result->Metrics->Proximity,
              Shared::Distance::HorizontalDistance(result->Metrics->StopPosition, pin->position()), 1e-4f);
  Features::HoleMap::HoleMapUtil::SetPasswordSource({});
}

}  // namespace
}  // namespace Talvik::Test
