/*
 * Builds the aim scenes in code and drives a repeating cycle in them: stage a ball on the tee, let
 * the target be dragged, simulate an incoming shot, play its flight, then stage the next ball. The
 * hole's load event starts the cycle and the end of each playback continues it. Between shots,
 * _ball holds the staged ball; it is null during a flight, which is how a shot arriving too early
 * is turned away. The chosen target carries over from one ball to the next. The build functions
 * create the objects and wire their fields, since there is no scene data to do so.
 */
#include "src/scenes/AimScene.h"

#include <cmath>
#include <cstdio>

#include "engine/camrig/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/FontLibrary.h"
#include "src/ballflight/detector/ShotDetectorChannelSO.h"
#include "src/ballflight/sim/ShotSimUtility.h"
#include "src/environment/layout/DoglegLine.h"
#include "src/environment/layout/DoglegLines.h"
#include "src/environment/layout/Pins.h"
#include "src/environment/layout/TeeBoxes.h"
#include "src/modes/training/SimulationResultExtensions.h"
#include "src/scenes/HoleScene.h"
#include "src/scenes/HoleScoring.h"
#include "src/scenes/MapViewTemplate.h"
#include "src/scenes/PlaybackEffects.h"
#include "src/scenes/ShotSimulation.h"
#include "src/shared/input/GestureController.h"
#include "src/shared/ui/AnimatedPanel.h"
#include "src/shared/util/Layers.h"
#include "src/views/targeting/ShotTargeterProvider.h"
#include "src/views/targeting/ShotTargeterTouchInput.h"

