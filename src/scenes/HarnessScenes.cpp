/*
 * Builds three test scenes in code, along with the drivers that let a script operate two of them
 * by message. A builder creates the objects and wires their fields; the drivers then look objects
 * up by name or through those fields and write what they find to the log. Names such as
 * "DoglegCamera" and "MovementResult" therefore tie the builders to CameraHarnessDriver::Report
 * and must change in both places. Where a component needs its fields when it wakes, its object is
 * kept inactive until they are set.
 */
#include "src/scenes/HarnessScenes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/camrig/CameraBrain.h"
#include "engine/camrig/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MessageTable.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/FontLibrary.h"
#include "src/ballflight/ball/GolfBallManager.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "src/devtools/CameraTestController.h"
#include "src/devtools/DEBUGCamera.h"
#include "src/devtools/DevGesturesVisualizer.h"
#include "src/devtools/DeveloperMapsProvider.h"
#include "src/devtools/EditorTlogStartLevel.h"
#include "src/devtools/GestureControllerTest.h"
#include "src/devtools/PlaceCameraOnDogleg.h"
#include "src/devtools/Raycaster.h"
#include "src/devtools/RunGameModeInEditor.h"
#include "src/devtools/ShotLineCacheTest.h"
#include "src/devtools/TestAllObjects.h"
#include "src/devtools/TestHazardDrop.h"
#include "src/devtools/TestValidatePlayerMovement.h"
#include "src/modes/training/TrainingModeShotLineCache.h"
#include "src/scenes/AimScene.h"
#include "src/scenes/HoleScene.h"
#include "src/scenes/PlaybackEffects.h"
#include "src/shared/input/GestureController.h"
#include "src/shared/util/Layers.h"
#include "src/views/cameras/HoleIntroCameraController.h"

namespace Talvik::Scenes {

using engine::GameObject;
using engine::Vector3;
using namespace Features;

namespace {

// Coordinates are rounded to two decimals. snprintf cuts the text at 95 characters, so enormous
// values shorten the result instead of overrunning the buffer.
std::string Point(const Vector3& p) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return text;
}

void Say(const std::string& text) { engine::Log::Info("Camera harness: " + text); }

// Gives null when no object of that name is found; Report then leaves out that line.
engine::Transform* Named(const char* name) {
  GameObject* go = GameObject::Find(name);
  return go ? go->transform() : nullptr;
}

}  // namespace

// Raises the ball by one radius above the tee point, so that it rests on the surface instead of
// being sunk halfway into it. Without a ball manager no ball is made and the controller's own ball
// field stays as it was.
void CameraHarnessDriver::Start() {
  Ball::GolfBallManager* manager = balls.get();
  Ball::GolfBall* ball = manager ? manager->CreateBall(TeePosition + Vector3::up() * Ball::GolfBall::TypicalBallRadius, false)
                                 : nullptr;
  if (auto* c = controller.get(); c && ball) c->_ball = ball->transform();
}

// Each part stands alone: a missing object drops its own line and the rest is still logged. The
// live camera line comes last and is written in every case, with "none" when there is no brain or
// no active camera, so a script can take it as the end of the report.
void CameraHarnessDriver::Report() {
  if (GameObject* go = GameObject::Find("DEBUGCamera"))
    if (auto* free = go->GetComponent<Developer::DEBUGCamera>()) {
      char angles[64];
      std::snprintf(angles, sizeof angles, " yaw %.2f pitch %.2f", free->yaw, free->pitch);
      Say("DEBUGCamera at " + Point(go->transform()->position()) + angles);
    }
  if (engine::Transform* dogleg = Named("DoglegCamera"))
    Say("DoglegCamera at " + Point(dogleg->position()) + " looking " + Point(dogleg->forward()));
  if (engine::Transform* target = Named("RaycastTarget")) Say("RaycastTarget at " + Point(target->position()));
  if (engine::Transform* result = Named("MovementResult")) Say("MovementResult at " + Point(result->position()));
  // No line means the probe is not in the scene; "none" means it is there but holds no drop
  // position.
  if (auto* drop = engine::FindObjectOfType<GameModes::Test::TestHazardDrop>())
    Say("hazard drop " + (drop->LastDropPosition() ? Point(*drop->LastDropPosition()) : std::string("none")));
  auto* brain = engine::FindObjectOfType<engine::CameraBrain>();
  engine::VirtualCamera* live = brain ? brain->ActiveVirtualCamera() : nullptr;
  Say("live camera " + (live ? live->name() : std::string("none")));
}

