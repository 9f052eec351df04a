/*
 * Checks the shot targeter's model alone: how requested target, player and pin positions are
 * corrected before they are stored, which events follow, and how often the derived distance values
 * are recomputed. The tests call the setters directly and read back the returned and stored
 * positions, with ResetPositions as the way to a known start because it stores player and pin
 * uncorrected. Real time comes from a clock the fixture owns, so the throttling test can step it
 * together with the frames.
 */
#include "src/views/targeting/ShotTargeterModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "component/views/targeting/TargetingFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/shared/render/ShaderGlobalsUtil.h"

namespace Talvik::Test {
namespace {

using engine::Vector3;
using Features::Targeting::ShotTargeterMode;
using Features::Targeting::ShotTargeterModel;
using Features::TeeBoxMarkers::TeeBoxMarkerPoints;

// Holds one model on a flat fairway island whose ground lies at 2 m. That height differs from the
// y of the requests, so a stored y of 2 shows that it came from the ground and not from the
// caller.
class ShotTargeterModelTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    // The clock reads the field at each call, so a test moves real time by assigning now. Until it
    // does, real time stands still even while frames run.
    engine::Time::SetClock([this] { return now; });
    FairwayIsland(kGround);
    model = engine::GameObject::Create("ShotTargeter")->AddComponent<ShotTargeterModel>();
  }
  static constexpr float kGround = 2.0f;
  double now = 0;
  ShotTargeterModel* model = nullptr;
};

