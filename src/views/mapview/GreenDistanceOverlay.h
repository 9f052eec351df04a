#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "src/environment/holemap/HoleMapChannelSO.h"
#include "src/shared/input/GestureController.h"
#include "src/views/mapview/MapOverlays.h"
#include "src/views/targeting/ShotTargeterModel.h"

namespace Talvik::Features::MapView {

// One pin's label on the map: the distance from the first tee box to the pin, fixed when it
// is made; tapping it (without dragging) aims at that pin.
class GreenDistanceLabel : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.MapView.GreenDistanceLabel")
 public:
  void Initialize(engine::Transform* pinTransform, engine::Vector3 playerPosition, Targeting::ShotTargeterModel* model);
  void UpdateLabel();
  void TargetThisGreen();
  // UI hooks bound in the label template.
  void OnClickHandler() { _wasClickedThisFrame = true; }
  void OnDragStarted() { _dragStarted = true; }
  void OnDragEnded() { _dragEnded = true; }

  engine::Vector3 WorldPosition() const;
  float Distance() const { return _distance; }
  engine::RectTransform* Rect() const { return _rectTransform.get(); }
  engine::Text* Label() const { return _text.get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Transform> _sceneTransform;
  float _distance = 0;
  engine::Ref<Targeting::ShotTargeterModel> _model;
  bool _wasClickedThisFrame = false;
  bool _dragStarted = false;
  bool _dragEnded = false;
  engine::EventToken _distanceUnit, _puttingUnit;
};

// A distance label at every pin of the loaded hole, kept over its pin by the overlay controller.
class GreenDistanceOverlay : public engine::Behaviour, public IAnnotationOverlay {
  TALVIK_TYPE("Talvik.Features.MapView.GreenDistanceOverlay")
 public:
  // Scene data.
  std::shared_ptr<HoleMap::HoleMapChannelSO> _channel;
  engine::PrefabRef _distanceLabelTemplate;

  int NumberOfAnnotations() override { return static_cast<int>(_distanceLabels.size()); }
  MapAnnotation AnnotationAtIndex(int index) override;
  engine::RectTransform* AnnotationViewAtIndex(int index) override;
  void SelectAnnotationAtIndex(int) override {}
  void ToggleAnnotationVisibility(bool visible) override;

  void InitDistanceLabels();
  const std::vector<engine::Ref<GreenDistanceLabel>>& Labels() const { return _distanceLabels; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  GreenDistanceLabel* LabelAt(int index) const;

  engine::Ref<Gesture::GestureController> _gestureController;
  std::vector<engine::Ref<GreenDistanceLabel>> _distanceLabels;
  engine::Vector3 _playerPosition;
  engine::EventToken _loaded;
};

}  // namespace Talvik::Features::MapView
