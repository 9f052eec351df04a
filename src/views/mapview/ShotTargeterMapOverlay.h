#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "src/shared/util/PrefabPool.h"
#include "src/views/mapview/MapOverlays.h"
#include "src/views/targeting/ShotTargeterModel.h"

namespace Talvik::Features::MapView {

// The next shot's aim on the map: icons for the player (ball), the target and the pin, a line
// from the target to the player and, when shown, one from the target to the pin. A tap on the
// pin icon that is not the end of a drag aims at the pin.
class ShotTargeterMapOverlay : public engine::Behaviour, public IAnnotationOverlay, public ILineOverlay {
  TALVIK_TYPE("Talvik.Features.MapView.ShotTargeterMapOverlay")
 public:
  static constexpr int PlayerPositionIndex = 0;
  static constexpr int TargetPositionIndex = 1;
  static constexpr int PinPositionIndex = 2;
  static constexpr int PlayerTargetLineIndex = 0;
  static constexpr int TargetPinLineIndex = 1;

  // Scene data.
  bool _showTargetToPin = true;
  engine::Ref<engine::RectTransform> _playerView;
  engine::Ref<engine::RectTransform> _targetView;
  engine::Ref<engine::RectTransform> _pinView;
  engine::Ref<engine::GameObject> _ballIcon;
  engine::Ref<engine::GameObject> _arrowIcon;
  engine::Ref<Shared::UILineRenderer> _lineA;
  engine::Ref<Shared::UILineRenderer> _lineB;

  bool ShowTargetToPin() const { return _showTargetToPin; }
  engine::RectTransform* PlayerView() const { return _playerView.get(); }
  engine::RectTransform* TargetView() const { return _targetView.get(); }
  engine::RectTransform* PinView() const { return _pinView.get(); }

  int NumberOfAnnotations() override { return _showTargetToPin ? 3 : 2; }
  MapAnnotation AnnotationAtIndex(int index) override;
  engine::RectTransform* AnnotationViewAtIndex(int index) override;
  void SelectAnnotationAtIndex(int) override {}
  void ToggleAnnotationVisibility(bool visible) override;
  int NumberOfLines() override { return _showTargetToPin ? 2 : 1; }
  MapLineOverlay LineAtIndex(int index) override;
  Shared::UILineRenderer* LineRendererAtIndex(int index) override;
  void ToggleLineVisibility(bool visible) override;

  // UI hooks bound in the template.
  void OnFlagButtonClicked() { _flagClickedThisFrame = true; }
  void OnDragStarted() { _dragStarted = true; }
  void OnDragEnded() { _dragEnded = true; }
  void SnapTargetToPin();
  void UpdatePlayerOverlay(bool enable);
  // The player icon's heading towards the target, degrees counter-clockwise from up.
  static float HeadingDegrees(engine::Vector2 playerToTarget);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  engine::Ref<Targeting::ShotTargeterModel> _model;
  bool _flagClickedThisFrame = false;
  bool _dragStarted = false;
  bool _dragEnded = false;
  engine::EventToken _teeBoxToken;
};

// A placeholder shot marker: only its world position.
class PlaceholderShotMarkerObject {
 public:
  explicit PlaceholderShotMarkerObject(engine::Vector3 position) : position(position) {}
  engine::Vector3 position;
};

// Shot markers on the map, each with a view from the pool.
class ShotMarkerMapOverlay : public engine::Behaviour, public IAnnotationOverlay {
  TALVIK_TYPE("Talvik.Features.MapView.ShotMarkerMapOverlay")
 public:
  engine::Ref<Shared::PrefabPool> _viewPool;  // scene data

  void AddShotMarker(const std::shared_ptr<PlaceholderShotMarkerObject>& marker);
  void RemoveShotMarker(const std::shared_ptr<PlaceholderShotMarkerObject>& marker);
  int NumberOfAnnotations() override { return static_cast<int>(_markers.size()); }
  MapAnnotation AnnotationAtIndex(int index) override;
  engine::RectTransform* AnnotationViewAtIndex(int index) override;
  void SelectAnnotationAtIndex(int) override {}
  void ToggleAnnotationVisibility(bool visible) override;

 private:
  std::vector<std::shared_ptr<PlaceholderShotMarkerObject>> _markers;
  std::map<const PlaceholderShotMarkerObject*, engine::Ref<engine::RectTransform>> _views;
};

}  // namespace Talvik::Features::MapView