namespace Talvik::Scenes {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace Features;

// Only starts the load. The first ball is staged by the load-finished handler registered in
// OnEnable.
void AimHarnessDriver::Start() {
  if (holeMap) holeMap->LoadHole("assets://TargetRange/Sample/Hole01.zip");
}

void AimHarnessDriver::OnEnable() {
  _shotToken = ShotDetector::ShotDetectorChannelSO::Asset()->OnShot.Add(
      this, [this](const std::shared_ptr<Shared::BaseFullShotDataDTO>& shot) { OnShot(shot); });
  // The load can finish before the shot targeter's first frame, which hides the marker: stage
  // on the frame after.
  if (holeMapChannel)
    _loadToken = holeMapChannel->OnLoadHoleMapFinished.Add(this, [this] { StartCoroutine(NextBallAfter(0)); });
  // Each drag's outcome, for checking the aim without pictures.
  if (Targeting::ShotTargeter* t = targeter.get(); t && t->Model())
    _aimToken = t->Model()->OnTargetingStateChanged.Add(this, [this](bool aiming) {
      // The event reports both the start and the end of aiming; logging only on false gives one
      // line per drag.
      if (!aiming) LogAim();
    });
  _cameraToken = engine::CameraBrain::CameraActivated().Add(this, [](const engine::CameraActivation& a) {
    if (a.incoming) engine::Log::Info("Aim harness: live camera " + a.incoming->name());
  });
}

// The heading is the angle from the z axis towards x, seen from the player. A target 10 to the x
// side and 10 ahead in z gives 45 degrees, and one straight along negative x gives -90. The factor
// 57.29578 turns radians into degrees.
void AimHarnessDriver::LogAim() const {
  Targeting::ShotTargeter* t = targeter.get();
  Targeting::ShotTargeterModel* model = t ? t->Model() : nullptr;
  if (!model) return;
  const Vector3 p = model->PlayerPosition(), a = model->TargetPosition();
  char text[160];
  std::snprintf(text, sizeof text, "Aim harness: aim at (%.2f, %.2f, %.2f), %.2f m, heading %.2f degrees", a.x, a.y, a.z,
                model->Values.PlayerTargetDistanceMeters, std::atan2(a.x - p.x, a.z - p.z) * 57.29578f);
  engine::Log::Info(text);
}

// Each handler is removed by the token kept from OnEnable. The targeter is checked again because
// it may be gone by now, and its model's event with it.
void AimHarnessDriver::OnDisable() {
  ShotDetector::ShotDetectorChannelSO::Asset()->OnShot.Remove(_shotToken);
  if (holeMapChannel) holeMapChannel->OnLoadHoleMapFinished.Remove(_loadToken);
  engine::CameraBrain::CameraActivated().Remove(_cameraToken);
  if (Targeting::ShotTargeter* t = targeter.get(); t && t->Model()) t->Model()->OnTargetingStateChanged.Remove(_aimToken);
}

// Switches the targeter's aiming, panels and touch together: on once a ball is staged, off while
// it flies, so that the target cannot be dragged during a flight.
void AimHarnessDriver::SetTargeterActive(bool active) {
  Targeting::ShotTargeter* t = targeter.get();
  if (!t) return;
  t->SetShouldAdjustDistancePanelsForPinPosition(active);
  t->SetTargetingEnabled(active);
  t->SetDistancePanelsEnabled(active);
  t->SetIsTouchEnabled(active);
}

// Needs a tee, an active pin, the ball source and the targeter; the dogleg line and the camera are
// optional. The checks come before any change, so a failed call leaves the previous ball and
// target as they were.
void AimHarnessDriver::StageBall() {
  auto* tees = holeMap ? holeMap->TeeBoxes() : nullptr;
  auto* pins = holeMap ? holeMap->Pins() : nullptr;
  auto* doglegs = holeMap ? holeMap->DoglegLines() : nullptr;
  engine::Transform* tee = tees && tees->Count() > 0 ? tees->Item(0) : nullptr;
  engine::Transform* pin = pins ? pins->ActivePin() : nullptr;
  if (!tee || !pin || !balls || !targeter) {
    engine::Log::Warning("Aim harness: no hole loaded, no ball staged.");
    return;
  }
  // The tee gives a point on the surface and a ball's position is its centre, so it is raised by
  // one radius to rest on top.
  const Vector3 ballPosition = tee->position() + Vector3::up() * Ball::GolfBall::TypicalBallRadius;
  // Runs for the first ball only. Later balls start from the target that OnShot saved, so the
  // player's aim is kept.
  if (!_hasTarget) {
    HoleMap::DoglegLine* line = doglegs ? doglegs->ActiveDoglegLine() : nullptr;
    engine::Transform* top = line ? line->LastPoint() : nullptr;
    // The first target lies halfway from the ball to the last point of the active dogleg line, or
    // to the pin if there is no such point. With the ball at z 0 and that point at z 300, it is at
    // z 150.
    _target = ((top ? top->position() : pin->position()) + ballPosition) * 0.5f;
    _hasTarget = true;
  }
  Ball::GolfBall* ball = balls->CreateBall(ballPosition, false);
  if (!ball) return;
  _ball = ball;
  // The positions are set before targeting is switched on, so the new ball does not start with the
  // previous one's values.
  targeter->SetModelPositionsAndMode(ballPosition, _target, pin->position(), Targeting::ShotTargeterMode::Default);
  SetTargeterActive(true);
  if (auto* camera = targetingCamera.get()) camera->ActivateCamera(ball->transform());
}

// Works in two stages. Until the simulation has given a result, any failure returns with the ball
// still staged, so the next shot can use it. After that the ball counts as flying, and the end of
// the playback brings the next one.
void AimHarnessDriver::OnShot(const std::shared_ptr<Shared::BaseFullShotDataDTO>& shot) {
  Ball::GolfBall* ball = _ball.get();
  Targeting::ShotTargeter* t = targeter.get();
  if (!shot || !ball || !t || !simulator || !playbacks) {
    engine::Log::Warning("Aim harness: no ball staged, shot dropped.");
    return;
  }
  // Saved for three uses: the shot conditions, the shot cameras, and the starting target of the
  // next ball.
  _target = t->TargetPosition();
  const Vector3 start = ball->transform()->position();
  auto conditions = ShotSim::ShotSimUtility::GetShotConditions(shot.get(), start, _target, Shared::ShotPowerPenalty::None);
  // Shot data that yields no conditions is logged in full and dropped; the ball and the aim stay
  // ready.
  if (!conditions) {
    engine::Log::Error("Unrecognized ShotData: " + shot->ToJSON());
    return;
  }
  auto result = simulator->RunSingleSimulation(conditions, 4000, std::nullopt, false);
  if (!result) return;
  // Sent as soon as the result exists, so the receiver does not have to wait for the playback to
  // end.
  GameModes::Training::SimulationResultExtensions::SendNotificationToNative(*result, *shot);
  SetTargeterActive(false);
  _ball = nullptr;  // flying: the next ball is staged after the playback
  // Kept apart from _ball so that NextBallAfter can remove this ball later, while _ball stays null
  // and blocks further shots.
  _flown = ball;
  ShotSim::SimPlaybackEngine* playback =
      playbacks->PlayOneShot(result, ball->transform(), nullptr, [this](ShotSim::SimPlaybackEngine*) {
        engine::Log::Info("Aim harness: playback over");
        StartCoroutine(NextBallAfter(NextBallDelay));
      });
  // The cameras come after PlayOneShot because they follow the playback it returns; without one
  // they are left alone.
  if (auto* cameras = shotCameras.get(); cameras && playback)
    cameras->Activate(playback, ball->transform(), _target, std::nullopt);
}

// Serves both the first ball and the later ones. After the hole loads there is no flown ball yet,
// so it only stages; after a playback it also clears the old ball.
engine::Routine AimHarnessDriver::NextBallAfter(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  // The last shot's ball and its trail go with the next ball, as on a range mat.
  if (Ball::GolfBall* flown = _flown.get()) engine::Object::Destroy(flown->gameObject());
  // Comes after the removal, so the old ball is already marked for destruction when the new one
  // appears on the tee.
  StageBall();
}

namespace {

// A virtual camera on its own object under `parent`, aimed by a composer unless `aimed` is false.
// The shot cameras start below the targeting camera, which is live from the first frame.
engine::VirtualCamera* MakeVcam(const char* name, engine::Transform* parent, bool aimed, int priority = 0) {
  GameObject* go = GameObject::Create(name, parent);
  auto* vcam = go->AddComponent<engine::VirtualCamera>();
  vcam->priority = priority;
  vcam->lens = {35, 0.1f, 3000};
  if (aimed) vcam->SetAim<engine::RotationComposer>().damping = 0.1f;
  return vcam;
}

// Makes one centred label. Its position is relative to its anchor in the parent, so the labels of
// a panel move along with it.
engine::Text* PanelText(const char* name, engine::Transform* parent, Vector2 at, Vector2 size, float fontSize) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetAnchoredPosition(at);
  rect->SetSizeDelta(size);
  auto* text = go->AddComponent<engine::Text>();
  text->SetFont(engine::FontLibrary::MainFont());
  text->SetFontSize(fontSize);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  return text;
}

}  // namespace

