/*
 * Keeps two parallel results for the presentation's line shots: a list of polylines that the map
 * reads by index, and one pooled view per shot that supplies the renderer for the same index.
 * Enabling subscribes to the feed and, if that succeeds, rebuilds at once; later shot events
 * rebuild again, and selection events only restyle the existing views. An index refers to a
 * position in the source's shot list, while the views sit in an unordered map, so the shot itself
 * is the link between an index and its view.
 */
#include "src/modes/training/TrainingModeShotTrailsOverlay.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "src/modes/training/TrainingModeShotsOverlay.h"
#include "src/shared/settings/FeatureFlags.h"
#include "src/shared/util/TLog.h"

namespace Talvik::GameModes::Training {

using Features::MapView::MapPolyLineOverlay;
using Features::MapView::ShotTrailPolyLine;

void TrainingModeShotTrailsOverlay::Awake() { _feed.Find(); }

void TrainingModeShotTrailsOverlay::OnEnable() {
  const bool subscribed = _feed.Subscribe(
      this, [this] { OnShotsUpdated(); }, [this](const ShotPresentationManager::Selection& key) { UpdateSelection(key); });
  if (subscribed) OnShotsUpdated();
}

void TrainingModeShotTrailsOverlay::OnDisable() { _feed.Unsubscribe(); }

// Heights are scaled within this one line, so points at y 2, 5 and 10 get 0, 0.375 and 1. Every
// position has a matching CustomData entry, in the same order.
MapPolyLineOverlay TrainingModeShotTrailsOverlay::MapLine(const std::vector<engine::Vector3>& points) {
  MapPolyLineOverlay line;
  line.Closed = false;
  line.Positions = points;
  // With no points, minmax_element would return end iterators, which must not be dereferenced
  // below.
  if (points.empty()) return line;
  const auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                               [](const engine::Vector3& a, const engine::Vector3& b) { return a.y < b.y; });
  const float hmin = low->y, hmax = high->y;
  line.CustomData.reserve(points.size());
  // A level line has no height range to divide by, so all its points get 0.
  for (const engine::Vector3& p : points)
    line.CustomData.emplace_back(hmin == hmax ? 0.0f : std::clamp((p.y - hmin) / (hmax - hmin), 0.0f, 1.0f), 0.0f);
  return line;
}

ShotTrailPolyLine* TrainingModeShotTrailsOverlay::ViewOf(const TrainingModeShotRef& shot) const {
  const auto it = _views.find(shot);
  return it == _views.end() ? nullptr : it->second.get();
}

// With the feature switched off, or without a source, this returns before changing anything, so
// earlier lines and views stay as they were.
void TrainingModeShotTrailsOverlay::OnShotsUpdated() {
  ShotPresentationManager* source = _feed.Source();
  if (!source || !Shared::FeatureFlags::DistanceRangeMapTrails()) return;
  Shared::TLog::LogInfo("TrainingModeShotTrailsOverlay.OnShotsUpdated()");
  const auto& lineShots = source->ShotLineShots();
  _polyLines.clear();
  for (const TrainingModeShotRef& shot : lineShots) {
    const TrainingModeShotLineRef line = source->GetShotLine(shot);
    // A shot without a line still adds an empty polyline. Skipping it would shift the later
    // entries, and an index would then name different shots in _polyLines and in the source's
    // list.
    _polyLines.push_back(MapLine(line ? line->Points : std::vector<engine::Vector3>()));
  }
  for (const TrainingModeShotRef& shot : lineShots)
    Shared::TLog::LogInfo("Shot Number: " + std::to_string(shot->Data().shotNumber) + ": Key: " + shot->ClientShotKey() +
                          ", StopPosition: " + LoggedPosition(shot->StopPosition()));

  auto listed = [&lineShots](const TrainingModeShotRef& shot) {
    return std::any_of(lineShots.begin(), lineShots.end(), [&shot](const TrainingModeShotRef& s) { return s->Equals(*shot); });
  };
  // Stale views go back to the pool before new ones are requested, so an update that swaps shots
  // can draw on the copies just returned. The iterator advances either here or through erase,
  // never both.
  for (auto it = _views.begin(); it != _views.end();) {
    if (listed(it->first)) {
      ++it;
      continue;
    }
    Shared::TLog::LogInfo("Removing " + it->first->ClientShotKey());
    if (ShotTrailPolyLine* view = it->second.get(); view && _viewPool) _viewPool->Return(view->gameObject());
    it = _views.erase(it);
  }
  for (const TrainingModeShotRef& shot : lineShots) {
    // A shot that already has a view keeps it and is not initialised again.
    if (_views.contains(shot)) continue;
    Shared::TLog::LogInfo("Adding " + shot->ClientShotKey());
    engine::GameObject* copy = _viewPool ? _viewPool->Get() : nullptr;
    ShotTrailPolyLine* view = copy ? copy->GetComponent<ShotTrailPolyLine>() : nullptr;
    // Nothing is stored for the shot in this case, so ViewOf gives null for it and the next update
    // tries again.
    if (!view) continue;
    if (const TrainingModeShotLineRef line = source->GetShotLine(shot)) view->Initialize(*line);
    _views.emplace(shot, engine::Ref<ShotTrailPolyLine>(view));
  }
}

void TrainingModeShotTrailsOverlay::UpdateSelection(const ShotPresentationManager::Selection& key) {
  Shared::TLog::LogInfo("TrainingModeShotTrailOverlay.UpdateSelection(" + key.value_or(std::string()) + ")");
  ShotPresentationManager* source = _feed.Source();
  // The source's own selection wins over the event's key, which counts only when there is no
  // source. If the result is empty, every view is deselected below.
  const ShotPresentationManager::Selection held = source ? source->SelectedShot() : key;
  for (const auto& [shot, ref] : _views) {
    ShotTrailPolyLine* view = ref.get();
    if (!view) continue;
    const bool selected = held && shot->ClientShotKey() == *held;
    if (selected) Shared::TLog::LogInfo("Selected shot found: " + *held);
    view->SetSelected(selected);
  }
}

MapPolyLineOverlay TrainingModeShotTrailsOverlay::PolyLineAtIndex(int index) {
  if (index < 0 || index >= static_cast<int>(_polyLines.size())) return {};
  return _polyLines[static_cast<std::size_t>(index)];
}

Shared::UILineRenderer* TrainingModeShotTrailsOverlay::PolyLineRendererAtIndex(int index) {
  ShotPresentationManager* source = _feed.Source();
  // The bound is the source's current list because that list is indexed next, not _polyLines.
  if (!source || index < 0 || index >= static_cast<int>(source->ShotLineShots().size())) return nullptr;
  ShotTrailPolyLine* view = ViewOf(source->ShotLineShots()[static_cast<std::size_t>(index)]);
  return view ? view->UILineRenderer() : nullptr;
}

void TrainingModeShotTrailsOverlay::TogglePolyLineVisibility(bool visible) {
  for (const auto& [shot, ref] : _views)
    if (ShotTrailPolyLine* view = ref.get()) view->gameObject()->SetActive(visible);
}

}  // namespace Talvik::GameModes::Training
