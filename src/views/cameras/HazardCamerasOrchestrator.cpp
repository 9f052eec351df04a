/*
 * Places cameras by geometry for two situations: a ball in a hazard and a finished shot. The
 * hazard part computes both vantage points in one call, and the second stage then merely switches
 * which camera object is active. The shot part moves its marker transforms first and derives the
 * camera position from them, again whenever the display configuration changes.
 */
#include "src/views/cameras/HazardCamerasOrchestrator.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace Talvik::Features::Cameras {

using engine::Vector3;

namespace {
// A zero view vector has no direction to look along, so coinciding points get the identity
// rotation.
void Place(engine::VirtualCamera* cam, const Vector3& position, const Vector3& lookAt) {
  if (!cam) return;
  const Vector3 view = lookAt - position;
  cam->transform()->SetPositionAndRotation(
      position, view.sqrMagnitude() > 0 ? engine::Quaternion::LookRotation(view) : engine::Quaternion::identity());
}
void SetActive(const engine::Ref<engine::VirtualCamera>& cam, bool active) {
  if (engine::VirtualCamera* c = cam.get()) c->gameObject()->SetActive(active);
}
}  // namespace

void HazardCamerasOrchestrator::ActivateHazardLocationView(const Vector3& hazard, const Vector3& drop) {
  gameObject()->SetActive(true);
  Vector3 back;
  if (engine::Camera* main = engine::Camera::main()) {
    back = main->transform()->forward();
    // Dropping the height before normalising keeps back horizontal, so a tilted main camera does
    // not alter the height or ground distance chosen below.
    back.y = 0;
    back = (back * -1.0f).normalized();
  }
  // Points 10 apart give d = 20: the first camera stands 20 behind and 20 above the hazard, the
  // second 5 behind and 20 above the drop. From 25 apart onwards d stays at 50.
  const float d = std::min(2.0f * Vector3::Distance(hazard, drop), maxCameraDistanceAboveTarget);
  Place(_stage1Cam.get(), hazard + back * d + Vector3::up() * d, hazard);
  Place(_stage2Cam.get(), drop + back * (d * 0.25f) + Vector3::up() * d, drop);
  SetActive(_stage1Cam, true);
  SetActive(_stage2Cam, false);
}

void HazardCamerasOrchestrator::ActivateAdjustedLocationView() {
  SetActive(_stage1Cam, false);
  SetActive(_stage2Cam, true);
}

void HazardCamerasOrchestrator::Deactivate() {
  gameObject()->SetActive(false);
  SetActive(_stage1Cam, false);
  SetActive(_stage2Cam, false);
}

void ShotFeedbackCameraController::ActivateCamera(const ShotSim::SimulatedShotMetrics& metrics) {
  ActivateCamera(metrics.StartPosition, metrics.StopPosition, metrics.CarryApexPosition);
}

void ShotFeedbackCameraController::ActivateCamera(const Vector3& start, const Vector3& stop, const Vector3& apex) {
  CameraControllerBase::ActivateCamera();
  if (engine::Transform* t = _startPoint.get()) t->SetPosition(start);
  if (engine::Transform* t = _endPoint.get()) t->SetPosition(stop);
  // The apex only moves its marker; UpdateCameraPosition reads the start and end points alone.
  if (engine::Transform* t = _apexPoint.get()) t->SetPosition(apex);
  UpdateCameraPosition();
}

void ShotFeedbackCameraController::OnDisplayConfigUpdated(const Shared::DisplayConfig& config) {
  // The base must run first, as it stores the orientation that UpdateCameraPosition switches on.
  CameraControllerBase::OnDisplayConfigUpdated(config);
  UpdateCameraPosition();
}

void ShotFeedbackCameraController::UpdateCameraPosition() {
  engine::VirtualCamera* cam = _cam.get();
  if (!cam) return;
  // Fetched on first use, since the base Awake can already reach this method through
  // OnDisplayConfigUpdated.
  if (!_groupFraming) _groupFraming = cam->GroupFraming();
  float lerp = 0;
  Vector3 offset;
  engine::Vector2 centre;
  switch (DisplayOrientation()) {
    case Shared::Orientation::Portrait:
      lerp = 0;
      offset = {0.5f, 0.8f, -0.55f};
      centre = _framingCenterOffsetPortrait;
      break;
    case Shared::Orientation::Landscape:
      lerp = 0.1f;
      offset = {1, 1, 0};
      centre = _framingCenterOffsetLandscape;
      break;
    default:
      throw std::logic_error("Unrecognized DisplayOrientation: " +
                             std::to_string(static_cast<int>(DisplayOrientation())));
  }
  engine::Transform* start = _startPoint.get();
  engine::Transform* end = _endPoint.get();
  if (start && end) cam->transform()->SetPosition(CalculateCameraPosition(start->position(), end->position(), offset, lerp));
  if (_groupFraming) _groupFraming->centerOffset = centre;
}

// Scales the offset by the shot's length, so short and long shots are framed alike. For a shot of
// 100 from the origin along z, portrait gives (50, 80, -55), and landscape gives (100, 100, 10),
// where the 10 comes from lerp 0.1. Coinciding points make every term vanish and return start.
Vector3 ShotFeedbackCameraController::CalculateCameraPosition(const Vector3& start, const Vector3& end,
                                                              const Vector3& offset, float lerp) {
  const float dist = Vector3::Distance(start, end);
  const Vector3 dir = dist > Vector3::kEpsilon ? (end - start) / dist : Vector3::zero();
  const Vector3 flat(dir.x, 0, dir.z);
  const Vector3 right = Vector3::Cross(Vector3::up(), flat).normalized();
  return start + (end - start) * engine::Mathf::Clamp01(lerp) + right * (dist * offset.x) +
         Vector3::up() * (dist * offset.y) + flat * (dist * offset.z);
}

}  // namespace Talvik::Features::Cameras