// Builds the targeter's object tree under one root and returns the targeter component on it. The
// same model goes to the targeter, the touch input, the marker and the distance panels, so they
// all work from one set of positions; giving one of them another model would cut it off from the
// drags.
Targeting::ShotTargeter* BuildShotTargeter(const std::shared_ptr<HoleMap::HoleMapChannelSO>& channel) {
  GameObject* root = GameObject::Create("ShotTargeter");
  auto* model = root->AddComponent<Targeting::ShotTargeterModel>();
  auto* targeter = root->AddComponent<Targeting::ShotTargeter>();
  root->AddComponent<Targeting::ShotTargeterProvider>();
  targeter->_model = model;

  GameObject* touch = GameObject::Create("TouchInput", root->transform());
  touch->AddComponent<Gesture::GestureController>();
  touch->AddComponent<Targeting::ShotTargeterTouchInput>()->_model = model;

  GameObject* marker = GameObject::Create("ShotTarget", root->transform());
  marker->SetTag("ShotTarget");
  auto* shotTarget = marker->AddComponent<Targeting::ShotTarget>();
  shotTarget->_model = model;
  targeter->_shotTarget = shotTarget;

  auto* green = root->AddComponent<Targeting::GreenHitDetector>();
  green->holeMapChannel = channel;
  targeter->_greenHitDetector = green;

  GameObject* canvasObject = GameObject::Create("ShotTargetUI", root->transform());
  canvasObject->AddComponent<engine::Canvas>();
  auto* canvasRect = canvasObject->AddComponent<engine::RectTransform>();
  targeter->_shotTargetUI = canvasRect;
  GameObject* panelObject = GameObject::Create("DistancePanel", canvasObject->transform());
  auto* panelRect = panelObject->AddComponent<engine::RectTransform>();
  panelRect->SetSizeDelta({180, 64});
  // Puts the pivot at the bottom centre, so the panel's 64 units of height rise above the point
  // where it is placed.
  panelRect->SetPivot({0.5f, 0});
  auto* background = panelObject->AddComponent<engine::Image>();
  auto* animator = panelObject->AddComponent<Shared::AnimatedPanel>();
  animator->_rectTransform = panelRect;
  animator->_canvasRectTransform = canvasRect;
  animator->_animateAlpha = false;
  animator->_disableCanvasOnHide = false;
  auto* panels = panelObject->AddComponent<Targeting::TargetDistancePanels>();
  panels->_animator = animator;
  panels->_model = model;
  panels->_shotTargetTransform = marker->transform();
  // One rect serves as the panel, as its measured rect and as the animator's target, so moving or
  // resizing it affects all three.
  panels->_distancePanel = panelRect;
  panels->_distancePanelRect = panelRect;
  panels->_distancePanelBackground = background;
  // The offsets are laid out against the 180-wide panel. With centred anchors and pivots, the
  // distance label spans -80 to 20 and its unit 25 to 75, so the two sit side by side inside the
  // panel's -90 to 90. Changing a width means checking its neighbour.
  panels->_playerTargetDistanceText = PanelText("Distance", panelObject->transform(), {-30, 0}, {100, 60}, 40);
  panels->_playerTargetDistanceUnitText = PanelText("DistanceUnit", panelObject->transform(), {50, -8}, {50, 30}, 20);
  panels->_playerTargetElevationText = PanelText("Elevation", panelObject->transform(), {120, 0}, {60, 30}, 18);
  panels->_playerTargetElevationUnitText = PanelText("ElevationUnit", panelObject->transform(), {160, 0}, {40, 30}, 14);
  panels->_targetPinLeftRightText = PanelText("LeftRight", panelObject->transform(), {0, -40}, {60, 24}, 16);
  // The marker was created before the panels, so its links to them are filled in here, while the
  // panels received the marker's transform above. Each needs the other, so neither could be wired
  // completely when it was made.
  targeter->_targetDistancePanels = panels;
  shotTarget->_targetDistancePanels = panels;
  shotTarget->_distancePanelTransform = panelRect;
  return targeter;
}

