/*
 * Builds a scene that shows HUD panels in fixed arrangements on a loaded hole, picked by a message
 * carrying a state name. OnEnable subscribes to the hole channel, Start asks for the hole, and
 * OnHoleLoaded then works out the tee, flag and ball positions and unlocks Show. Show runs
 * HideAll, aims the camera from those positions and fills the panels of the requested state.
 * BuildHudPanelsScene wires the harness to the hole, camera, ball and panels, and the harness
 * tests each of them before use, so a missing one just leaves its part of the picture out.
 */
#include "src/scenes/HudPanelsScene.h"

#include <cmath>
#include <cstdio>

#include "engine/camrig/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsTypes.h"
#include "src/devtools/DebugPlaceholders.h"
#include "src/devtools/IntroPanelsDebug.h"
#include "src/environment/layout/Pins.h"
#include "src/environment/layout/TeeBoxes.h"
#include "src/scenes/HoleScene.h"
#include "src/scenes/HoleScoring.h"
#include "src/scenes/HudPanelsLayout.h"
#include "src/shared/host/Cameras.h"
#include "src/shared/settings/EnvironmentSettings.h"
#include "src/shared/settings/ShotPowerPenalty.h"
#include "src/shared/util/Distance.h"
#include "src/shared/util/Layers.h"
#include "src/shared/util/TerrainUtil.h"

