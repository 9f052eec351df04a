/*
 * Drives a ShotTargeterModel and a ValidatePlayerMovement on one object over the sample range's
 * terrain and checks which player positions are judged valid. The model is moved through its own
 * setters, and the validator answers through two events that the fixture turns into a list of
 * words plus the last snap-back point. One test walks through fairway, water and out of bounds,
 * then ends a drag on a bad and on a good spot. Because events pile up in shared state, the list
 * is cleared before a step whose events are compared.
 */
#include "src/views/targeting/ValidatePlayerMovement.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "component/ballflight/sim/SimFixture.h"
#include "engine/core/GameObject.h"
#include "src/shared/util/TerrainUtil.h"

namespace Talvik::Test {
namespace {

using engine::Vector3;
using Features::Targeting::ShotTargeterModel;
using Features::Targeting::ValidatePlayerMovement;
using Shared::TerrainType;

// The verdicts on the bundled target range's terrain.
class PlayerValidationTest : public SimTest {
 protected:
  // The object stays inactive until the validator has its model, so activation, and whatever
  // subscribing goes with it, happens with the reference already set. The handlers are added last
  // and capture this, which is why they write into the fixture's own fields.
  void SetUp() override {
    SimTest::SetUp();
    SampleRange();
    engine::GameObject* go = engine::GameObject::Create("ShotTargeter");
    go->SetActive(false);
    model = go->AddComponent<ShotTargeterModel>();
    validator = go->AddComponent<ValidatePlayerMovement>();
    validator->_model = model;
    go->SetActive(true);
    validator->OnValidPlayerPositionUpdate.Add([this] { events.push_back("valid"); });
    validator->OnInvalidPlayerPositionUpdate.Add([this](const Vector3& valid, const Vector3&) {
      events.push_back("invalid");
      snapTo = valid;
    });
  }
  // The first point of a 10 m grid around the origin over that surface.
  static std::optional<Vector3> Find(TerrainType type) {
    // The scan runs z inside x, so the hit is the one with the smallest x and, within it, the
    // smallest z. It takes at most 61 x 51 = 3111 samples, and the returned point has height 0,
    // not the terrain's height.
    for (int x = -300; x <= 300; x += 10)
      for (int z = -100; z <= 400; z += 10)
        if (Shared::TerrainUtil::SampleTerrainType(Vector3(x, 0, z)) == type) return Vector3(x, 0, z);
    return std::nullopt;
  }
  ShotTargeterModel* model = nullptr;
  ValidatePlayerMovement* validator = nullptr;
  std::vector<std::string> events;
  Vector3 snapTo;
};

TEST_F(PlayerValidationTest, VerdictsAndSnapBackOnTheSampleRange) {
  const auto fairway = Find(TerrainType::Fairway);
  const auto water = Find(TerrainType::Water);
  // Both optionals are dereferenced below, so a range without one of the surfaces has to stop the
  // test here.
  ASSERT_TRUE(fairway && water);
  model->ResetPositions({0, 0, 0}, {0, 0, 100}, {0, 0, 150});
  model->SetIsActivelyMovingPlayer(true);
  struct Case {
    const char* name;
    Vector3 at;
    bool valid;
  };
  const Case cases[] = {
      {"fairway", *fairway, true},
      {"water", *water, false},
      {"out of bounds", {0, 0, -2000}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    model->SetPlayerPosition(c.at);
    // The static check is asked about the position the model stored, not the requested one, so
    // that it judges the same point as the event checked next.
    EXPECT_EQ(ValidatePlayerMovement::IsValidPosition(model->PlayerPosition()), c.valid);
    EXPECT_EQ(events, std::vector<std::string>{c.valid ? "valid" : "invalid"});
  }
  // The drag ends over water: the player goes where the line pointed, a valid spot.
  model->SetPlayerPosition(*water);
  // Copied before the release, since another invalid event during EndAllMovement would overwrite
  // snapTo.
  const Vector3 pointed = snapTo;
  events.clear();
  model->EndAllMovement();
  // The result's own y is used on both sides, so this measures the horizontal gap alone and lets
  // the height differ.
  EXPECT_LT(Vector3::Distance(model->PlayerPosition(), Vector3(pointed.x, model->PlayerPosition().y, pointed.z)), 0.5f);
  EXPECT_TRUE(ValidatePlayerMovement::IsValidPosition(model->PlayerPosition()));
  // Releasing on a valid spot keeps it and tells it twice.
  model->SetIsActivelyMovingPlayer(true);
  model->SetPlayerPosition(*fairway);
  const Vector3 kept = model->PlayerPosition();
  events.clear();
  model->EndAllMovement();
  EXPECT_EQ(events, (std::vector<std::string>{"valid", "valid"}));
  EXPECT_LT(Vector3::Distance(model->PlayerPosition(), kept), 1e-3f);
}

}  // namespace
}  // namespace Talvik::Test