// Splits at the last blank so that names may contain blanks: "Main Camera 1,2,3" moves "Main
// Camera" to (1, 2, 3). The coordinates themselves must have none: "Ball 1, 2, 3" leaves just "3"
// to parse and is refused.
void CameraHarnessDriver::Move(const std::string& argument) {
  const auto blank = argument.rfind(' ');
  Vector3 p;
  // The checks run left to right, so p is read only once all three numbers have been stored. The
  // finite test is needed because %f also accepts "nan" and "inf", which would spoil the
  // transform.
  const bool parsed = blank != std::string::npos &&
                      std::sscanf(argument.c_str() + blank + 1, "%f,%f,%f", &p.x, &p.y, &p.z) == 3 &&
                      std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
  GameObject* go = parsed ? GameObject::Find(argument.substr(0, blank)) : nullptr;
  // One message covers both malformed text and a name that was not found; nothing has been moved
  // in either case.
  if (!go) {
    engine::Log::Error("Camera harness: Move takes NAME X,Y,Z of an active object, not '" + argument + "'.");
    return;
  }
  go->transform()->SetPosition(p);
}

// The name must be that of the object carrying the virtual camera itself: "HoleIntroVcam" works,
// while its parent "HoleIntroCamera" holds the controller and is refused.
void CameraHarnessDriver::Watch(const std::string& name) {
  GameObject* go = GameObject::Find(name);
  auto* vcam = go ? go->GetComponent<engine::VirtualCamera>() : nullptr;
  if (!vcam) {
    engine::Log::Error("Camera harness: no virtual camera named '" + name + "'.");
    return;
  }
  vcam->Prioritize();
}

const engine::MessageTable* CameraHarnessDriver::Messages() const {
  using T = CameraHarnessDriver;
  // Built on the first call and shared by every instance, as it holds member pointers and no
  // object state. A new command has to be entered here to be reachable by message.
  static const auto table = engine::MessageTable::Of<T>({
      {"Report", &T::Report},
      {"Move", &T::Move},
      {"Watch", &T::Watch},
  });
  return &table;
}

// Logs line by line so that every line of the display carries the prefix. For "a\nb" the first
// pass logs "a" and sets start to 2, the second finds no newline and logs "b", and start becomes
// 4, past the size of 3, which ends the loop. Empty text still gives one empty line, because the
// condition is <=.
void GestureHarnessDriver::Report() {
  const engine::Text* display = _display.get();
  if (!display) return;
  std::string text = display->text();
  for (std::size_t start = 0; start <= text.size();) {
    // Without a further newline, find returns npos, the largest size_t, and min brings it back to
    // the end of the text.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    engine::Log::Info("Gesture harness: " + text.substr(start, end - start));
    start = end + 1;
  }
}

const engine::MessageTable* GestureHarnessDriver::Messages() const {
  using T = GestureHarnessDriver;
  static const auto table = engine::MessageTable::Of<T>({{"Report", &T::Report}});
  return &table;
}

namespace {

// A virtual camera whose pose its own code writes, below every controller's camera.
engine::VirtualCamera* PlainVcam(const char* name, const Vector3& position, const Vector3& lookAt) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  go->transform()->LookAt(lookAt);
  auto* vcam = go->AddComponent<engine::VirtualCamera>();
  vcam->priority = -1;
  vcam->lens = {35, 0.1f, 3000};
  return vcam;
}