// Creates the targeting camera and the three shot cameras, wires each to its controller, and
// returns the two components that the driver calls: one when a ball is staged, the other when a
// shot is played.
AimCameraRig BuildAimCameraRig() {
  // The targeting camera: the pivot on the ball, its virtual camera and look-at point beside it.
  GameObject* pivot = GameObject::Create("TargetingCameraPivot");
  auto* targeting = pivot->AddComponent<Cameras::TargetingCameraController>();
  engine::VirtualCamera* targetingVcam = MakeVcam("TargetingCamera", nullptr, true);
  GameObject* lookAt = GameObject::Create("TargetingLookAt");
  // The camera and its controller share this transform: when the controller moves the point, the
  // composer turns the camera towards it.
  targetingVcam->lookAt = lookAt->transform();
  targeting->_cam = targetingVcam;
  targeting->_lookAtTarget = lookAt->transform();
  targeting->_orbitRadius = 8;
  targeting->_orbitHeight = 2.5f;
  targeting->_terrainLayerMask = Shared::Layers::Get().PhysicsTerrainLayerMask;

  // The shot cameras under their orchestrator; they move beside it when it wakes.
  GameObject* shots = GameObject::Create("ShotCameras");
  auto* orchestrator = shots->AddComponent<Cameras::ShotCamerasOrchestrator>();
  GameObject* proxyObject = GameObject::Create("BallProxy", shots->transform());
  orchestrator->_ballProxy = proxyObject->AddComponent<Cameras::NonBouncingBallProxy>();
  GameObject* lookAtObject = GameObject::Create("LookAtBallController", shots->transform());
  auto* lookAtBall = lookAtObject->AddComponent<Cameras::LookAtBallCameraController>();
  lookAtBall->_cam = MakeVcam("LookAtBallCamera", lookAtObject->transform(), true, -1);
  // The vantage point: where the targeting camera stood when the shot was struck.
  lookAtBall->_trackingTarget = targetingVcam->transform();
  orchestrator->_lookAtBallCam = lookAtBall;
  GameObject* followObject = GameObject::Create("FollowBallController", shots->transform());
  auto* followBall = followObject->AddComponent<Cameras::FollowBallCameraController>();
  engine::VirtualCamera* followVcam = MakeVcam("FollowBallCamera", followObject->transform(), true, -1);
  // The follow camera is the only one here given a body as well as an aim, so it trails its target
  // as well as turning towards it.
  followVcam->SetBody<engine::FollowBody>().damping = 0.3f;
  followBall->_cam = followVcam;
  orchestrator->_followBallCam = followBall;
  GameObject* anticipationObject = GameObject::Create("AnticipationController", shots->transform());
  auto* anticipation = anticipationObject->AddComponent<Cameras::AnticipationCameraController>();
  anticipation->_cam = MakeVcam("AnticipationCamera", anticipationObject->transform(), true, -1);
  orchestrator->_anticipationCam = anticipation;
  return {targeting, orchestrator};
}