namespace Talvik::Scenes {

using engine::GameObject;
using engine::Vector3;

namespace {

// Where the harness's shot ends: short of the flag and off to the right of the line from the
// tee, as a shot that just missed the green would.
constexpr float BallShortOfFlag = 28;
constexpr float BallRightOfLine = 7;
// The second distances picture turns the camera this far left of the flag.
constexpr float OffScreenTurnDegrees = -75;
constexpr float PostHitTimeout = 6;

// Drops a point onto the terrain by replacing its height alone. If the sample finds no terrain,
// the point comes back with the height it had.
Vector3 OnGround(Vector3 p) {
  engine::RaycastHit hit;
  if (Shared::TerrainUtil::SampleTerrain(p, Shared::Layers::Get().PhysicsTerrainLayerMask, hit)) p.y = hit.point.y;
  return p;
}

}  // namespace

void HudPanelsHarness::Start() {
  if (holeMap) holeMap->LoadHole(holeUrl);
}

void HudPanelsHarness::OnEnable() {
  // The token is kept so that OnDisable can remove this same listener.
  if (holeMapChannel) _loadToken = holeMapChannel->OnLoadHoleMapFinished.Add(this, [this] { OnHoleLoaded(); });
}

void HudPanelsHarness::OnDisable() {
  if (holeMapChannel) holeMapChannel->OnLoadHoleMapFinished.Remove(_loadToken);
}

// Derives the positions that the states share. With neither tee nor pin, the tee is the origin and
// the flag (0, 0, 150), so the line is (0, 0, 1), right is (1, 0, 0) and the ball lands at x 7, z
// 122 at ground height.
void HudPanelsHarness::OnHoleLoaded() {
  auto* tees = holeMap ? holeMap->TeeBoxes() : nullptr;
  auto* pins = holeMap ? holeMap->Pins() : nullptr;
  _teePosition = Vector3(0, 0, 0);
  if (tees && !tees->SetPositions().empty())
    if (engine::Transform* tee = tees->SetPositions().begin()->second.get()) _teePosition = tee->position();
  // The active pin: the one the scoring's flag stands in.
  _flagPosition = _teePosition + Vector3(0, 0, 150);
  // Replaces the fallback of 150 straight along Z from the tee, which stands when the hole has no
  // active pin.
  if (engine::Transform* pin = pins ? pins->ActivePin() : nullptr) _flagPosition = pin->position();
  Vector3 line = _flagPosition - _teePosition;
  // Flattened before normalizing, so a height difference between tee and flag does not shorten the
  // offsets of 28 and 7.
  line.y = 0;
  line = line.normalized();
  const Vector3 right(line.z, 0, -line.x);
  _ballPosition = OnGround(_flagPosition - line * BallShortOfFlag + right * BallRightOfLine);
  if (engine::Transform* b = ball.get()) b->SetPosition(_ballPosition);
  // Set once the positions are final; until then Show refuses every state but "None".
  _loaded = true;
  char text[160];
  std::snprintf(text, sizeof text, "HUD harness: hole loaded, ball at (%.1f, %.1f, %.1f), flag at (%.1f, %.1f, %.1f)",
                _ballPosition.x, _ballPosition.y, _ballPosition.z, _flagPosition.x, _flagPosition.y, _flagPosition.z);
  engine::Log::Info(text);
  LookFromBehindBall(0);
}

// Puts the camera 9 behind the ball and 3.2 above it, aimed at a point 14 ahead at ball height.
// With the ball at (7, 0, 122), the flag at (0, 0, 150) and no turn, it stands at about (9.2, 3.2,
// 113.3). A turn of 180 puts it on the flag's side of the ball, looking away from the flag.
void HudPanelsHarness::LookFromBehindBall(float turnDegrees) {
  engine::VirtualCamera* c = camera.get();
  if (!c) return;
  Vector3 toFlag = _flagPosition - _ballPosition;
  toFlag.y = 0;
  const Vector3 look = engine::Quaternion::Euler(0, turnDegrees, 0) * toFlag.normalized();
  // The position follows the turned direction, so the camera swings around the ball: the ball
  // keeps its place in view while the flag moves out of it.
  c->transform()->SetPosition(_ballPosition - look * 9 + Vector3(0, 3.2f, 0));
  c->transform()->LookAt(_ballPosition + look * 14);
}

// Clears the panels and the ball before a new state is set up. The camera pose stays, as states
// that need another one set it themselves.
void HudPanelsHarness::HideAll() {
  if (auto* p = distances.get()) {
    p->StopTracking();
    p->StopAllCoroutinesAndHide();
  }
  if (auto* p = shotModeText.get()) p->StopAllCoroutinesAndHide();
  // The group and its active panel are dealt with separately, because Show activates that panel
  // directly.
  if (auto* g = postHitOptions.get()) {
    g->Deactivate(false);
    if (auto* active = g->ActivePanel()) active->StopAllCoroutinesAndHide();
  }
  if (auto* g = courseIntro.get()) g->StopAllCoroutinesAndHide();
  if (auto* g = holeIntro.get()) g->StopAllCoroutinesAndHide();
  if (auto* g = skipButton.get()) g->StopAllCoroutinesAndHide();
  // The power panel is cleared by configuring it with no penalty, not by a hide call like its
  // neighbours.
  if (auto* p = power.get()) p->Configure(Shared::ShotPowerPenalty::None);
  if (auto* p = wind.get()) p->StopAllCoroutinesAndHide();
  if (auto* g = videoReplay.get()) g->HidePanel({});
  if (ball) ball->gameObject()->SetActive(false);
}

// Checks the name first, then whether the hole has loaded, and touches the picture after both
// pass, so a refused request leaves the current state showing. "None" matches no branch below and
// ends after HideAll.
void HudPanelsHarness::Show(const std::string& state) {
  bool known = false;
  // Compares text, not pointers, since state is a std::string; case must match too.
  for (const char* name : StateNames) known |= state == name;
  if (!known) {
    engine::Log::Warning("HUD harness: no state " + state);
    return;
  }
  if (!_loaded && state != "None") {
    engine::Log::Warning("HUD harness: the hole has not loaded yet");
    return;
  }
  HideAll();
  engine::Log::Info("HUD harness: showing " + state);
  if (state == "Distances" || state == "DistancesOffScreen") {
    const bool offScreen = state == "DistancesOffScreen";
    LookFromBehindBall(offScreen ? OffScreenTurnDegrees : 0);
    // HideAll has just switched the ball off, so a state that wants it in view switches it on
    // again.
    if (ball) ball->gameObject()->SetActive(true);
    if (auto* p = distances.get()) {
      p->ConfigurePlayerInfo("JD", nullptr);
      // The first distance is how far the shot went, measured level from the tee: about 122.2 for
      // a ball at x 7, z 122 and a tee at the origin.
      p->ConfigureDistancesAndStartTracking(Shared::Distance::HorizontalDistance(_teePosition, _ballPosition), _ballPosition,
                                            _flagPosition, false);
      p->ShowPanel(0, {});
    }
    // The next shot is a chip: the banner says so.
    if (auto* banner = shotModeText.get(); banner && !offScreen) banner->ShowShotModeText(false);
  } else if (state == "PostHitOptions") {
    LookFromBehindBall(0);
    if (auto* g = postHitOptions.get()) {
      // The responder is set before the panel is activated, so its answers reach the harness's
      // On...Selected methods from the start.
      g->SetResponder(this);
      if (auto* active = g->ActivePanel()) active->Activate(true, true, PostHitTimeout);
    }
  } else if (state == "Intro") {
    LookFromBehindBall(180);  // from the flag back to the tee, as a hole fly-over starts
    if (auto* g = courseIntro.get()) {
      g->SetPanelTexts("Talvik Golf Club ~ Practice Range", 72, 5943.6f, "Tallinn, Estonia");
      g->ShowPanel(0, {});
    }
    if (auto* g = holeIntro.get()) {
      g->SetPanelTexts(1, 4, Shared::Distance::HorizontalDistance(_teePosition, _flagPosition));
      g->ShowPanel(0, {});
    }
    if (auto* g = skipButton.get()) g->ShowPanel(0, {});
  } else if (state == "Power") {
    LookFromBehindBall(0);
    if (ball) ball->gameObject()->SetActive(true);
    if (auto* p = power.get()) p->Configure(Shared::ShotPowerPenalty::RoughPowerReduction);
  } else if (state == "Wind") {
    LookFromBehindBall(0);
    // The components 3 and 4 give a speed of 5. The value goes into the shared environment
    // settings before the panel is shown.
    Shared::EnvironmentSettings::SetWindVelocity(Vector3(3, 0, 4));
    if (auto* p = wind.get()) p->ShowPanel(0, {});
  } else if (state == "VideoReplay") {
    LookFromBehindBall(0);
    if (ball) ball->gameObject()->SetActive(true);
    // With an external display the replay plays there; the device shows the hole from above
    // under the buttons.
    if (Shared::Cameras* cameras = Shared::CamerasProvider::Instance())
      if (engine::Camera* device = cameras->SecondaryCamera()) {
        const Vector3 middle = (_ballPosition + _flagPosition) * 0.5f;
        Vector3 along = _flagPosition - _ballPosition;
        along.y = 0;
        // The 3 step back towards the ball keeps the view from being exactly vertical, where
        // LookAt would have no clear up direction; it also puts the flag's end of the line towards
        // the top of the picture.
        device->transform()->SetPosition(middle - along.normalized() * 3 + Vector3(0, 48, 0));
        device->transform()->LookAt(middle);
        // From 48 up, 50 degrees spans about 45 on level ground, which leaves room around the
        // roughly 29 between ball and flag.
        device->fieldOfView = 50;
        device->farClipPlane = 3000;
      }
    if (auto* g = videoReplay.get()) g->ShowPanel({});
  } else if (state == "MapEllipses") {
    // An empty function is a valid setup, so it is tested before the call; calling it empty would
    // throw.
    if (showMapPicture)
      showMapPicture();
    else
      engine::Log::Warning("HUD harness: this scene has no map picture");
  }
}

void HudPanelsHarness::OnMetricsSelected() { engine::Log::Info("HUD harness: post-hit options metrics"); }
void HudPanelsHarness::OnReplaySelected() { engine::Log::Info("HUD harness: post-hit options replay"); }
// Answers at once with true when a callback was given; an empty one is skipped.
void HudPanelsHarness::OnContinueSelected(GameModes::Hud::OnPostHitOptionsDismissed onDismissed) {
  engine::Log::Info("HUD harness: post-hit options continue");
  if (onDismissed) onDismissed(true);
}

// The table is built on the first call and shared by all harnesses, so the returned pointer stays
// valid after the call.
const engine::MessageTable* HudPanelsHarness::Messages() const {
  static const auto table = engine::MessageTable::Of<HudPanelsHarness>({{"Show", &HudPanelsHarness::Show}});
  return &table;
}

namespace {

// The marker type is named by the caller and the panel type deduced. A null panel gets no marker.
template <typename Marker, typename Panel>
void MarkForDebug(Panel* panel) {
  if (panel) panel->gameObject()->template AddComponent<Marker>();
}

// Assembles the scene in order of need: the hole, the camera, the harness, then the panels it
// refers to. The map picture comes after the channel is set, because it is handed that channel.
void BuildHudPanelsScene() {
  HoleScene hole = BuildHoleScene();
  BuildHoleScoring(hole.holeMap);  // the flags on the greens
  // Filmed by the persistent main camera, whose brain follows this virtual camera's pose.
  GameObject* cameraObject = GameObject::Create("HudPanelsCamera");
  // A starting pose, used until OnHoleLoaded moves the camera behind the ball.
  cameraObject->transform()->SetPosition(Vector3(0, 3, -8));
  auto* camera = cameraObject->AddComponent<engine::VirtualCamera>();
  camera->lens = {50, 0.1f, 3000};
  camera->Prioritize();

  auto* harness = GameObject::Create("HudPanels")->AddComponent<HudPanelsHarness>();
  harness->holeMap = hole.holeMap;
  harness->holeMapChannel = HoleMapChannel();
  harness->camera = camera;
  harness->ball = BuildHarnessBall();
  HudPanelsLayout layout = BuildHudPanelsLayout();
  harness->distances = layout.distances;
  harness->shotModeText = layout.shotModeText;
  harness->postHitOptions = layout.postHitOptions;
  harness->courseIntro = layout.courseIntro;
  harness->holeIntro = layout.holeIntro;
  harness->skipButton = layout.skipButton;
  harness->power = layout.power;
  harness->wind = layout.wind;
  harness->videoReplay = layout.videoReplay;
  harness->showMapPicture = BuildHudPanelsMapPicture(*harness, harness->holeMapChannel);
  // The intro panels by hand ("send IntroPanelsDebug DebugShowCourseIntroPanel").
  auto* introDebug = GameObject::Create("IntroPanelsDebug")->AddComponent<Developer::IntroPanelsDebug>();
  // These are the same panels the harness holds, so both can drive them.
  introDebug->_courseIntroGroup = layout.courseIntro;
  introDebug->_holeIntroGroup = layout.holeIntro;
  introDebug->_skipButtonGroup = layout.skipButton;
  // The editor's debug markers beside the panels they stand for.
  MarkForDebug<Developer::PostShotDistancesPanelDebug>(layout.distances);
  MarkForDebug<Developer::CourseIntroPanelDebug>(layout.courseIntro);
  MarkForDebug<Developer::HoleIntroPanelDebug>(layout.holeIntro);
  MarkForDebug<Developer::SkipButtonPanelDebug>(layout.skipButton);
  MarkForDebug<Developer::PowerPanelDebug>(layout.power);
  MarkForDebug<Developer::WindPanelDebug>(layout.wind);
  MarkForDebug<Developer::VideoReplayPanelGroupDebug>(layout.videoReplay);
}

}  // namespace

// Registering builds nothing yet; the builder is stored under the scene's name for the scene
// manager to run.
void RegisterHudPanelsScene() {
  engine::SceneManager::RegisterScene(HudPanelsSceneName, [](engine::Scene&) { BuildHudPanelsScene(); });
}

}  // namespace Talvik::Scenes