// The same channel goes to the hole, the controller, the shot targeter and the dogleg camera, so
// they all work on one hole. The driver's ball manager and controller are filled in along the way
// and must be set before its Start runs.
void BuildCameraTestScene() {
  const auto channel = HoleMapChannel();
  HoleScene hole = BuildHoleScene(channel);

  // Started before the controller, so the ball stands on the tee when the hole has loaded.
  GameObject* harness = GameObject::Create("CameraHarness");
  auto* driver = harness->AddComponent<CameraHarnessDriver>();

  GameObject* test = GameObject::Create("CameraTestController");
  test->SetActive(false);  // fields first
  // No built-in course archive is packaged: an empty course list sends the scene to its
  // stand-in archive (built by the hole builder at the fallback name).
  auto* maps = test->AddComponent<Developer::DeveloperMapsProvider>();
  maps->_defaultMaps = Developer::BuiltInCourses::Type::TargetRange;
  maps->_targetRangeType = static_cast<Developer::BuiltInCourses::TargetRangeType>(-1);
  auto* controller = test->AddComponent<Cameras::Test::CameraTestController>();
  controller->_holeMapChannel = channel;
  driver->controller = controller;

  GameObject* playbackObject = GameObject::Create("SimPlaybackEngineProvider");
  playbackObject->AddComponent<ShotSim::SimPlaybackEngineProvider>();
  // The mixer is dereferenced here, so the hole scene must have supplied one.
  driver->balls = BuildPlaybackEffects(harness->transform(), *hole.mixer).balls;
  controller->_shotTargeter = BuildShotTargeter(channel);
  controller->_targetPlacementCameraController = BuildAimCameraRig().targeting;

  GameObject* intro = GameObject::Create("HoleIntroCamera");
  // Kept inactive like the controller above, until the camera, look-at target and layer mask are
  // in place.
  intro->SetActive(false);
  auto* introVcam = GameObject::Create("HoleIntroVcam", intro->transform())->AddComponent<engine::VirtualCamera>();
  introVcam->priority = -1;
  introVcam->lens = {40, 0.1f, 3000};
  introVcam->SetAim<engine::RotationComposer>();
  auto* introController = intro->AddComponent<Cameras::HoleIntroCameraController>();
  introController->_cam = introVcam;
  introController->_lookAtTarget = GameObject::Create("HoleIntroLookAt")->transform();
  // Camera and controller share one look-at object, so whatever moves it also turns the camera
  // through its rotation composer.
  introVcam->lookAt = introController->_lookAtTarget.get();
  introController->_intersectionLayers = Shared::Layers::Get().PhysicsTerrainLayerMask;
  intro->SetActive(true);
  controller->_holeIntroCameraController = introController;
  // The controller can wake now: its channel, targeter and both camera controllers have been
  // assigned.
  test->SetActive(true);

  PlainVcam("DEBUGCamera", {0, 30, -40}, {10, 5, 80})->gameObject()->AddComponent<Developer::DEBUGCamera>();
  auto* dogleg = PlainVcam("DoglegCamera", {0, 80, -80}, {0, 0, 0})->gameObject()->AddComponent<Cameras::Test::PlaceCameraOnDogleg>();
  dogleg->_holeMapChannel = channel;

  // The ground ray over the first dogleg bend.
  GameObject* ray = GameObject::Create("Raycaster");
  ray->transform()->SetPosition({8, 0, 90});
  auto* raycaster = ray->AddComponent<Developer::Raycaster>();
  raycaster->_target = GameObject::Create("RaycastTarget")->transform();
  // Restricts the ray to the terrain layers, so other objects in its way are not hit.
  raycaster->_layerMask = Shared::Layers::Get().PhysicsTerrainLayerMask;

  GameObject::Create("HazardDrop")->AddComponent<GameModes::Test::TestHazardDrop>();

  // The movement probe's sample starts in the sea a few metres off the east shore (a search
  // from far out takes seconds a frame on the full-size terrain).
  GameObject* probe = GameObject::Create("PlayerMovementProbe");
  auto* movement = probe->AddComponent<Targeting::Test::TestValidatePlayerMovement>();
  GameObject* sample = GameObject::Create("MovementSample");
  sample->transform()->SetPosition({64, 0, 90});
  movement->_sample = sample->transform();
  // Report finds this object by its name to log the probe's outcome.
  movement->_result = GameObject::Create("MovementResult")->transform();
}

