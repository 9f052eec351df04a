/*
 * Exercises the assembled shot targeter: the facade's calls and events, the marker's size as
 * written to the shader globals, and the touch input's aiming and player steps. Input enters
 * either at the facade, at the touch handlers with a pixel delta, or at the pan gesture by setting
 * its state by hand. In each case the result is read from the shared model or from the globals.
 * Tests that call the drag handlers directly first reset the positions and then take the reference
 * positions.
 */
#include "src/views/targeting/ShotTargeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "component/views/targeting/TargetingFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "src/shared/render/ShaderGlobalsStore.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/views/targeting/ShotTargeterProvider.h"
#include "src/views/targeting/ShotTargeterTouchInput.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::Vector3;
using namespace Features::Targeting;

// The shot-targeter object as scene data builds it: model, facade, provider, the touch child and
// the marker, on a flat fairway.
class ShotTargeterTest : public ComponentTest {
 protected:
  // The root stays inactive while the components are linked to the model, so they become active
  // with their references in place. One frame then runs before a test starts. The ground is at 0,
  // which keeps heights out of the distances.
  void SetUp() override {
    ComponentTest::SetUp();
    FairwayIsland(0);
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    GameObject* root = GameObject::Create("ShotTargeter");
    root->SetActive(false);
    model = root->AddComponent<ShotTargeterModel>();
    targeter = root->AddComponent<ShotTargeter>();
    root->AddComponent<ShotTargeterProvider>();
    targeter->_model = model;
    GameObject* touchObject = GameObject::Create("Touch", root->transform());
    touchObject->AddComponent<Features::Gesture::GestureController>();
    touch = touchObject->AddComponent<ShotTargeterTouchInput>();
    touch->_model = model;
    GameObject* marker = GameObject::Create("Marker", root->transform());
    shotTarget = marker->AddComponent<ShotTarget>();
    shotTarget->_model = model;
    targeter->_shotTarget = shotTarget;
    root->SetActive(true);
    Frames(1);
    engine::Screen::SetSize(1080, 1920, 400);
  }
  void TearDown() override {
    // The screen size is shared by the whole process, so it is put back here and does not reach
    // tests of other fixtures.
    engine::Screen::Reset();
    ComponentTest::TearDown();
  }
  ShotTargeterModel* model = nullptr;
  ShotTargeter* targeter = nullptr;
  ShotTargeterTouchInput* touch = nullptr;
  ShotTarget* shotTarget = nullptr;
};

TEST_F(ShotTargeterTest, EventsAndStagingOrder) {
  std::vector<std::string> log;
  targeter->OnPlayerMovementStateChanged().Add([&](bool v) { log.push_back(std::string("movement ") + (v ? "on" : "off")); });
  model->OnMovingPlayingInTeeBoxStateChanged.Add([&](bool v) {
    log.push_back(std::string("model tee ") + (v ? "on" : "off") + ", facade " + (targeter->TeeBoxMovementActive() ? "on" : "off"));
  });
  targeter->OnTeeBoxMovementStateChanged().Add([&](bool v) { log.push_back(std::string("facade tee ") + (v ? "on" : "off")); });
  // Player movement is off at the start, so this call changes nothing and must leave no entry in
  // the log, just like the repeated call with true below.
  targeter->SetPlayerMovementActive(false);
  targeter->SetPlayerMovementActive(true);
  targeter->SetPlayerMovementActive(true);
  targeter->SetTeeBoxMovementActive(true);
  // The facade stores first, then the model raises (before its own store), then the facade.
  EXPECT_EQ(log, (std::vector<std::string>{"movement on", "model tee on, facade on", "facade tee on"}));

  int values = 0;
  model->OnValuesUpdated.Add([&] { ++values; });
  targeter->SetModelPositionsAndMode({0, 0, 0}, {3, 0, 4}, {0, 0, 10}, ShotTargeterMode::Default);
  EXPECT_EQ(values, 1);  // the mode was already set
  targeter->SetModelPositionsAndMode({0, 0, 0}, {3, 0, 4}, {0, 0, 10}, ShotTargeterMode::Putting);
  EXPECT_EQ(values, 3);  // the mode, then the reset
  // The staged target keeps z = 4 although the mode is putting with the pin at z = 10; an update
  // with the same point then moves it to 10.
  EXPECT_NEAR(targeter->TargetPosition().z, 4, 1e-4f);  // a staged putt is not projected
  EXPECT_NEAR(targeter->UpdateTargetPosition({3, 0, 4}).z, 10, 1e-4f);  // the first update is
  targeter->SetMode(ShotTargeterMode::Default);
  const Vector3 clamped = targeter->UpdateTargetPosition({0, 0, 1000});
  EXPECT_NEAR(clamped.z, 400, 1e-3f);
}