// Compares axis by axis, so a failure names the coordinate that is off; the tolerance holds per
// axis and not for the distance.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(ShotTargeterModelTest, AimRulesOnTargetAndPlayer) {
  // The tee area: markers 4 m apart at z = 0, back corners at z = -3, in the corner order whose
  // edge normals point inwards.
  TeeBoxMarkerPoints tee;
  tee.RightMarker = {-2, kGround, 0};
  tee.LeftMarker = {2, kGround, 0};
  tee.BackLeft = {2, kGround, -3};
  tee.BackRight = {-2, kGround, -3};
  struct Case {
    const char* name;
    bool movePlayer;  // else the target is set
    ShotTargeterMode mode;
    Vector3 player, pin, request, expected;
    bool teeBox = false;
  };
  // The request (300, 400) lies 500 m from the origin and the limit is 400 m, so both coordinates
  // shrink by 0.8 to (240, 320).
  const float s = 400.0f / 500.0f;
  // Half a metre from the player, the offset (0.3, 0.4) is stretched to length 1, giving (0.6,
  // 0.8) and so (10.6, 10.8). On the player there is no direction to stretch, and the target goes
  // 1 m along +z. In putting mode (3, 4) slides parallel to the player-to-pin line until it is
  // level with the pin, at (3, 10); with the player on the pin that line has no direction and the
  // request keeps its z.
  const Case cases[] = {
      // The maximum is measured from the origin, whatever the player's position.
      {"500 m from the origin", false, ShotTargeterMode::Default, {50, 0, 50}, {0, 0, 300}, {300, 0, 400},
       {300 * s, kGround, 400 * s}},
      {"half a metre from the player", false, ShotTargeterMode::Default, {10, 0, 10}, {0, 0, 300}, {10.3f, 5, 10.4f},
       {10.6f, kGround, 10.8f}},
      {"on the player", false, ShotTargeterMode::Default, {10, 0, 10}, {0, 0, 300}, {10, 0, 10}, {10, kGround, 11}},
      {"putting line", false, ShotTargeterMode::Putting, {0, 0, 0}, {0, 0, 10}, {3, 0, 4}, {3, kGround, 10}},
      {"putting, player on the pin", false, ShotTargeterMode::Putting, {0, 0, 10}, {0, 0, 10}, {3, 0, 4},
       {3, kGround, 4}},
      {"in bounds, far from both limits", false, ShotTargeterMode::Default, {0, 0, 0}, {0, 0, 300}, {20, 0, 150},
       {20, kGround, 150}},
      {"player in front of the tee area", true, ShotTargeterMode::Default, {}, {0, 0, 300}, {1, 9, 2},
       {1, kGround, 0}, true},
      {"player off the island", true, ShotTargeterMode::Default, {}, {0, 0, 300}, {0, 0, 320}, {0, kGround, 300}},
      {"player on the island", true, ShotTargeterMode::Default, {}, {0, 0, 300}, {40, 0, 80}, {40, kGround, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model->SetMode(c.mode);
    // The reset puts the model back to a known start after the previous case, and it comes before
    // the request because the rules for the target depend on the player and pin stored here.
    model->ResetPositions(c.player, {0, 0, 100}, c.pin);
    model->SetTeeArea(tee);
    // Written in every pass, so the tee-box limit from one case does not carry over into the next,
    // where the player may move over the whole island.
    model->SetIsActivelyMovingTeeBoxPosition(c.teeBox);
    const Vector3 stored = c.movePlayer ? model->SetPlayerPosition(c.request) : model->SetTargetPosition(c.request);
    // The in-bounds search stops within a metre of the island's edge.
    ExpectNear(stored, c.expected, c.name == std::string("player off the island") ? 1.01f : 1e-3f);
    // The setter's return value has to be the position that was really stored, not merely the
    // corrected request.
    ExpectNear(c.movePlayer ? model->PlayerPosition() : model->TargetPosition(), stored);
  }
}

TEST_F(ShotTargeterModelTest, ResetStoresPlayerAndPinUnchangedAndRaisesResetThenValues) {
  std::vector<std::string> events;
  model->OnPositionsReset.Add([&] { events.push_back("reset"); });
  model->OnValuesUpdated.Add([&] { events.push_back("values"); });
  model->OnPlayerPositionUpdated.Add([&] { events.push_back("player"); });
  model->OnTargetPositionUpdated.Add([&] { events.push_back("target"); });
  const Vector3 player(700, 50, 0);  // off the island, above the ground
  // The target's height changes from 0 to the ground's 2, while the player keeps 50 and the pin
  // keeps 9. The target at x = 650 is also beyond the 400 m limit that SetTargetPosition applies.
  model->ResetPositions(player, {650, 0, 0.2f}, {0, 9, 300});
  // An exact match: a reset raises neither the player nor the target event, so a listener that
  // needs to follow resets has to use the reset event.
  EXPECT_EQ(events, (std::vector<std::string>{"reset", "values"}));
  ExpectNear(model->PlayerPosition(), player);
  ExpectNear(model->PinPosition(), {0, 9, 300});
  ExpectNear(model->TargetPosition(), {650, kGround, 0.2f});  // no clamp, only the ground height
  // The distance is horizontal, about 50.0004 m. With the 48 m height difference included it would
  // be about 69.3 m. That difference is reported separately as target minus player, 2 - 50 = -48.
  EXPECT_NEAR(model->Values.PlayerTargetDistanceMeters, std::hypot(50.0f, 0.2f), 1e-3f);
  EXPECT_NEAR(model->Values.PlayerTargetElevationMeters, kGround - 50, 1e-4f);
}

TEST_F(ShotTargeterModelTest, FlagEventsComeBeforeTheStoreAndOnlyOnAChange) {
  std::vector<std::string> seen;
  // The handler reads the flag back while the event is running, which exposes that the argument is
  // the new state and the getter still gives the old one.
  model->OnTargetingStateChanged.Add([&](bool v) {
    seen.push_back(std::string("targeting ") + (v ? "on" : "off") + ", stored " +
                   (model->IsActivelyTargeting() ? "on" : "off"));
  });
  model->OnPlayerMovementStateChanged.Add([&](bool v) { seen.push_back(std::string("player ") + (v ? "on" : "off")); });
  model->OnPinMovementStateChanged.Add([&](bool v) { seen.push_back(std::string("pin ") + (v ? "on" : "off")); });
  model->OnMovingPlayingInTeeBoxStateChanged.Add([&](bool v) { seen.push_back(std::string("tee ") + (v ? "on" : "off")); });
  model->EndAllMovement();  // nothing set: nothing raised
  model->SetIsActivelyTargeting(false);
  EXPECT_TRUE(seen.empty());
  model->SetIsActivelyTargeting(true);
  model->SetIsActivelyTargeting(true);
  model->SetIsActivelyMovingPin(true);
  model->SetIsActivelyMovingPlayer(true);
  model->SetIsActivelyMovingTeeBoxPosition(true);
  model->EndAllMovement();  // targeting, player, pin; the tee-box flag stays
  // The second SetIsActivelyTargeting(true) leaves no entry. On the way out the order is fixed as
  // targeting, player, pin, although the pin was switched on before the player.
  EXPECT_EQ(seen, (std::vector<std::string>{"targeting on, stored off", "pin on", "player on", "tee on",
                                            "targeting off, stored on", "player off", "pin off"}));
  EXPECT_TRUE(model->IsActivelyMovingTeeBoxPosition());
}

TEST_F(ShotTargeterModelTest, ValuesFollowChangesAtMostEveryTenthOfASecondOfRealTime) {
  model->ResetPositions({0, 0, 0}, {0, 0, 100}, {0, 0, 300});
  int updates = 0;
  model->OnValuesUpdated.Add([&] { ++updates; });
  std::vector<int> frames;
  model->OnValuesUpdated.Add([&] { frames.push_back(engine::Time::frameCount()); });
  for (int i = 1; i <= 60; ++i) {
    // Time moves by one sixtieth of a second before the frame runs, so six frames make up the
    // tenth of a second between two updates.
    now = i / 60.0;
    model->SetTargetPosition({static_cast<float>(i), 0, 100});
    Frames(1);
  }
  // Sixty frames cover one second, which leaves room for at most ten updates. The lower bound
  // leaves slack for where the first one falls and for rounding at the edge of an interval.
  EXPECT_GE(updates, 8);
  EXPECT_LE(updates, 10);
  for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_GE(frames[i] - frames[i - 1], 6);
  const int before = updates;
  // Half a second passes without a new position, so anything raised here belongs to a change still
  // waiting from the first loop.
  for (int i = 61; i <= 90; ++i) {
    now = i / 60.0;
    Frames(1);
  }
  EXPECT_EQ(updates, before + 1);  // the last change, once
  // The last target was (60, 100) seen from the origin, about 116.6 m, so the delayed update used
  // the newest position and not the one that first asked for it.
  EXPECT_NEAR(model->Values.PlayerTargetDistanceMeters, std::hypot(60.0f, 100.0f), 1e-3f);
  // A mode change recomputes at once.
  model->SetMode(ShotTargeterMode::Putting);
  EXPECT_EQ(updates, before + 2);
  model->SetMode(ShotTargeterMode::Putting);
  EXPECT_EQ(updates, before + 2);
}

TEST_F(ShotTargeterModelTest, RightOfFlagFollowsTheSideOfThePlayerToPinLine) {
  model->ResetPositions({0, 0, 0}, {0, 0, 5}, {0, 0, 10});
  // Looking from the player along +z to the pin, +x is the right-hand side. A point exactly on the
  // line counts as not right.
  EXPECT_TRUE(model->CalculateIsRightOfFlag({1, 0, 10}));
  EXPECT_FALSE(model->CalculateIsRightOfFlag({-1, 0, 10}));
  EXPECT_FALSE(model->CalculateIsRightOfFlag({0, 0, 7}));
}

TEST_F(ShotTargeterModelTest, MovingThePlayerDrawsTheMarkerAtThePlayer) {
  model->ResetPositions({0, 0, 0}, {0, 0, 100}, {0, 0, 300});
  model->SetPlayerPosition({5, 0, 5});
  ExpectNear(Shared::ShaderGlobalsUtil::GetShotTargetPosition(), {5, 0, 5});  // (x, z) only
  ExpectNear(model->TargetPosition(), {0, kGround, 100});  // not re-clamped
}

TEST_F(ShotTargeterModelTest, PositionsThatAreNotFiniteAreIgnoredWithOneWarning) {
  model->ResetPositions({0, 0, 0}, {0, 0, 100}, {0, 0, 300});
  // The capture has to exist before the first bad value, because the one warning is shared by the
  // three setters and is counted at the end.
  engine::LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  ExpectNear(model->SetTargetPosition({nan, 0, 1}), {0, kGround, 100});
  // Each rejected call returns the position stored before it. The player's height is 0 here and
  // not the ground's 2, since the reset stored it unchanged.
  ExpectNear(model->SetPlayerPosition({0, inf, 1}), {0, 0, 0});
  ExpectNear(model->SetPinPosition({0, 0, -inf}), {0, 0, 300});
  int warnings = 0;
  for (const auto& line : log.Lines()) warnings += line.type == engine::LogType::Warning;
  EXPECT_EQ(warnings, 1);
}

TEST_F(ShotTargeterModelTest, SmoothMoveEasesOutAndNearMovesAreImmediate) {
  model->ResetPositions({0, 0, 0}, {0, 0, 100}, {0, 0, 300});
  // A goal 5 m away is reached within the call, with no frame in between. The next goal is 100 m
  // further and has to be eased over frames.
  model->StartSmoothTargetPosition({5, 0, 100});
  ExpectNear(model->TargetPosition(), {5, kGround, 100});
  model->StartSmoothTargetPosition({105, 0, 100});
  float last = model->TargetPosition().x;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    // The x may never fall from one frame to the next, so an ease that overshoots 105 and swings
    // back fails here even if it ends in the right place.
    EXPECT_GE(model->TargetPosition().x, last);
    last = model->TargetPosition().x;
  }
  EXPECT_NEAR(model->TargetPosition().x, 105, 1e-2f);
}

}  // namespace
}  // namespace Talvik::Test
