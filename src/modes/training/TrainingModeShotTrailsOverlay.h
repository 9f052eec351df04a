#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "src/modes/training/ShotPresentationFeed.h"
#include "src/shared/util/PrefabPool.h"
#include "src/views/mapview/MapOverlays.h"
#include "src/views/mapview/ShotTrailPolyLine.h"

namespace Talvik::GameModes::Training {

// The line shots' flight lines on the map, each point carrying its height within the line
// (0 lowest, 1 highest) for the line shader. Built once per shot update, only while the map
// trails are switched on.
class TrainingModeShotTrailsOverlay : public engine::Behaviour, public Features::MapView::IPolyLineOverlay {
  TALVIK_TYPE("Talvik.GameModes.TrainingMode.TrainingModeShotTrailsOverlay")
 public:
  engine::Ref<Shared::PrefabPool> _viewPool;  // scene data

  int NumberOfPolyLines() override { return static_cast<int>(_polyLines.size()); }
  Features::MapView::MapPolyLineOverlay PolyLineAtIndex(int index) override;
  Shared::UILineRenderer* PolyLineRendererAtIndex(int index) override;
  void TogglePolyLineVisibility(bool visible) override;

  void OnShotsUpdated();
  void UpdateSelection(const ShotPresentationManager::Selection& key);

  Features::MapView::ShotTrailPolyLine* ViewOf(const TrainingModeShotRef& shot) const;
  int ViewCount() const { return static_cast<int>(_views.size()); }
  // The map line of a flight: its points, each with (relative height, 0).
  static Features::MapView::MapPolyLineOverlay MapLine(const std::vector<engine::Vector3>& points);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::unordered_map<TrainingModeShotRef, engine::Ref<Features::MapView::ShotTrailPolyLine>, TrainingModeShotKeyHash,
                     TrainingModeShotKeyEqual>
      _views;
  std::vector<Features::MapView::MapPolyLineOverlay> _polyLines;
  ShotPresentationFeed _feed;
};

}  // namespace Talvik::GameModes::Training