TEST_F(ShotTargeterTest, MarkerSizeFollowsDistanceAndSitsAtThePlayerWhileItMoves) {
  targeter->SetTargetingEnabled(true);
  auto& globals = Shared::ShaderGlobalsStore::Instance();
  EXPECT_EQ(globals.GetFloat(Shared::ShaderGlobalsUtil::ShotTargetAlpha), 1.0f);
  struct Case {
    float distance, factor;
  };
  // At 100 m the factor is 1 + 91 / 221 x 6, about 3.47, so the inner size is about 0.69. The
  // other two cases lie on the flat ends of the ramp: 1 at 5 m and 7 at 300 m. No frame runs
  // between the reset and the reads, so the marker has to react within the reset.
  for (const Case& c : {Case{100, 1 + 91.0f / 221 * 6}, Case{5, 1}, Case{300, 7}}) {
    SCOPED_TRACE(c.distance);
    model->ResetPositions({0, 0, 0}, {0, 0, c.distance}, {0, 0, 300});
    EXPECT_NEAR(shotTarget->DistanceScaleFactor(), c.factor, 1e-3f);
    EXPECT_NEAR(globals.GetFloat(Shared::ShaderGlobalsUtil::ShotTargetSizeInner), 0.2f * c.factor, 1e-3f);
    EXPECT_EQ(globals.GetFloat(Shared::ShaderGlobalsUtil::ShotTargetSizeOuter), 0.0f);  // at rest
  }
  targeter->SetPlayerMovementActive(true);
  // The target is still 300 m away from the last case, where the inner size was 0.2 x 7 = 1.4.
  // While the player moves, the distance factor no longer counts and the size drops to 0.2.
  EXPECT_NEAR(globals.GetFloat(Shared::ShaderGlobalsUtil::ShotTargetSizeInner), 0.2f, 1e-6f);
  // The global holds (x, z), so its y is a ground z: 0 for the player, where the target would give
  // 300.
  EXPECT_EQ(globals.GetVector(Shared::ShaderGlobalsUtil::ShotTargetPosition).y, 0.0f);  // the player's z
  // Aiming eases to the aiming look: outer = the distance factor, inner 0.
  targeter->SetPlayerMovementActive(false);
  model->SetIsActivelyTargeting(true);
  Frames(120);  // the ease ends once the gap is a millionth
  EXPECT_EQ(shotTarget->AnimationSizeFactor(), 1.0f);
  EXPECT_NEAR(globals.GetFloat(Shared::ShaderGlobalsUtil::ShotTargetSizeOuter), 7, 1e-4f);
}

TEST_F(ShotTargeterTest, DragStepsTurnAndStretchTheAim) {
  model->ResetPositions({0, 0, 0}, {0, 0, 100}, {0, 0, 300});
  touch->SetReferencePositions();
  // deltaX = 20 on a 1080-pixel screen at 400 dpi: 20 / (400 x 1080) x 5000 degrees to the right.
  touch->HandleTouchGestureDelta(20, 0);
  // With x as the first argument the angle is measured from +z towards +x, so a turn to the right
  // is positive. The expected value is 100000 / 432000, about 0.23 degrees.
  const float angle = std::atan2(model->TargetPosition().x, model->TargetPosition().z) * 57.29578f;
  EXPECT_NEAR(angle, 20.0f / (400 * 1080) * 5000, 1e-3f);
  // At 300 m an upward drag moves the target 20 times as far as at 1 m.
  auto stretch = [&](float from) {
    model->ResetPositions({0, 0, 0}, {0, 0, from}, {0, 0, 300});
    touch->SetReferencePositions();
    touch->HandleTouchGestureDelta(0, 10);
    return model->TargetPosition().z - from;
  };
  // The comparison is a ratio, so it does not depend on the screen's size or density. It holds as
  // long as the far target stays under the 400 m limit, which would cut its step short.
  const float near = stretch(1), far = stretch(300);
  EXPECT_NEAR(far / near, 20, 1e-2f);
  // A downward drag stops at 1 m.
  model->ResetPositions({0, 0, 0}, {0, 0, 5}, {0, 0, 300});
  touch->SetReferencePositions();
  // The drag is far larger than the 5 m there is to lose, so without the stop the target would
  // pass through the player and end up behind.
  touch->HandleTouchGestureDelta(0, -100000);
  EXPECT_NEAR(model->TargetPosition().z, 1, 1e-4f);
}

