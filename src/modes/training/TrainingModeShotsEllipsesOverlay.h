#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "src/modes/training/ClubShotsEllipsePolyLine.h"
#include "src/modes/training/ShotPresentationFeed.h"
#include "src/shared/util/PrefabPool.h"
#include "src/views/mapview/MapOverlays.h"
#include "src/views/mapview/MapView.h"

namespace Talvik::GameModes::Training {

// One closed dispersion ellipse per club on the map, in the presentation's order (each club's
// first appearance, newest first). Empty unless the presentation computes ellipses.
class TrainingModeShotsEllipsesOverlay : public engine::Behaviour, public Features::MapView::IPolyLineOverlay {
  TALVIK_TYPE("Talvik.GameModes.TrainingMode.TrainingModeShotsEllipsesOverlay")
 public:
  // Scene data.
  int _ellipseSegments = 64;  // 3 to 64
  float _ellipsePadding = 30;  // added to both semi-axes, in map units: the same on screen at any zoom
  bool _showAllGroupings = true;
  engine::Ref<Shared::PrefabPool> _viewPool;

  int NumberOfPolyLines() override;
  Features::MapView::MapPolyLineOverlay PolyLineAtIndex(int index) override;
  Shared::UILineRenderer* PolyLineRendererAtIndex(int index) override;
  void TogglePolyLineVisibility(bool visible) override;

  void OnShotsUpdated();
  void UpdateSelection(const ShotPresentationManager::Selection& key);

  ClubShotsEllipsePolyLine* ViewOf(int clubTypeId) const;
  int ViewCount() const { return static_cast<int>(_views.size()); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Club id to view, in the order the views were added.
  std::vector<std::pair<int, engine::Ref<ClubShotsEllipsePolyLine>>> _views;
  engine::Ref<Features::MapView::MapView> _mapView;
  ShotPresentationFeed _feed;
};

}  // namespace Talvik::GameModes::Training
