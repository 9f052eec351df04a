/*
 * Builds a flight path over the hole and moves the camera and its look-at target along it.
 * ActivateCamera looks up the active dogleg and pin, generates the path and shows its first
 * position; Update then advances the clock and passes the progress to ShowProgress until Complete
 * runs the callback. The path is shaped in a fixed order: lead-in, resampling, smoothing, flight
 * height, then clearance over obstacles.
 */
#include "src/views/cameras/HoleIntroCameraController.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/layout/DoglegLine.h"
#include "src/environment/layout/DoglegLines.h"
#include "src/environment/layout/Pins.h"
#include "src/shared/util/FloatExtensions.h"

namespace Talvik::Features::Cameras {

using engine::Vector3;
using Shared::FloatExtensions;

namespace {
constexpr float LeadInDistance = 100;    // metres behind the tee where the flight starts
constexpr int PathSamples = 50;
constexpr int PathSmoothing = 4;
constexpr float ObstacleProbeRadius = 2;
constexpr float ObstacleProbeHeight = 10;
constexpr float ObstacleClearance = 5;   // metres kept above an obstacle
constexpr int ObstacleHeightSmoothing = 2;
constexpr float LookAhead = 0.2f;        // share of the path the camera looks ahead
}  // namespace

float HoleIntroCameraController::AnimationDurationFor(float totalLength) {
  return std::clamp(totalLength * SpeedScaler, MinAnimationDuration, MaxAnimationDuration);
}

void HoleIntroCameraController::Awake() {
  CameraControllerBase::Awake();
  if (engine::VirtualCamera* cam = _cam.get()) _composer = cam->Composer();
}

void HoleIntroCameraController::ActivateCamera(std::function<void()> onAnimationCompleteCallback) {
  // Stored before activation, because a hole without a usable path completes inside ActivateCamera
  // and needs the callback by then.
  _onAnimationCompleteCallback = std::move(onAnimationCompleteCallback);
  ActivateCamera();
}

void HoleIntroCameraController::ActivateCamera() {
  CameraControllerBase::ActivateCamera();
  HoleMap::IHoleMap* holeMap = HoleMap::HoleMapProvider::Instance();
  HoleMap::DoglegLines* lines = holeMap ? holeMap->DoglegLines() : nullptr;
  HoleMap::Pins* pins = holeMap ? holeMap->Pins() : nullptr;
  _currentDoglegLine = lines ? lines->ActiveDoglegLine() : nullptr;
  _currentPin = pins ? pins->ActivePin() : nullptr;
  // Without a dogleg of two points or a pin there is no path to fly: the intro is over at once.
  if (!_currentPin || !GenerateAnimationPath()) {
    engine::Log::Warning("Hole intro: the hole has no active dogleg line of two points or no pin; skipped.");
    _animationDuration = 0;
    _animationTime = 0;
    Complete();
    return;
  }
  _animationDuration = AnimationDurationFor(_currentDoglegLine->TotalLength());
  _animationTime = 0;
  _isSkippingToEndOfAnimation = false;
  _isPlaying = true;
  // The first position is set without smoothing, otherwise the camera would glide in from wherever
  // it stood before.
  ShowProgress(0, false);
  ForceSnapUpdateCam();
}

bool HoleIntroCameraController::GenerateAnimationPath() {
  HoleMap::DoglegLine* line = _currentDoglegLine.get();
  if (!line) return false;
  std::vector<Vector3> points;
  if (line->Points())
    for (const auto& point : *line->Points())
      if (engine::Transform* t = point.get()) points.push_back(t->position());
  if (points.size() < 2) return false;
  const Vector3 p0 = points[0], p1 = points[1];
  // Extends the first leg backwards: with points at z = 0 and z = 150, the flight starts at z =
  // -100.
  points.insert(points.begin(), p0 + (p0 - p1).normalized() * LeadInDistance);
  _doglegPath.SetPoints(std::move(points));
  _doglegPath.Resample(PathSamples);
  _doglegPath.Smooth(PathSmoothing);
  std::vector<Vector3> path = _doglegPath.Points();
  const std::size_t n = path.size();
  for (std::size_t i = 0; i < n; ++i) {
    const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    // With the default curve and range, the added height falls from 30 at the start through 17.5
    // halfway to 5 at the end.
    path[i].y += FloatExtensions::Fit(_pathHeight.Evaluate(t), 0, 1, _pathHeightRange.x, _pathHeightRange.y);
  }
  std::vector<int> locked;
  for (std::size_t i = 0; i < n; ++i) {
    engine::RaycastHit hit;
    // The sphere starts above the path point, so an obstacle reaching somewhat higher than the
    // path is still met on the way down.
    if (!engine::Physics::SphereCast(path[i] + Vector3(0, ObstacleProbeHeight, 0), ObstacleProbeRadius, Vector3::down(),
                                     hit, engine::Mathf::Infinity, _intersectionLayers.value))
      continue;
    engine::Transform* hitObject = hit.transform();
    if (hitObject && hitObject->gameObject()->name() == "Playable_Bounds") continue;
    // A point at height 12 over a hit at 10 has a gap of 2 and is raised to 15; one at 20 stays.
    // Raised points are recorded for the height smoothing afterwards.
    if (path[i].y - hit.point.y > ObstacleClearance) continue;
    path[i].y = hit.point.y + ObstacleClearance;
    locked.push_back(static_cast<int>(i));
  }
  _doglegPath.SetPoints(std::move(path));
  if (!locked.empty()) _doglegPath.SmoothY(ObstacleHeightSmoothing, locked);
  return true;
}

void HoleIntroCameraController::Update() {
  engine::VirtualCamera* cam = _cam.get();
  if (!cam || !cam->enabled()) return;
  // The override shows a fixed progress: the clock stands still and Complete is not reached.
  if (_enableOverrideAnimationTime) {
    ShowProgress(_overrideAnimationTime, true);
    return;
  }
  if (!_isPlaying) return;
  _animationTime += engine::Time::deltaTime();
  // A duration of zero counts as finished, which also avoids dividing by it.
  const float progress = _animationDuration > 0 ? engine::Mathf::Clamp01(_animationTime / _animationDuration) : 1.0f;
  ShowProgress(progress, !_isSkippingToEndOfAnimation);
  if (progress >= 1) Complete();
}

void HoleIntroCameraController::Complete() {
  // Cleared first, so the callback already sees IsPlaying() as false.
  _isPlaying = false;
  if (_onAnimationCompleteCallback) _onAnimationCompleteCallback();
}

void HoleIntroCameraController::ShowProgress(float progress, bool smoothing) {
  engine::VirtualCamera* cam = _cam.get();
  engine::Transform* pin = _currentPin.get();
  if (!cam || _doglegPath.Points().empty()) return;
  const float s = FloatExtensions::Fit(_speedCurve.Evaluate(progress), 0, 1, 0, _pathEndPoint);
  Vector3 c = _doglegPath.Evaluate(s);
  engine::Transform* camera = cam->transform();
  // Smoothing closes a share of the gap per frame: 3 * 0.02 s is 6 percent. The clamp keeps a long
  // frame from overshooting the target.
  if (smoothing)
    c = camera->position() + (c - camera->position()) * engine::Mathf::Clamp01(_pathSmoothing * engine::Time::deltaTime());
  camera->SetPosition(c);
  const Vector3 a = _doglegPath.Evaluate(s + LookAhead);
  // With the default curve the target leaves the path at s = 0.1, is halfway to the pin at 0.45
  // and rests on it from 0.8.
  const float k = engine::Mathf::Clamp01(_lookAheadBlendCurve.Evaluate(FloatExtensions::Fit(s, 0.1f, 0.8f, 0, 1)));
  if (engine::Transform* look = _lookAtTarget.get()) look->SetPosition(pin ? a + (pin->position() - a) * k : a);
  if (_composer)
    _composer->screenPosition.y =
        _screenYRange.x + (_screenYRange.y - _screenYRange.x) * engine::Mathf::Clamp01(_screenYCurve.Evaluate(s));
}

// Only moves the clock; the next Update of a playing intro shows the end unsmoothed and completes
// it.
void HoleIntroCameraController::SkipToEnd() {
  _isSkippingToEndOfAnimation = true;
  _animationTime = _animationDuration;
}

// Takes over a newly active pin and aims the camera at it without rebuilding the path.
void HoleIntroCameraController::RefreshCameraDualGreen() {
  HoleMap::IHoleMap* holeMap = HoleMap::HoleMapProvider::Instance();
  HoleMap::Pins* pins = holeMap ? holeMap->Pins() : nullptr;
  _currentPin = pins ? pins->ActivePin() : nullptr;
  if (engine::VirtualCamera* cam = _cam.get()) cam->lookAt = _currentPin.get();
}

void HoleIntroCameraController::ForceSnapUpdateCam() {
  if (engine::VirtualCamera* cam = _cam.get()) cam->ForceSnap();
}

}  // namespace Talvik::Features::Cameras