TEST_F(ShotTargeterTest, UnknownDensityOrAnEmptyScreenKeepsTheAimFinite) {
  struct Case {
    int width, height;
    float dpi;
    bool moves;
  };
  // Density 0 falls back to the engine's density; a size of 0 drops the step.
  for (const Case& c : {Case{1080, 2400, 0, true}, Case{0, 2400, 0, false}, Case{1080, 0, 400, false}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.dpi));
    engine::Screen::SetSize(c.width, c.height, c.dpi);
    model->ResetPositions({0, 0, 0}, {0, 0, 100}, {0, 0, 300});
    touch->SetReferencePositions();
    touch->HandleTouchGestureDelta(200, 50);
    const Vector3 t = model->TargetPosition();
    EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.y) && std::isfinite(t.z));
    // The target starts at x = 0, so a non-zero x means the sideways part of the drag was applied;
    // a dropped step leaves it exactly 0.
    EXPECT_EQ(t.x != 0, c.moves);
  }
}

TEST_F(ShotTargeterTest, SmallPointerMovesAddUpUntilTheyPassTheThreshold) {
  model->ResetPositions({0, 0, 0}, {0, 0, 100}, {0, 0, 300});
  auto& pan = *touch->PanGesture();
  // The gesture is driven by hand: the position is set first, because UpdateState is what makes
  // the touch input read it.
  pan.CurrentPosition = {100, 100};
  pan.UpdateState(Features::Gesture::GestureRecognizerState::Began);
  EXPECT_TRUE(model->IsActivelyTargeting());
  // 0.05 pixel across with the touch sensitivity of 10: 0.5, not applied; the sum is.
  pan.CurrentPosition = {100.05f, 100};
  pan.UpdateState(Features::Gesture::GestureRecognizerState::Executing);
  EXPECT_EQ(model->TargetPosition().x, 0);
  // Another 0.1 pixel adds 1.0 to the 0.5 left over, so 1.5 is applied. If the small first move
  // were thrown away instead of kept, slow drags would lose part of their way.
  pan.CurrentPosition = {100.15f, 100};
  pan.UpdateState(Features::Gesture::GestureRecognizerState::Executing);
  EXPECT_GT(model->TargetPosition().x, 0);
  pan.UpdateState(Features::Gesture::GestureRecognizerState::Ended);
  EXPECT_FALSE(model->IsActivelyTargeting());
}

TEST_F(ShotTargeterTest, TurningTouchOffEndsAimingButNotAPlayerDrag) {
  // Touch is switched on first, so that switching it off is a real change with aiming and a player
  // drag both under way.
  targeter->SetIsTouchEnabled(true);
  model->SetIsActivelyTargeting(true);
  model->SetIsActivelyMovingPlayer(true);
  targeter->SetIsTouchEnabled(false);
  EXPECT_FALSE(model->IsActivelyTargeting());
  EXPECT_TRUE(model->IsActivelyMovingPlayer());
  EXPECT_FALSE(touch->GetComponent<Features::Gesture::GestureController>()->enabled());
}

TEST_F(ShotTargeterTest, PlayerStepsScaleWithFrameTimeAndTheTeeBox) {
  // With no rotation the camera looks along +z and its right is +x, so a sideways step can be read
  // from the player's x.
  engine::Camera::main()->transform()->SetPositionAndRotation({0, 5, -10}, engine::Quaternion::identity());
  model->ResetPositions({0, 0, 0}, {0, 0, 300}, {0, 0, 300});
  targeter->SetPlayerMovementActive(true);
  touch->SetReferencePositions();
  // The frame sets the frame time that the step is multiplied by: 100 x 0.02 = 2 m. No further
  // frame runs, so the second step uses the same 0.02 s.
  Frames(1, 0.02f);
  touch->PlayerMovement(100, 0);
  const float free = model->PlayerPosition().x;
  EXPECT_NEAR(free, 100 * 0.02f, 1e-3f);  // full lateral sensitivity 250 m or more from the target
  targeter->SetTeeBoxMovementActive(true);
  // The area reaches 50 m to each side of the player, so its edges do not cut the step and the
  // difference shows the tee-box scale alone: 2 / 20 = 0.1 m.
  Features::TeeBoxMarkers::TeeBoxMarkerPoints wide;
  wide.RightMarker = {-50, 0, 50};
  wide.LeftMarker = {50, 0, 50};
  wide.BackLeft = {50, 0, -50};
  wide.BackRight = {-50, 0, -50};
  targeter->SetTeeArea(wide);
  touch->PlayerMovement(100, 0);
  EXPECT_NEAR(model->PlayerPosition().x - free, 100 * 0.02f / 20, 1e-3f);
}

}  // namespace
}  // namespace Talvik::Test
