#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "src/modes/distancerange/DistanceLabel.h"
#include "src/views/mapview/MapView.h"

namespace Talvik::GameModes::DistanceRange {

// How many labels of one kind and the distances they show: Count values from StartOffset,
// Interval apart.
struct DimensionSettings {
  int Count = 0;
  float Interval = 0;
  float StartOffset = 0;
};

// The distance numbers over the distance range's map: ring labels along the direction of play
// from the player's marker towards the map's edge, and line labels beside the range's side
// lines. Made once on the first frame and placed after every frame's updates.
class DistanceRangeLabels : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.DistanceRange.DistanceRangeLabels")
 public:
  // Scene data.
  engine::Ref<Features::MapView::MapView> _mapView;
  engine::Ref<engine::RectTransform> _playerMarker;
  engine::PrefabRef _ringDistanceLabelTemplate;
  engine::PrefabRef _lineDistanceLabelTemplate;
  DimensionSettings _ringSettings{10, 50, 50};
  DimensionSettings _lineSettings{3, 10, 5};
  float _distanceOverlayEdgePadding = 15;
  float _distanceOverlayEdgePaddingHorizontal = 40;
  // World metres along the forward axis.
  float _linesBeginAt = -221.1f;
  float _linesEndAt = 227;
  float _linesHorizontalBeginAt = -180;

  static std::vector<float> GetUnitAgnosticDistances(int count, float interval, float startOffset);
  // The player's position; the world origin while no distance-range player is published.
  static engine::Vector3 Origin();

  // Ring labels first, then line labels; none for an index out of range.
  DistanceLabel* GetDistanceLabelByIndex(int index) const;
  int LabelCount() const { return static_cast<int>(_ringLabels.size() + _lineLabels.size()); }
  engine::Vector2 GetRingLabelAnchoredPosition(int index, bool horizontal) const;
  engine::Vector2 GetLineLabelAnchoredPosition(int index, bool horizontal) const;
  void SetupLabels();
  void PlaceLabels();

 protected:
  void Start() override { SetupLabels(); }
  void LateUpdate() override { PlaceLabels(); }

 private:
  void SetupLabels(const engine::PrefabRef& labelTemplate, const DimensionSettings& settings,
                   std::vector<engine::Ref<DistanceLabel>>& labels);
  engine::Vector2 MapSize() const;
  engine::Vector2 Anchored(engine::Vector3 world) const;
  engine::Vector3 World(engine::Vector2 anchored) const;
  // Horizontal distance from the player to the point, in the current unit.
  static float DistanceFromOrigin(engine::Vector3 point);

  std::vector<engine::Ref<DistanceLabel>> _ringLabels;
  std::vector<engine::Ref<DistanceLabel>> _lineLabels;
  bool _labelsMade = false;
};

}  // namespace Talvik::GameModes::DistanceRange
