#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "src/modes/training/ShotMarker.h"
#include "src/modes/training/ShotPresentationFeed.h"
#include "src/modes/training/ShotPresentationManager.h"
#include "src/shared/util/PrefabPool.h"
#include "src/views/mapview/MapOverlays.h"

namespace Talvik::GameModes::Training {

// The presentation's marker shots on the map, one pooled marker per shot at its rest position.
// Markers are tapped through their own buttons, not the map's tap search.
class TrainingModeShotsOverlay : public engine::Behaviour, public Features::MapView::IAnnotationOverlay {
  TALVIK_TYPE("Talvik.GameModes.TrainingMode.TrainingModeShotsOverlay")
 public:
  engine::Ref<Shared::PrefabPool> _viewPool;  // scene data

  int NumberOfAnnotations() override;
  Features::MapView::MapAnnotation AnnotationAtIndex(int index) override;
  engine::RectTransform* AnnotationViewAtIndex(int index) override;
  void SelectAnnotationAtIndex(int) override {}
  void ToggleAnnotationVisibility(bool visible) override;

  void OnShotsUpdated();
  // Shows the selection the presentation holds (the key is only logged when they differ).
  void UpdateSelection(const ShotPresentationManager::Selection& key, bool skipAnimation);
  void OnShotEdited(const TrainingModeShotRef& shot);

  ShotMarker* MarkerOf(const TrainingModeShotRef& shot) const;
  int MarkerCount() const { return static_cast<int>(_views.size()); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  const ShotPresentationManager::ShotList* MarkerShots() const;

  std::unordered_map<TrainingModeShotRef, engine::Ref<ShotMarker>, TrainingModeShotKeyHash, TrainingModeShotKeyEqual> _views;
  ShotPresentationFeed _feed;
};

// "(x, y, z)" with two decimals, for the overlays' log lines.
std::string LoggedPosition(const engine::Vector3& p);

}  // namespace Talvik::GameModes::Training
