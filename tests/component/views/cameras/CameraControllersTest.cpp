/*
 * Drives the camera controllers frame by frame on a small scene and checks which controller is
 * live, where its virtual camera stands and what reaches the output camera. A controller is built
 * inactive, wired, then woken; activating it replaces the previous one, and the brain takes up its
 * virtual camera on the next frame, with a cut if nothing was live and the fixture's one second
 * blend otherwise. The shot tests add an orchestrator that switches controllers while a playback
 * runs. Rules that need no scene are called directly as static functions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "component/ComponentFixture.h"
#include "component/views/targeting/TargetingFixture.h"
#include "engine/camrig/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "src/shared/render/ShaderGlobalsStore.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/shared/settings/DisplayOffsetSettings.h"
#include "src/shared/util/Layers.h"
#include "src/views/cameras/CameraMatrixOverride.h"
#include "src/shared/util/DestroyOnCameraChange.h"
#include "src/views/cameras/HazardCamerasOrchestrator.h"
#include "src/views/cameras/HoleIntroCameraController.h"
#include "src/views/cameras/ShotCameras.h"
#include "src/views/cameras/TargetingCameraController.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::Vector3;
using namespace Features::Cameras;
using Features::ShotSim::SimulationResult;

// An output camera with the rig and the projection shift, and controllers built the way scene
// data is: wired while inactive, then woken.
class CameraControllersTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    GameObject* out = GameObject::Create("Main Camera");
    out->SetTag("MainCamera");
    output = out->AddComponent<engine::Camera>();
    brain = out->AddComponent<engine::CameraBrain>();
    // Linear over 1 s, so that a blend is still running some frames after a switch and its weight
    // grows evenly; the projection and marker tests rely on this.
    brain->defaultBlend = {engine::BlendDefinition::Style::Linear, 1.0f};
    matrix = out->AddComponent<CameraMatrixOverride>();
  }
  void TearDown() override {
    // The offset setting is static and outlives the scene, so it is switched off here to keep one
    // test's shift out of the next.
    Shared::DisplayOffsetSettings::SetDisplayOffsetEnabled(false);
    ComponentTest::TearDown();
  }
  template <class T>
  T* Controller(const char* name, bool composer = true) {
    GameObject* go = GameObject::Create(name);
    // Must come before AddComponent: on an active object the controller would wake at once, before
    // _cam and the fields a test sets itself are in place.
    go->SetActive(false);
    auto* vcamObject = GameObject::Create(std::string(name) + "Vcam", go->transform());
    auto* vcam = vcamObject->AddComponent<engine::VirtualCamera>();
    // The composer is what carries the screen position that the portrait test reads back.
    if (composer) vcam->SetAim<engine::RotationComposer>();
    auto* controller = go->AddComponent<T>();
    controller->_cam = vcam;
    return controller;
  }
  template <class T>
  static T* Wake(T* controller) {
    // Call this only after the fields are set, as the terrain test does with the orbit radius, the
    // height and the layer mask.
    controller->gameObject()->SetActive(true);
    return controller;
  }
  // Builds a flight as a straight line from start to stop with a parabola on top. The duration has
  // to be at least 0.02 s, so that there is at least one step to divide by.
  static std::shared_ptr<SimulationResult> Flight(float duration, Vector3 from = {}, Vector3 to = {0, 0, 200}) {
    auto sim = std::make_shared<SimulationResult>();
    // The cast drops a partial step. Times are then spread as i / steps, so the last snapshot
    // still falls on the full duration.
    const int steps = static_cast<int>(duration / 0.02f);
    for (int i = 0; i <= steps; ++i) {
      Features::ShotSim::SimulationSnapshot s;
      s.Time = duration * i / steps;
      const float t = static_cast<float>(i) / steps;
      // 4t(1 - t) is 0 at both ends and 1 in the middle, so the ball peaks 30 m above the line at
      // t = 0.5.
      s.Position = from + (to - from) * t + Vector3(0, 30 * 4 * t * (1 - t), 0);
      sim->Snapshots.push_back(s);
    }
    sim->Duration = duration;
    sim->Metrics->StartPosition = from;
    sim->Metrics->StopPosition = to;
    // Straight-line distance from start to stop, 200 m with the default points; the arc does not
    // count.
    sim->Metrics->TotalDistance = (to - from).magnitude();
    return sim;
  }
  engine::Camera* output = nullptr;
  engine::CameraBrain* brain = nullptr;
  CameraMatrixOverride* matrix = nullptr;
};

TEST_F(CameraControllersTest, ActivationDisablesThePreviousControllerAndRaisesItsCamera) {
  auto* a = Wake(Controller<LookAtBallCameraController>("A"));
  auto* b = Wake(Controller<AnticipationCameraController>("B"));
  a->ActivateCamera();
  // The brain chooses its virtual camera during a frame, so its state can be checked only after
  // one has run. The controller's own state changes within ActivateCamera and is checked at once
  // below.
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a->VirtualCamera());
  b->ActivateCamera();
  EXPECT_FALSE(a->enabled());
  EXPECT_TRUE(b->enabled());
  EXPECT_EQ(CameraControllerBase::ActiveCamera(), b);
  // The anticipation camera wants no dithering, the look-at camera does.
  EXPECT_TRUE(Shared::ShaderGlobalsStore::Instance().IsKeywordEnabled(Shared::ShaderGlobalsUtil::EnvironmentalDitheringKeyword));
  // Activating the controller that is already active must not disable it as if it were the
  // previous one.
  b->ActivateCamera();
  EXPECT_TRUE(b->enabled());
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b->VirtualCamera());
  // A disabled controller's camera keeps its priority; a destroyed active one reads as none.
  EXPECT_LT(a->VirtualCamera()->priority, b->VirtualCamera()->priority);
  engine::Object::DestroyImmediate(b->gameObject());
  EXPECT_EQ(CameraControllerBase::ActiveCamera(), nullptr);
}

TEST_F(CameraControllersTest, PortraitSetsFieldOfViewAndComposerOffset) {
  auto* targeting = Wake(Controller<TargetingCameraController>("Targeting"));
  auto* anticipation = Wake(Controller<AnticipationCameraController>("Anticipation"));
  // A value unlike the 50 expected for targeting, so that the last check shows the anticipation
  // camera's lens was left alone.
  anticipation->VirtualCamera()->lens.fieldOfView = 44;
  Shared::DisplayConfig config;
  Shared::DisplayProperties portrait;
  portrait.ViewOrientation = Shared::Orientation::Portrait;
  config.PrimaryDisplayProperties = portrait;
  targeting->OnDisplayConfigUpdated(config);
  anticipation->OnDisplayConfigUpdated(config);
  EXPECT_EQ(targeting->DisplayOrientation(), Shared::Orientation::Portrait);
  EXPECT_EQ(targeting->VirtualCamera()->lens.fieldOfView, 50);
  // The portrait layout also moves the composer's aim point by 0.05 on the vertical screen axis.
  EXPECT_EQ(targeting->VirtualCamera()->Composer()->screenPosition, engine::Vector2(0, 0.05f));
  EXPECT_EQ(anticipation->VirtualCamera()->lens.fieldOfView, 44);
}

TEST_F(CameraControllersTest, ProjectionShiftFollowsTheActiveControllerAndFadesInABlend) {
  Shared::DisplayOffsetSettings::SetDisplayOffsetEnabled(true);
  Shared::DisplayOffsetSettings::SetActiveOffsetMode(Shared::DisplayOffsetMode::Right);
  Shared::DisplayOffsetSettings::SetRightDisplayOffsetValue(20);
  auto* targeting = Wake(Controller<TargetingCameraController>("Targeting"));
  auto* anticipation = Wake(Controller<AnticipationCameraController>("Anticipation"));
  targeting->ActivateCamera();
  Frames(1);
  matrix->OnPreRenderCamera();
  // An offset value of 20 to the right arrives as -0.2 in m02, the term that shifts the image
  // sideways. The first activation is a cut, so the shift is there in full.
  EXPECT_NEAR(output->projectionMatrix().m02, -0.2f, 1e-6f);
  anticipation->ActivateCamera();
  Frames(13);  // linear 1 s blend: 0.26 s after the switch... weight read back from the brain
  ASSERT_TRUE(brain->IsBlending());
  // Read back instead of computed from the frame count, so the check does not depend on the exact
  // frame on which the blend began.
  const float w = brain->ActiveBlendWeight();
  matrix->OnPreRenderCamera();
  // The anticipation camera takes no shift, so the targeting shift fades with the incoming weight:
  // at a weight of 0.25, -0.2 * 0.75 = -0.15 would be left.
  EXPECT_NEAR(output->projectionMatrix().m02, -0.2f * (1 - w), 1e-6f);
  // At 0.02 s a frame this is 1.2 s, more than the rest of the 1 s blend.
  Frames(60);
  matrix->OnPreRenderCamera();  // the first render after the blend
  EXPECT_EQ(output->projectionMatrix().m02, 0.0f);
  // A new aspect ratio resets the projection before the shift is applied again.
  targeting->ActivateCamera();
  Frames(1);
  output->SetAspect(0.5f);
  matrix->OnPreRenderCamera();
  // In a perspective matrix m00 is m11 divided by the aspect ratio. A projection left over from
  // the old aspect would fail here, even with the right shift.
  EXPECT_NEAR(output->projectionMatrix().m00, output->projectionMatrix().m11 / 0.5f, 1e-4f);
  // Expected in full one frame after the switch back, not scaled by the blend weight as on the way
  // out. A shift added twice would show as -0.4.
  EXPECT_NEAR(output->projectionMatrix().m02, -0.2f, 1e-6f);
}

TEST_F(CameraControllersTest, TargetingCameraStandsBehindTheBallAndClimbsOverTerrain) {
  GameObject* target = GameObject::Create("Target");
  // The target is not passed to the controller at any point; the test only tags it.
  target->SetTag("ShotTarget");
  target->transform()->SetPosition({0, 0, 80});
  GameObject* look = GameObject::Create("LookAt");
  auto* targeting = Controller<TargetingCameraController>("Targeting");
  targeting->_orbitRadius = 10;
  targeting->_orbitHeight = 3;
  targeting->_lookAtTarget = look->transform();
  targeting->_terrainLayerMask = Shared::Layers::Get().PhysicsTerrainLayerMask;
  Wake(targeting);
  GameObject* ball = GameObject::Create("Ball");
  ball->transform()->SetPosition({0, 0.02f, 0});
  targeting->ActivateCamera(ball->transform());
  auto near = [](Vector3 a, Vector3 b) { return (a - b).magnitude() < 1e-4f; };
  // With the target along +z, the camera stands the orbit radius of 10 behind the ball and 3 above
  // it: 0.02 + 3 = 3.02.
  EXPECT_TRUE(near(targeting->VirtualCamera()->transform()->position(), {0, 3.02f, -10}));
  // The look-at point lies 1 m ahead of the camera towards the target, at the camera's own height.
  EXPECT_TRUE(near(look->transform()->position(), {0, 3.02f, -9}));
  // The aim turned 90 degrees to the right: the camera goes round in the same frame.
  target->transform()->SetPosition({80, 0, 0});
  // One frame has to be enough. With the target along +x, 10 m behind the ball is x = -10.
  Frames(1);
  EXPECT_TRUE(near(targeting->VirtualCamera()->transform()->position(), {-10, 3.02f, 0}));
  // A bump 2 m above the ball inside the orbit radius lifts the orbit by 2 m (near the rim of
  // the cast sphere: what it overlaps where the cast starts is not reported).
  FlatGround("Bump", Shared::Layers::PhysicsTerrainLayerName, nullptr, 2.02f, 1, 8, 0);
  ball->transform()->SetPosition({0, 0.02f, 0.001f});
  Frames(1);
  // The orbit height of 3 plus the rise from the ball to the bump, 2.02 - 0.02 = 2. The height is
  // relative to the ball, so its own 0.02 does not count.
  EXPECT_NEAR(targeting->CurrentOrbitHeight(), 5.0f, 1e-3f);
}

TEST_F(CameraControllersTest, IsShotCloseByDistanceAndSpeedNearThePin) {
  struct Case {
    const char* name;
    float total;     // metres
    float miss;      // closest distance from the pin
    float speed;     // m/s there
    bool close;
  };
  // The cases pair up around the limits. On a 30 m chip 0.4 m is close and 0.6 m is not, while a
  // 120 m approach may be 2.5 m off, as long as it is slow there.
  const Case cases[] = {
      {"chip at 0.4 m, 1.5 m/s", 30, 0.4f, 1.5f, true},
      {"chip at 0.6 m", 30, 0.6f, 1.5f, false},
      {"approach stopping 2.5 m away", 120, 2.5f, 0.0f, true},
      {"approach passing 2.5 m away at 5 m/s", 120, 2.5f, 5.0f, false},
  };
  const Vector3 pin(0, 0, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulationResult sim;
    sim.Metrics->TotalDistance = c.total;
    Features::ShotSim::SimulationSnapshot a, b;
    a.Time = 1.0f;
    // Speed comes from two neighbouring snapshots: 1.5 m/s over 0.02 s puts a 0.03 m before b. At
    // speed 0 both lie on the same spot, which is the ball at rest.
    a.Position = pin + Vector3(c.miss, 0, -c.speed * 0.02f);
    b.Time = 1.02f;
    b.Position = pin + Vector3(c.miss, 0, 0);
    // A snapshot 100 m from the pin, so that the closest one has to be searched for and is not
    // simply the first.
    Features::ShotSim::SimulationSnapshot far;
    far.Position = {0, 0, 0};
    sim.Snapshots = {far, a, b};
    EXPECT_EQ(AnticipationCameraController::IsShotClose(sim, pin), c.close);
  }
  // Equal times never count.
  SimulationResult still;
  // Two copies share one time, so no speed can be worked out between them; the shot does not count
  // as close even though the ball lies on the pin.
  Features::ShotSim::SimulationSnapshot s;
  s.Position = pin;
  still.Snapshots = {s, s};
  EXPECT_FALSE(AnticipationCameraController::IsShotClose(still, pin));
}

// The orchestrator on real playbacks of made-up flights.
class ShotCamerasTest : public CameraControllersTest {
 protected:
  // Wires the orchestrator while its root is inactive, so that it wakes with the proxy and all
  // three controllers set.
  void SetUp() override {
    CameraControllersTest::SetUp();
    GameObject* root = GameObject::Create("Shots");
    root->SetActive(false);
    orchestrator = root->AddComponent<ShotCamerasOrchestrator>();
    proxy = GameObject::Create("Proxy", root->transform())->AddComponent<NonBouncingBallProxy>();
    orchestrator->_ballProxy = proxy;
    lookAt = Controller<LookAtBallCameraController>("LookAt");
    follow = Controller<FollowBallCameraController>("Follow");
    // Only the follow camera gets a follow body, which goes with the offset behind the ball that
    // its tests read.
    follow->VirtualCamera()->SetBody<engine::FollowBody>();
    anticipation = Controller<AnticipationCameraController>("Anticipation");
    for (CameraControllerBase* c : std::vector<CameraControllerBase*>{lookAt, follow, anticipation})
      c->transform()->SetParent(root->transform());
    orchestrator->_lookAtBallCam = lookAt;
    orchestrator->_followBallCam = follow;
    orchestrator->_anticipationCam = anticipation;
    // The root goes first. The controllers were created inactive themselves, so activating the
    // parent does not wake them and the loop below has to do it one by one.
    root->SetActive(true);
    for (CameraControllerBase* c : std::vector<CameraControllerBase*>{lookAt, follow, anticipation})
      c->gameObject()->SetActive(true);
    targeting = Wake(Controller<TargetingCameraController>("Targeting"));
    playbacks = GameObject::Create("Playbacks")->AddComponent<Features::ShotSim::SimPlaybackEngineProvider>();
    ball = GameObject::Create("Ball");
    Frames(1);
  }
  // Live controller names by frame after the shot, at 60 frames per second.
  std::vector<std::pair<int, std::string>> Play(float duration, int frames, int targetingAt = -1) {
    // Each run starts from the targeting camera, which also resets the scene for a test that plays
    // several flights in a row.
    targeting->ActivateCamera();
    Frames(1);
    auto* playback = playbacks->PlayOneShot(Flight(duration), ball->transform());
    orchestrator->Activate(playback, ball->transform(), {0, 0, 200});
    std::vector<std::pair<int, std::string>> changes;
    // Read after Activate, so the list holds only switches made while frames run, not one made
    // within that call.
    CameraControllerBase* last = CameraControllerBase::ActiveCamera();
    for (int f = 1; f <= frames; ++f) {
      // Happens before the frame is run. The default of -1 matches no frame, as the count starts
      // at 1.
      if (f == targetingAt) targeting->ActivateCamera();
      Frames(1, 1.0f / 60);
      // Only a change is recorded. Activating the controller that is already live adds no entry.
      if (CameraControllerBase::ActiveCamera() != last) {
        last = CameraControllerBase::ActiveCamera();
        changes.push_back({f, last ? last->name() : "none"});
      }
    }
    return changes;
  }
  ShotCamerasOrchestrator* orchestrator = nullptr;
  NonBouncingBallProxy* proxy = nullptr;
  LookAtBallCameraController* lookAt = nullptr;
  FollowBallCameraController* follow = nullptr;
  AnticipationCameraController* anticipation = nullptr;
  TargetingCameraController* targeting = nullptr;
  Features::ShotSim::SimPlaybackEngineProvider* playbacks = nullptr;
  GameObject* ball = nullptr;
};

TEST_F(ShotCamerasTest, FlightsOverFourSecondsSwitchToTheFollowCameraAtTwoSeconds) {
  struct Case {
    float duration;
    std::vector<std::pair<int, std::string>> changes;
  };
  // The look-at camera 0.2 s (12 frames) after the start; the follow camera once the playback
  // has run 2 s.
  const Case cases[] = {
      {3.9f, {{12, "LookAt"}}},
      {4.1f, {{12, "LookAt"}, {121, "Follow"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    // 300 frames are 5 s, longer than both flights, so a late switch would show up as an extra
    // entry.
    const auto changes = Play(c.duration, 300);
    // Stops the test on a different count, as the loop below indexes both lists together.
    ASSERT_EQ(changes.size(), c.changes.size());
    for (std::size_t i = 0; i < changes.size(); ++i) {
      EXPECT_EQ(changes[i].second, c.changes[i].second);
      // One frame either way is allowed for rounding in the summed frame times.
      EXPECT_NEAR(changes[i].first, c.changes[i].first, 1);
    }
    // Tests the long flight only: after its switch to the follow camera the orchestrator must have
    // disabled itself. For the short one the condition is false whatever its state.
    EXPECT_FALSE(orchestrator->enabled() && c.duration > 4);
  }
}

TEST_F(ShotCamerasTest, TheLookAtCameraTakesOverAfterTheWaitEvenIfTargetingResumed) {
  const auto changes = Play(3.0f, 30, 5);  // targeting activated again at frame 5
  // Targeting is still live at frame 5, so activating it again is no change, and a flight of 3 s
  // is too short for the follow camera. That leaves the look-at switch alone.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].second, "LookAt");
  EXPECT_NEAR(changes[0].first, 12, 1);
}

TEST_F(ShotCamerasTest, FollowOffsetTurnsForAStraightDriveAndKeepsClearOfTheGround) {
  // A surface at height 0 for the clearance checks, so heights in this test are also heights over
  // the ground.
  FlatGround("Ground", Shared::Layers::PhysicsTerrainLayerName, nullptr, 0, 1000);
  struct Case {
    const char* name;
    Vector3 ball, target;
    bool turned;
  };
  // 0.0872665 is 5 degrees in radians. The flight itself runs along +z in both cases, so only the
  // target moves off the line.
  const Case cases[] = {{"down the target line", {0, 10, 100}, {0, 0, 200}, true},
                        {"5 degrees off the line", {0, 10, 100}, {200 * std::sin(0.0872665f), 0, 200 * std::cos(0.0872665f)}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ball->transform()->SetPosition(c.ball);
    follow->ActivateCamera(ball->transform(), c.target, *Flight(5));
    // Points from the target to the ball. Flattened and normalized, it gives the offset without a
    // turn: 5 m behind the ball and 2 m up, (0, 2, -5) in the first case.
    Vector3 a = c.ball - c.target;
    a.y = 0;
    a = a.normalized();
    const Vector3 straight(5 * a.x, 2, 5 * a.z);
    // Both offsets are flattened first, so only the turn about the vertical counts. The angle has
    // no sign: the check fixes the 2 degrees but not the side.
    const float angle = Vector3::Angle(Vector3(straight.x, 0, straight.z),
                                       Vector3(follow->TargetOffset().x, 0, follow->TargetOffset().z));
    EXPECT_NEAR(angle, c.turned ? 2.0f : 0.0f, 1e-2f);
  }
  // The ball 0.5 m over the ground: the camera would be 2.5 m up; below 1 m it is pulled up.
  ball->transform()->SetPosition({0, 0.5f, 100});
  follow->ActivateCamera(ball->transform(), {0, 0, 200}, *Flight(5));
  // Follows the ball directly, so moving the ball sets the height that the clearance is measured
  // from.
  follow->VirtualCamera()->follow = ball->transform();
  ball->transform()->SetPosition({0, -1.8f, 100});  // the target point 0.2 m over the ground
  // The offset of 2 would leave the camera at -1.8 + 2 = 0.2 m. Reaching 1 m takes an offset of
  // 2.8, and half of that gap gives 2.4.
  follow->UpdateGroundClearance(0.01f);
  // Half the gap per frame at 0.01 s, never below 0.2 m over the ground.
  EXPECT_NEAR(follow->CurrentOffset().y, 2.0f + (2.8f - 2.0f) * 0.5f, 1e-4f);
  // Twice the time step closes the whole gap that is left, from 2.4 to 2.8, and does not
  // overshoot.
  follow->UpdateGroundClearance(0.02f);
  EXPECT_NEAR(follow->CurrentOffset().y, 2.8f, 1e-4f);
}

TEST_F(ShotCamerasTest, TheProxyStaysLowAfterTheFirstBounce) {
  FlatGround("Ground", Shared::Layers::PhysicsTerrainLayerName, nullptr, 0, 1000);
  proxy->StartTracking(ball->transform());
  // Up to 8, down to 0.1, then up again: the rise to 1.0 after the descent is what marks the
  // bounce.
  const float heights[] = {5, 8, 6, 0.1f, 1.0f, 0.5f};
  std::vector<float> seen;
  for (float h : heights) {
    ball->transform()->SetPosition({0, h, 10});
    // Each height gets a frame of its own, so the proxy sees the turn from falling to rising.
    Frames(1);
    seen.push_back(proxy->transform()->position().y);
  }
  EXPECT_EQ(proxy->Phase(), ShotTrackingPhase::Grounded);
  EXPECT_NEAR(seen[2], 6, 1e-4f);    // descending, still the ball
  EXPECT_NEAR(seen[4], 0.2f, 1e-3f);  // bounced: a fifth of its height
  // The fifth still applies as the ball drops again: 0.5 / 5 = 0.1.
  EXPECT_NEAR(seen[5], 0.1f, 1e-3f);
}

TEST_F(CameraControllersTest, DestroyOnCameraChangeGoesOnACutOnly) {
  // A Ref reads as false once its object is destroyed, so it can be tested afterwards, where a raw
  // pointer could not.
  engine::Ref<GameObject> marker(GameObject::Create("Marker"));
  marker->AddComponent<Shared::DestroyOnCameraChange>();
  auto* a = Wake(Controller<LookAtBallCameraController>("A"));
  auto* b = Wake(Controller<AnticipationCameraController>("B"));
  a->ActivateCamera();
  Frames(1);  // nothing was live: a cut
  EXPECT_FALSE(marker);
  engine::Ref<GameObject> second(GameObject::Create("Second"));
  second->AddComponent<Shared::DestroyOnCameraChange>();
  // The first controller is live by now, so the change uses the default blend and the marker has
  // to survive.
  b->ActivateCamera();
  Frames(1);  // a blend
  EXPECT_TRUE(second);
}

}  // namespace
}  // namespace Talvik::Test

namespace Talvik::Test {
namespace {

TEST_F(CameraControllersTest, HoleIntroLengthFollowsTheDoglegAndAHoleWithoutOneEndsAtOnce) {
  EXPECT_FLOAT_EQ(HoleIntroCameraController::AnimationDurationFor(400), 12);
  // In proportion to the 12 s for 400, 150 would take 4.5 s and 600 would take 18 s. The expected
  // times stay in the narrower range of 6 to 14 s.
  EXPECT_FLOAT_EQ(HoleIntroCameraController::AnimationDurationFor(150), 6);
  EXPECT_FLOAT_EQ(HoleIntroCameraController::AnimationDurationFor(600), 14);
  auto* intro = Wake(Controller<HoleIntroCameraController>("Intro"));
  engine::LogCapture log;
  int completed = 0;
  intro->ActivateCamera([&] { ++completed; });  // no hole loaded: no path to fly
  // No frame has run yet, so the callback must have been called from within ActivateCamera. A
  // caller has to be ready for that before the call returns.
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(intro->IsPlaying());
  EXPECT_TRUE(log.ContainsSubstring("Hole intro: the hole has no active dogleg line"));
  Frames(3);
  // Later frames must not report the end a second time.
  EXPECT_EQ(completed, 1);
}

TEST_F(CameraControllersTest, HazardViewsStandBehindAndAboveTheSpots) {
  // The view direction decides what counts as behind: looking along +z, the hazard cameras stand
  // at a smaller z than their spots.
  output->transform()->SetPositionAndRotation({0, 10, -50}, engine::Quaternion::identity());  // looking +z
  GameObject* root = GameObject::Create("Hazard");
  auto* hazard = root->AddComponent<HazardCamerasOrchestrator>();
  hazard->_stage1Cam = GameObject::Create("Stage1", root->transform())->AddComponent<engine::VirtualCamera>();
  hazard->_stage2Cam = GameObject::Create("Stage2", root->transform())->AddComponent<engine::VirtualCamera>();
  struct Case {
    float apart;
    Vector3 stage1, stage2;
  };
  // Points 10 m apart put stage 1 at 20 m up and 20 m back from the spot, and 40 m apart at 50 and
  // 50. Stage 2 keeps that height over the drop point but stands a quarter as far back, 5 m and
  // 12.5 m.
  for (const Case& c : {Case{10, {0, 20, 80}, {10, 20, 95}}, Case{40, {0, 50, 50}, {40, 50, 87.5f}}}) {
    SCOPED_TRACE(c.apart);
    const Vector3 spot(0, 0, 100), drop(c.apart, 0, 100);
    hazard->ActivateHazardLocationView(spot, drop);
    EXPECT_LT((hazard->_stage1Cam->transform()->position() - c.stage1).magnitude(), 1e-3f);
    EXPECT_LT((hazard->_stage2Cam->transform()->position() - c.stage2).magnitude(), 1e-3f);
    // Stage 2 is placed already but stays off until the adjusted location is asked for.
    EXPECT_TRUE(hazard->_stage1Cam->gameObject()->activeSelf());
    EXPECT_FALSE(hazard->_stage2Cam->gameObject()->activeSelf());
  }
  hazard->ActivateAdjustedLocationView();
  EXPECT_TRUE(hazard->_stage2Cam->gameObject()->activeSelf());
  // Switches off the whole root object, and with it both cameras, which are its children.
  hazard->Deactivate();
  EXPECT_FALSE(root->activeSelf());
}

TEST_F(CameraControllersTest, ShotFeedbackStandsBesideAndAboveTheShot) {
  // The factors scale with the shot length of 200: 1 gives 200 to the side and 200 up, and the
  // last argument moves the camera 0.1 * 200 = 20 along the shot.
  EXPECT_LT((ShotFeedbackCameraController::CalculateCameraPosition({0, 0, 0}, {0, 0, 200}, {1, 1, 0}, 0.1f) -
             Vector3(200, 200, 20)).magnitude(), 1e-3f);
  // A negative third factor goes back past the start: -0.55 * 200 = -110.
  EXPECT_LT((ShotFeedbackCameraController::CalculateCameraPosition({0, 0, 0}, {0, 0, 200}, {0.5f, 0.8f, -0.55f}, 0) -
             Vector3(100, 160, -110)).magnitude(), 1e-3f);
  // A shot of no length has no direction. The result must be the point itself, exactly, and not
  // NaN.
  EXPECT_EQ(ShotFeedbackCameraController::CalculateCameraPosition({1, 2, 3}, {1, 2, 3}, {1, 1, 1}, 0.5f), Vector3(1, 2, 3));
}

}  // namespace
}  // namespace Talvik::Test