namespace {

// The hole is built first because its map and mixer are handed to the parts that follow. The
// channel is stored on the driver before the targeter and the map use it, so that they listen to
// the same load event as the driver.
void BuildAimScene(bool withMap) {
  {
    HoleScene hole = BuildHoleScene();
    GameObject* root = GameObject::Create("AimHarness");
    auto* driver = root->AddComponent<AimHarnessDriver>();
    driver->holeMap = hole.holeMap;
    driver->holeMapChannel = HoleMapChannel();
    driver->simulator = BuildShotSimulator();
    BuildHoleScoring(hole.holeMap);
    GameObject* playbackObject = GameObject::Create("SimPlaybackEngineProvider", root->transform());
    driver->playbacks = playbackObject->AddComponent<ShotSim::SimPlaybackEngineProvider>();
    driver->balls = BuildPlaybackEffects(root->transform(), *hole.mixer).balls;
    // A shot that overlaps the next ball must not remove the ball still flying.
    driver->balls->_forceOnlyOneBallAtATime = false;
    driver->targeter = BuildShotTargeter(driver->holeMapChannel);

    const AimCameraRig rig = BuildAimCameraRig();
    driver->targetingCamera = rig.targeting;
    driver->shotCameras = rig.shotCameras;

    // The map: its snapshots taken once the hole has loaded, shown by a harness message.
    if (withMap) AddMapViewToScene(driver->holeMapChannel);
  }
}

}  // namespace

// Registering only stores the two builders under their names; the objects are created when a scene
// is built. Both share one function and differ only in whether the map view is added.
void RegisterAimScene() {
  engine::SceneManager::RegisterScene(AimSceneName, [](engine::Scene&) { BuildAimScene(false); });
  engine::SceneManager::RegisterScene(AimMapSceneName, [](engine::Scene&) { BuildAimScene(true); });
}

}  // namespace Talvik::Scenes
