/*
 * Creates the distance labels once and then works out, frame by frame, where each belongs on the
 * map. A ring label is placed by interpolating between the distance at the player's marker and the
 * distance at the map's edge; a line label is placed by projecting its world position. The marker
 * has to be placed before the ring labels, whose positions are read from it. Portrait and
 * landscape layouts use the same ideas with the axes swapped.
 */
#include "src/modes/distancerange/DistanceRangeLabels.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "src/modes/distancerange/DistanceRangePlayer.h"
#include "src/shared/settings/GolfUnits.h"
#include "src/shared/settings/Measurement.h"
#include "src/shared/util/Distance.h"
#include "src/shared/util/Math.h"

namespace Talvik::GameModes::DistanceRange {

using engine::Vector2;
using engine::Vector3;

// The default ring settings {10, 50, 50} give 50, 100 and so on to 500; the line settings {3, 10,
// 5} give 5, 15, 25. A count of zero or less gives none.
std::vector<float> DistanceRangeLabels::GetUnitAgnosticDistances(int count, float interval, float startOffset) {
  std::vector<float> distances;
  for (int i = 0; i < count; ++i) distances.push_back(static_cast<float>(i) * interval + startOffset);
  return distances;
}

Vector3 DistanceRangeLabels::Origin() {
  DistanceRangePlayer* player = DistanceRangePlayerProvider::Instance();
  return player ? player->transform()->position() : Vector3::zero();
}

DistanceLabel* DistanceRangeLabels::GetDistanceLabelByIndex(int index) const {
  const int rings = static_cast<int>(_ringLabels.size());
  // With ten ring and three line labels, 9 is the last ring, 10 the first line, 12 the last line
  // and 13 gives null.
  if (index < 0 || index >= LabelCount()) return nullptr;
  return index < rings ? _ringLabels[static_cast<std::size_t>(index)].get()
                       : _lineLabels[static_cast<std::size_t>(index - rings)].get();
}

void DistanceRangeLabels::SetupLabels() {
  // Set on the first call whatever comes of it, so a template that was not assigned by then is not
  // tried again.
  if (_labelsMade) return;
  _labelsMade = true;
  SetupLabels(_ringDistanceLabelTemplate, _ringSettings, _ringLabels);
  SetupLabels(_lineDistanceLabelTemplate, _lineSettings, _lineLabels);
}

void DistanceRangeLabels::SetupLabels(const engine::PrefabRef& labelTemplate, const DimensionSettings& settings,
                                      std::vector<engine::Ref<DistanceLabel>>& labels) {
  if (!labelTemplate) return;
  for (float distance : GetUnitAgnosticDistances(settings.Count, settings.Interval, settings.StartOffset)) {
    engine::GameObject* object = engine::Instantiate(labelTemplate, transform());
    DistanceLabel* label = object ? object->GetComponent<DistanceLabel>() : nullptr;
    // A skipped label makes the list shorter than Count, so an index is a place in the list and
    // not a step of the interval.
    if (!label) continue;
    object->transform()->SetAsFirstSibling();  // drawn beneath the others
    labels.emplace_back(label);
    label->SetUnitAgnosticDistance(distance);
  }
}

// Zero without a map or its rectangle, which the ring placement takes as having no layout yet.
Vector2 DistanceRangeLabels::MapSize() const {
  Features::MapView::MapView* map = _mapView.get();
  engine::RectTransform* rect = map ? map->RectTransform() : nullptr;
  if (!rect) return Vector2(0, 0);
  const engine::Rect r = rect->rect();
  return Vector2(r.width, r.height);
}

// Needs _mapView, as does World below; the public methods check it first.
Vector2 DistanceRangeLabels::Anchored(Vector3 world) const { return _mapView->GetAnchoredPosition(world); }

Vector3 DistanceRangeLabels::World(Vector2 anchored) const {
  const Vector2 xz = _mapView->GetWorldXZPosition(anchored);
  return Vector3(xz.x, 0, xz.y);
}

// The result is in the player's chosen unit, so a label's 50 means fifty of whichever unit is set.
float DistanceRangeLabels::DistanceFromOrigin(Vector3 point) {
  Vector3 origin = Origin();
  origin.y = 0;
  return Shared::GolfUnits::DistanceValue(Shared::Distance::HorizontalDistance(origin, point),
                                          Shared::Measurement::DistanceUnitType());
}

Vector2 DistanceRangeLabels::GetRingLabelAnchoredPosition(int index, bool horizontal) const {
  DistanceLabel* label = index >= 0 && index < static_cast<int>(_ringLabels.size())
                             ? _ringLabels[static_cast<std::size_t>(index)].get()
                             : nullptr;
  engine::RectTransform* marker = _playerMarker.get();
  if (!label || !marker || !_mapView) return Vector2(0, 0);
  const Vector2 size = MapSize();
  const float w = size.x, h = size.y;
  // The divisions below need a real size, so until there is one the label stays where it is.
  if (w <= 0 || h <= 0) return label->RectTransform()->anchoredPosition();
  const float d = label->UnitAgnosticDistance();
  const Vector2 origin = Anchored(Origin());
  const engine::Rect labelRect = label->RectTransform()->rect();
  if (!horizontal) {
    // Positions are fractions of the map measured from its centre, so the edges are at -0.5 and
    // 0.5 and a player off the map is held at the edge.
    const float u = std::clamp(origin.x / w, -0.5f, 0.5f);
    const float v = std::clamp(marker->anchoredPosition().y / h, -0.5f, 0.5f);
    // Takes distance as growing evenly from the marker to the top edge. With h = 800, the marker
    // at y = -200 (v = -0.25) and an edge distance of 300, a label for 150 gets t = 0.5 and y =
    // 100. Unclamped, a label for 450 gets t = 1.5 and y = 700, past the edge at 400, instead of
    // piling up there.
    const float t = Shared::Math::InverseLerpUnclamped(DistanceFromOrigin(World({u * w, v * h})),
                                                       DistanceFromOrigin(World({u * w, 0.5f * h})), d);
    // Keeps the label inside the side edges. For w = 400, a label 60 wide and padding 15, x stays
    // within -125 and 185. On a map too narrow for both limits the right one wins, a case
    // std::clamp does not allow.
    const float x = std::min(std::max(u * w, labelRect.width + _distanceOverlayEdgePadding - w / 2),
                             w / 2 - _distanceOverlayEdgePadding);
    return Vector2(x, (v + (0.5f - v) * t) * h);
  }
  // The same steps with the axes swapped: distance now runs along x towards the right edge.
  const float v = std::clamp(origin.y / h, -0.5f, 0.5f);
  const float u = std::clamp(marker->anchoredPosition().x / w, -0.5f, 0.5f);
  const float t = Shared::Math::InverseLerpUnclamped(DistanceFromOrigin(World({u * w, v * h})),
                                                     DistanceFromOrigin(World({0.5f * w, v * h})), d);
  // Moved right by the label's own width after the interpolation.
  const float x = (u + (0.5f - u) * t) * w + label->RectTransform()->sizeDelta().x;
  const float y = std::min(std::max(v * h, labelRect.height - _distanceOverlayEdgePaddingHorizontal - h / 2),
                           h / 2 - _distanceOverlayEdgePaddingHorizontal);
  return Vector2(x, y);
}

Vector2 DistanceRangeLabels::GetLineLabelAnchoredPosition(int index, bool horizontal) const {
  DistanceLabel* label = index >= 0 && index < static_cast<int>(_lineLabels.size())
                             ? _lineLabels[static_cast<std::size_t>(index)].get()
                             : nullptr;
  if (!label || !_mapView) return Vector2(0, 0);
  const Vector2 size = MapSize();
  const Vector3 forward(0, 0, 1);
  if (!horizontal) {
    const float x = Anchored(label->GetWorldPosition(Origin(), Vector3(1, 0, 0))).x;
    // Sits where the lines begin, or at the bottom edge if that is off the map, but never beyond
    // their end. With h = 800 and a beginning at y = -500, the label goes to -400.
    const float y = std::min(std::max(Anchored(forward * _linesBeginAt).y, -size.y / 2), Anchored(forward * _linesEndAt).y);
    return Vector2(x, y);
  }
  const float x = std::max(Anchored(forward * _linesHorizontalBeginAt).x, -size.x / 2);
  // Landscape labels follow the line on the player's negative x side, portrait ones the positive
  // side.
  return Vector2(x, Anchored(label->GetWorldPosition(Origin(), Vector3(-1, 0, 0))).y);
}

void DistanceRangeLabels::PlaceLabels() {
  if (!_mapView) return;
  const bool horizontal = Features::MapView::MapView::IsHorizontalLayout();
  if (engine::RectTransform* marker = _playerMarker.get()) {
    // Must come before the ring labels, which read the marker's anchored position.
    marker->SetAnchoredPosition(Anchored(Origin()));
    marker->SetLocalEulerAngles(Vector3(0, 0, horizontal ? -90.0f : 0.0f));
  }
  for (int i = 0; i < static_cast<int>(_ringLabels.size()); ++i)
    if (DistanceLabel* label = _ringLabels[static_cast<std::size_t>(i)].get())
      label->RectTransform()->SetAnchoredPosition(GetRingLabelAnchoredPosition(i, horizontal));
  for (int i = 0; i < static_cast<int>(_lineLabels.size()); ++i)
    if (DistanceLabel* label = _lineLabels[static_cast<std::size_t>(i)].get()) {
      label->RectTransform()->SetAnchoredPosition(GetLineLabelAnchoredPosition(i, horizontal));
      // Line labels turn the opposite way to the marker: level in landscape, a quarter turn in
      // portrait.
      label->RectTransform()->SetLocalEulerAngles(Vector3(0, 0, horizontal ? 0.0f : -90.0f));
    }
}

}  // namespace Talvik::GameModes::DistanceRange
