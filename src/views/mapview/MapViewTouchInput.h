#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEvents.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "src/shared/input/GestureController.h"
#include "src/shared/input/GestureRecognizer.h"
#include "src/views/mapview/MapView.h"
#include "src/views/targeting/ShotTargeterModel.h"

namespace Talvik::Features::MapView {

enum class SingleFingerMode { Pan = 0, TrackWorldXZPos = 1 };
enum class TrackApplicationMode { Target = 0, Player = 1, Pin = 2, Transform = 3 };

// Touches on the map image: one finger pans the map or drags a tracked world point (the aim
// target, the player, the pin or an object) with edge scrolling near the image's border; two
// or more fingers pan, turn and zoom about the point between them, each smoothed. The end of
// a pan or a multi-finger gesture retakes the closeup snapshot at the new map centre.
class MapViewTouchInput : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.MapView.MapViewTouchInput")
 public:
  // Scene data.
  engine::Ref<Gesture::GestureController> _gestureController;
  SingleFingerMode _singleFingerMode = SingleFingerMode::Pan;
  TrackApplicationMode _trackApplicationMode = TrackApplicationMode::Target;
  engine::Ref<engine::Transform> _trackTransform;
  float _edgePanPadding = 20;
  float _edgePanSpeedMultiplier = 5;
  bool _pan = true;
  bool _rotate = true;
  bool _scale = true;
  float _panSmoothFactor = 0.5f;
  float _rotationSmoothFactor = 0.85f;
  float _scaleSmoothFactor = 0.85f;
  bool _allowPlayerMovement = false;
  bool _teeBoxPlayerMovement = false;

  engine::Event<> OnTrackPlayerStarted;
  engine::Event<engine::Vector2> OnTrackPlayerUpdate;
  engine::Event<> OnTrackPlayerEnded;

  bool AllowPlayerMovement() const { return _allowPlayerMovement; }
  bool TryStartPlayerMovement();
  bool TryEndPlayerMovement();
  void SetTrackApplicationMode(TrackApplicationMode mode);
  void SetTeeBoxMovement(bool enabled);
  void ResetTeeBoxMovement();
  void ResetMovement();
  void OnTapEnded(Gesture::GestureRecognizer* gesture);

  TrackApplicationMode CurrentTrackApplicationMode() const { return _trackApplicationMode; }
  engine::Vector2 TrackedAnchorPosition() const { return _trackedAnchorPosition; }
  // The finger's anchored position on the image, and clamped into it.
  engine::Vector2 AnchoredPosition(engine::Vector2 screenPosition) const;
  engine::Vector2 ClampedAnchoredPosition(engine::Vector2 screenPosition) const;
  // The scroll one update gives for a clamped anchored position near the image's edges.
  engine::Vector2 EdgePanning(engine::Vector2 clampedPosition) const;
  void ApplyEdgePanning(engine::Vector2 clampedPosition);
  // The recognizers' state handlers (public for tests that drive recognizers by hand).
  void OnTapStateUpdated(Gesture::GestureRecognizer* gesture);
  void OnPanStateUpdated(Gesture::GestureRecognizer* gesture);
  void OnMultiTouchStateUpdated(Gesture::GestureRecognizer* gesture);
  const std::shared_ptr<Gesture::TapGestureRecognizer>& TapGesture() const { return _tap; }
  const std::shared_ptr<Gesture::PanGestureRecognizer>& PanGesture() const { return _panGesture; }
  const std::shared_ptr<Gesture::MultiTouchGestureRecognizer>& MultiTouchGesture() const { return _multi; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SingleFingerTrack(Gesture::GestureRecognizer* gesture);
  void ApplyTrackedPoint(engine::Vector3 p);
  void RetakeCloseup() const;
  bool StartedInside(const Gesture::GestureRecognizer* gesture) const;
  Targeting::ShotTargeterModel* Model() const { return _model.get(); }

  engine::Vector2 _posDeltaSmooth;
  float _rotDeltaSmooth = 0;
  float _scaleDeltaSmooth = 1;
  engine::Vector2 _previousPosition;
  engine::Vector2 _trackedAnchorPosition;
  engine::Ref<MapView> _mapView;
  engine::Ref<Targeting::ShotTargeterModel> _model;
  std::shared_ptr<Gesture::TapGestureRecognizer> _tap;
  std::shared_ptr<Gesture::PanGestureRecognizer> _panGesture;
  std::shared_ptr<Gesture::MultiTouchGestureRecognizer> _multi;
  engine::EventToken _tapToken, _panToken, _multiToken, _teeBoxToken;
};

// On the map's player icon: pressing it may start player dragging, releasing or ending a drag
// ends it.
class MapViewMovePlayer : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.MapView.MapViewMovePlayer")
 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<MapViewTouchInput> _touch;
  engine::Ref<engine::EventTrigger> _trigger;
  engine::EventToken _down, _up, _endDrag;
};

// Shows the out-of-bounds mask on the map while the player is dragged.
class MapViewInvalidAreaMask : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.MapView.MapViewInvalidAreaMask")
 public:
  engine::Ref<MapViewTouchInput> _touch;  // scene data

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken _started, _ended;
};

}  // namespace Talvik::Features::MapView
