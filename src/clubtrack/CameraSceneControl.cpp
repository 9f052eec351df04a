/*
 * Moves the view between charts in overlapping steps: ChangeScene turns the old chart's cameras
 * off and the new chart's on, then DelayFocus waits out the blend before it focuses the new chart
 * and deactivates the old object. _defaultScene records the current chart; the input handlers and
 * CanZoom test it, and DelayFocus reads it again after its wait. Awake must have cached the camera
 * controls before OnEnable, which subscribes only when they are present.
 */
#include "src/clubtrack/CameraSceneControl.h"

#include <stdexcept>

#include "engine/camrig/CameraBrain.h"
#include "engine/camrig/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/host/HostPlugin.h"
#include "engine/input/Screen.h"
#include "src/clubtrack/CameraControls.h"
#include "src/clubtrack/ClubTrackChart.h"
#include "src/clubtrack/ITalvik3DChart.h"

namespace Talvik::GameModes::ClubTrack {
namespace {

void SetCameraActive(engine::VirtualCamera* camera, bool active) {
  if (camera) camera->gameObject()->SetActive(active);
}

// Member names only, spelled exactly.
bool ParseSceneName(const std::string& text, CameraSceneControl::SceneName& out) {
  for (const auto& member : engine::EnumMembers<CameraSceneControl::SceneName>()) {
    if (member.name == text) {
      out = member.value;
      return true;
    }
  }
  return false;
}

ITalvik3DChart* ChartOf(ClubTrackChart* chart) { return chart ? chart->GetComponent<ITalvik3DChart>() : nullptr; }

}  // namespace

void CameraSceneControl::Awake() {
  if (engine::CameraBrain* brain = _cameraBrain.get()) {
    // The old time is saved before it is overwritten so that OnDestroy can put it back. Without a
    // brain it stays at -1, which OnDestroy takes as nothing to restore.
    _previousBlendTime = brain->defaultBlend.time;
    brain->defaultBlend.time = _cameraTransitionSpeed;
  }
  _cameraControls = GetComponent<CameraControls>();
}

void CameraSceneControl::OnDestroy() {
  engine::CameraBrain* brain = _cameraBrain.get();
  if (brain && _previousBlendTime >= 0) brain->defaultBlend.time = _previousBlendTime;
}

void CameraSceneControl::OnEnable() {
  if (CameraControls* controls = _cameraControls.get()) {
    _topdownToken = controls->OnViewTopdownChanged.Add(this, [this](bool value) { ToggleTopdown(value); });
    _fovToken = controls->OnFieldOfViewChanged.Add(this, [this](float fov) { FieldOfViewChanged(fov); });
  }
}

void CameraSceneControl::OnDisable() {
  if (CameraControls* controls = _cameraControls.get()) {
    controls->OnViewTopdownChanged.Remove(_topdownToken);
    controls->OnFieldOfViewChanged.Remove(_fovToken);
  }
}

void CameraSceneControl::Start() {
  engine::Log::Info("SignalReady() : sent to Android.");
  engine::HostObject fragment = engine::HostPlugin::GetClass(FragmentClass).New();
  fragment.CallVoid("onUnityInitialized", {engine::HostValue::String("")});
  engine::Screen::SetFullScreen(false);
}

void CameraSceneControl::ShowView(ClubTrackChart& chart, bool topDown) {
  SetCameraActive(topDown ? chart.TopDownTarget() : chart.Target(), true);
}

void CameraSceneControl::ChangeScene(const std::string& sceneName) {
  engine::Ref<engine::GameObject> last;
  if (ClubTrackChart* current = _defaultScene.get()) {
    last = current->gameObject();
    SetCameraActive(current->Target(), false);
    SetCameraActive(current->TopDownTarget(), false);
    if (ITalvik3DChart* chart = ChartOf(current)) chart->SetIsFocused(false);
  }
  CameraControls* controls = _cameraControls.get();
  if (controls) controls->SetCameraTarget(nullptr);
  SceneName parsed;
  // An unknown name throws before _sceneNameEnum and _defaultScene change.
  if (!ParseSceneName(sceneName, parsed)) throw std::invalid_argument("Requested value '" + sceneName + "' was not found.");
  _sceneNameEnum = parsed;
  ClubTrackChart* next = nullptr;
  switch (parsed) {
    case SceneName::DRIVE: next = _driveScene.get(); break;
    case SceneName::APPROACH: next = _approachScene.get(); break;
    case SceneName::CHIPPING: next = _chippingScene.get(); break;
    case SceneName::PUTTING: next = _puttingScene.get(); break;
  }
  if (next) {
    // _viewingTopdown carries over from the drive chart, so another chart also opens top-down if
    // that was the last choice.
    ShowView(*next, _viewingTopdown);
    if (parsed == SceneName::DRIVE) {
      next->ResetPosition();
      if (controls) controls->SetCameraTarget(next->TargetParent());
    }
  }
  _defaultScene = next;
  if (!next) return;
  next->gameObject()->SetActive(true);
  if (controls) controls->ResetFOV();
  // The chart travels through the wait as a Behaviour reference and is cast back to the interface
  // in DelayFocus; a null chart stays null through both casts.
  engine::Behaviour* focus = dynamic_cast<engine::Behaviour*>(ChartOf(next));
  StartCoroutine(DelayFocus(focus, last));
}

engine::Routine CameraSceneControl::DelayFocus(engine::Ref<engine::Behaviour> chart, engine::Ref<engine::GameObject> last) {
  // Despite its name, _cameraTransitionSpeed is a time in seconds. Awake gives the blend the same
  // value, so the old chart stays active until the blend is over.
  co_await engine::WaitForSeconds(_cameraTransitionSpeed);
  if (auto* target = dynamic_cast<ITalvik3DChart*>(chart.get())) target->SetIsFocused(true);
  ClubTrackChart* current = _defaultScene.get();
  engine::GameObject* lastObject = last.get();
  // The current chart is spared: going from DRIVE to PUTTING and back within 0.7 seconds, the
  // first wait ends with DRIVE current and leaves it active, while the second turns PUTTING off.
  if (lastObject && (!current || lastObject != current->gameObject())) lastObject->SetActive(false);
}

void CameraSceneControl::ToggleTopdown(bool value) {
  ClubTrackChart* drive = _driveScene.get();
  // On any other chart the request is dropped, not stored for later.
  if (!drive || _defaultScene.get() != drive) return;
  _viewingTopdown = value;
  drive->ResetPosition();
  SetCameraActive(drive->TopDownTarget(), value);
  SetCameraActive(drive->Target(), !value);
}

void CameraSceneControl::FieldOfViewChanged(float fieldOfView) {
  if (ClubTrackChart* current = _defaultScene.get()) current->SetFieldOfView(fieldOfView);
}

bool CameraSceneControl::CanZoom() const {
  const ClubTrackChart* drive = _driveScene.get();
  // Without the null test, a missing drive chart would equal an empty _defaultScene and give true.
  return drive && _defaultScene.get() == drive;
}

}  // namespace Talvik::GameModes::ClubTrack