// Gesture state flows from the controller to the read-out component, which writes it into the
// text, and the harness driver logs that same text on request.
void BuildGestureTestScene() {
  GameObject* controllerObject = GameObject::Create("GestureController");
  auto* gestures = controllerObject->AddComponent<Gesture::GestureController>();

  GameObject* canvasObject = GameObject::Create("GestureCanvas");
  canvasObject->AddComponent<engine::RectTransform>();
  canvasObject->AddComponent<engine::Canvas>();
  GameObject* displayObject = GameObject::Create("GestureState", canvasObject->transform());
  auto* rect = displayObject->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  // With the anchors stretched to the canvas corners, the size is relative to the canvas: -80
  // makes the text area 80 units smaller each way, so a width of 1000 leaves 920.
  rect->SetSizeDelta({-80, -80});
  auto* display = displayObject->AddComponent<engine::Text>();
  display->SetFont(engine::FontLibrary::MainFont());
  display->SetFontSize(30);
  display->SetAlignment(engine::TextAnchor::MiddleCenter);
  display->SetColor({1, 1, 1, 1});
  // The text covers nearly the whole canvas and would otherwise be a target for UI pointer hits.
  display->raycastTarget = false;

  auto* readOut = GameObject::Create("GestureControllerTest")->AddComponent<Gesture::Test::GestureControllerTest>();
  readOut->_gestureController = gestures;
  readOut->_gestureStateDisplay = display;
  GameObject::Create("DevGesturesVisualizer")->AddComponent<Gesture::Dev::DevGesturesVisualizer>();
  GameObject::Create("GestureHarness")->AddComponent<GestureHarnessDriver>()->_display = display;
}

void BuildSceneContentTestScene() {
  // The cache and its test share one object, and the cache is added first so that it is already
  // there when the test is added.
  GameObject* cache = GameObject::Create("ShotLineCacheTest");
  cache->AddComponent<GameModes::Training::TrainingModeShotLineCache>();
  cache->AddComponent<GameModes::Training::Test::ShotLineCacheTest>();
  GameObject::Create("RunTargetRangeInEditor")->AddComponent<GameModes::Dev::RunTargetRangeInEditor>();
  GameObject::Create("RunDistanceRangeInEditor")->AddComponent<GameModes::Dev::RunDistanceRangeInEditor>();
  GameObject::Create("RunTrainingModeInterfaceInEditor")->AddComponent<GameModes::Dev::RunTrainingModeInterfaceInEditor>();
  GameObject::Create("EditorTlogStartLevel")->AddComponent<Developer::EditorTlogStartLevel>();
  GameObject::Create("TestAllObjects")->AddComponent<Developer::TestAllObjects>();
}

}  // namespace

// Stores the builders under their scene names; the objects are created when a builder is called
// for its scene.
void RegisterHarnessScenes() {
  engine::SceneManager::RegisterScene(CameraTestSceneName, [](engine::Scene&) { BuildCameraTestScene(); });
  engine::SceneManager::RegisterScene(GestureTestSceneName, [](engine::Scene&) { BuildGestureTestScene(); });
  engine::SceneManager::RegisterScene(SceneContentTestSceneName, [](engine::Scene&) { BuildSceneContentTestScene(); });
}

}  // namespace Talvik::Scenes
