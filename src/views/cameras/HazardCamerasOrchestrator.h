#pragma once

#include "engine/camrig/VirtualCamera.h"
#include "engine/core/Component.h"
#include "src/ballflight/sim/SimulatedShotMetrics.h"
#include "src/views/cameras/CameraControllerBase.h"

namespace Talvik::Features::Cameras {

// Shows where a ball went into a hazard, then where it is dropped, from two vantage points
// behind the spots (opposite to the main camera's view).
class HazardCamerasOrchestrator final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Cameras.HazardCamerasOrchestrator")
 public:
  static constexpr float maxCameraDistanceAboveTarget = 50;

  // Scene data.
  engine::Ref<engine::VirtualCamera> _stage1Cam;
  engine::Ref<engine::VirtualCamera> _stage2Cam;

  void ActivateHazardLocationView(const engine::Vector3& hazardPosition, const engine::Vector3& dropPosition);
  void ActivateAdjustedLocationView();
  void Deactivate();
};

// Frames a finished shot from its start over its apex to its stop point.
class ShotFeedbackCameraController final : public CameraControllerBase {
  TALVIK_TYPE("Talvik.Features.Cameras.ShotFeedbackCameraController")
 public:
  // Scene data.
  engine::Ref<engine::Transform> _startPoint, _endPoint, _apexPoint;
  engine::Vector2 _framingCenterOffsetPortrait;
  engine::Vector2 _framingCenterOffsetLandscape;

  bool EnvironmentalTransparencyEnabled() const override { return true; }
  bool ShouldDisplayOffsetApply() const override { return false; }

  void ActivateCamera(const ShotSim::SimulatedShotMetrics& shotMetrics);
  void ActivateCamera(const engine::Vector3& shotStartPoint, const engine::Vector3& shotStopPoint,
                      const engine::Vector3& shotApexPosition);
  using CameraControllerBase::ActivateCamera;
  void OnDisplayConfigUpdated(const Shared::DisplayConfig& displayConfig) override;
  static engine::Vector3 CalculateCameraPosition(const engine::Vector3& start, const engine::Vector3& end,
                                                 const engine::Vector3& offset, float lerp);

 private:
  void UpdateCameraPosition();
  engine::GroupFramingBody* _groupFraming = nullptr;
};

}  // namespace Talvik::Features::Cameras
