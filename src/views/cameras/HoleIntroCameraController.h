/*
 * Declares the hole intro flight, its tuning values and its playback state. Curves and ranges
 * shape height, speed, framing and aim, while the length of the dogleg sets the duration. Callers
 * start it with an optional completion callback, may skip to the end, and can query the time left,
 * the path and the pin.
 */
#pragma once

#include <functional>

#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "src/shared/util/CurvePath.h"
#include "src/views/cameras/CameraControllerBase.h"

namespace Talvik::Features::HoleMap {
class DoglegLine;
}

namespace Talvik::Features::Cameras {

// Flies the camera along the active dogleg of a loaded hole, from behind the tee to the green,
// looking ahead along the path and finally at the pin.
class HoleIntroCameraController final : public CameraControllerBase {
  TALVIK_TYPE("Talvik.Features.Cameras.HoleIntroCameraController")
 public:
  // A dogleg of 400 metres gives 12 seconds; 100 metres would give 3 and is raised to 6, and 500
  // would give 15 and is cut to 14.
  static constexpr float MinAnimationDuration = 6;
  static constexpr float MaxAnimationDuration = 14;
  static constexpr float SpeedScaler = 0.03f;  // seconds per metre

  // Scene data.
  engine::Ref<engine::Transform> _lookAtTarget;
  engine::AnimationCurve _pathHeight = engine::AnimationCurve::Linear(0, 1, 1, 0);
  engine::Vector2 _pathHeightRange{5, 30};
  engine::AnimationCurve _speedCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  float _pathSmoothing = 3;
  // Share of the path at which the flight stops, so by default the camera halts short of the last
  // point.
  float _pathEndPoint = 0.95f;
  engine::Vector2 _screenYRange{0, 0.1f};
  engine::AnimationCurve _screenYCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::AnimationCurve _lookAheadBlendCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  // Layers the downward obstacle probe can hit when the path is generated.
  engine::LayerMask _intersectionLayers;
  bool _enableOverrideAnimationTime = false;
  float _overrideAnimationTime = 0;

  std::optional<float> LandscapeFOV() const override { return 40; }
  std::optional<float> PortraitFOV() const override { return 80; }
  bool EnvironmentalTransparencyEnabled() const override { return false; }
  bool ShouldDisplayOffsetApply() const override { return false; }

  void ActivateCamera(std::function<void()> onAnimationCompleteCallback);
  // Passes an empty callback, which replaces one left from an earlier activation.
  void InvokeActivateCamera() { ActivateCamera(std::function<void()>()); }
  // Keeps the stored callback, so a completion callback given earlier runs again.
  void ActivateCamera() override;
  void SkipToEnd();
  // Falls to zero on SkipToEnd, which sets the time to the full duration.
  float GetRemainingDuraction() const { return _animationDuration - _animationTime; }
  void RefreshCameraDualGreen();
  void ForceSnapUpdateCam();
  float GetAnimationDuration() const { return _animationDuration; }
  HoleMap::DoglegLine* GetCurrentDoglegLine() const { return _currentDoglegLine.get(); }
  engine::Transform* GetCurrentPin() const { return _currentPin.get(); }
  bool IsPlaying() const { return _isPlaying; }
  const Shared::CurvePath& Path() const { return _doglegPath; }
  // The fly-over's length for a dogleg of this length.
  static float AnimationDurationFor(float totalLength);

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool GenerateAnimationPath();
  void ShowProgress(float progress, bool smoothing);
  void Complete();

  float _animationTime = 0;
  float _animationDuration = 0;
  bool _isSkippingToEndOfAnimation = false;
  bool _isPlaying = false;
  engine::RotationComposer* _composer = nullptr;
  engine::Ref<HoleMap::DoglegLine> _currentDoglegLine;
  engine::Ref<engine::Transform> _currentPin;
  Shared::CurvePath _doglegPath;
  std::function<void()> _onAnimationCompleteCallback;
};

}  // namespace Talvik::Features::Cameras
