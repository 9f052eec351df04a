/*
 * Places a pooled marker on the map for each of the presentation's marker shots and keeps those
 * markers in step with shot, selection and edit events from the feed. Markers are stored by shot,
 * while the map asks by index into the source's list, so each index is first turned into a shot
 * and then into its marker. Positions are read from the shots on request and are not stored here.
 */
#include "src/modes/training/TrainingModeShotsOverlay.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "src/shared/settings/NumberPattern.h"
#include "src/shared/util/TLog.h"

namespace Talvik::GameModes::Training {

using Features::MapView::MapAnnotation;

std::string LoggedPosition(const engine::Vector3& p) {
  auto f = [](float v) { return Shared::NumberPattern::Format(v, "0.00"); };
  return "(" + f(p.x) + ", " + f(p.y) + ", " + f(p.z) + ")";
}

void TrainingModeShotsOverlay::Awake() { _feed.Find(); }

void TrainingModeShotsOverlay::OnEnable() {
  // Subscribe hands back the source, or null when there is none, in which case there is nothing to
  // show yet.
  ShotPresentationManager* source =
      _feed.Subscribe(this, [this] { OnShotsUpdated(); },
                      [this](const ShotPresentationManager::Selection& key) { UpdateSelection(key, false); },
                      [this](const TrainingModeShotRef& shot) { OnShotEdited(shot); });
  if (!source) return;
  OnShotsUpdated();
  // This must follow OnShotsUpdated, which creates the markers being selected. Animation is
  // skipped so that markers made on enabling start in their final state; later selection events do
  // animate.
  UpdateSelection(source->SelectedShot(), true);
}

void TrainingModeShotsOverlay::OnDisable() { _feed.Unsubscribe(); }

// Points at the source's own list rather than a copy. Null means no source, which the callers
// treat as no shots.
const ShotPresentationManager::ShotList* TrainingModeShotsOverlay::MarkerShots() const {
  ShotPresentationManager* source = _feed.Source();
  return source ? &source->ShotMarkerShots() : nullptr;
}

ShotMarker* TrainingModeShotsOverlay::MarkerOf(const TrainingModeShotRef& shot) const {
  const auto it = _views.find(shot);
  return it == _views.end() ? nullptr : it->second.get();
}

void TrainingModeShotsOverlay::OnShotsUpdated() {
  const auto* shots = MarkerShots();
  if (!shots) return;
  Shared::TLog::LogInfo("TrainingModeShotsOverlay.OnShotsUpdated()");
  for (const TrainingModeShotRef& shot : *shots)
    Shared::TLog::LogInfo("Shot Number: " + std::to_string(shot->Data().shotNumber) + ": Key: " + shot->ClientShotKey() +
                          ", StopPosition: " + LoggedPosition(shot->StopPosition()));

  // Shots to drop are collected first, because erasing from _views inside the range loop would
  // invalidate its iterator. The list holds its own references, so each shot can still be logged
  // and looked up while its entry is being removed.
  std::vector<TrainingModeShotRef> gone;
  for (const auto& [shot, view] : _views) {
    bool listed = false;
    for (const TrainingModeShotRef& s : *shots) listed = listed || s->Equals(*shot);
    if (!listed) gone.push_back(shot);
  }
  for (const TrainingModeShotRef& shot : gone) {
    Shared::TLog::LogInfo("Removing " + shot->ClientShotKey());
    ShotMarker* marker = MarkerOf(shot);
    // The marker goes back to the pool before the erase, since its entry in _views is the way to
    // find it.
    if (marker && _viewPool) _viewPool->Return(marker->gameObject());
    _views.erase(shot);
  }
  for (const TrainingModeShotRef& shot : *shots) {
    if (_views.contains(shot)) continue;
    Shared::TLog::LogInfo("Adding " + shot->ClientShotKey());
    engine::GameObject* copy = _viewPool ? _viewPool->Get() : nullptr;
    ShotMarker* marker = copy ? copy->GetComponent<ShotMarker>() : nullptr;
    // A shot left without a marker is not recorded, so a later update tries it again.
    if (!marker) continue;
    marker->Initialize(shot);
    _views.emplace(shot, engine::Ref<ShotMarker>(marker));
  }
}

void TrainingModeShotsOverlay::UpdateSelection(const ShotPresentationManager::Selection& key, bool skipAnimation) {
  // A deselection can end with the presentation selecting the newest shot itself: the markers
  // show what it holds, not what the event names.
  ShotPresentationManager* source = _feed.Source();
  const ShotPresentationManager::Selection& held = source ? source->SelectedShot() : key;
  Shared::TLog::LogInfo("TrainingModeShotOverlay.UpdateSelection(" + key.value_or(std::string()) + ")");
  for (const auto& [shot, view] : _views) {
    ShotMarker* marker = view.get();
    if (!marker) continue;
    // An empty selection matches no shot, so every marker is deselected.
    const bool selected = held && shot->ClientShotKey() == *held;
    if (selected) Shared::TLog::LogInfo("Selected shot found: " + *held);
    marker->SetSelected(selected);
    // Called after SetSelected, so that it is the change just made that is cut short.
    if (skipAnimation) marker->SkipAnimation();
  }
}

// An edit passes on only the club type; the marker stays the same object. A shot without a marker
// is ignored.
void TrainingModeShotsOverlay::OnShotEdited(const TrainingModeShotRef& shot) {
  if (ShotMarker* marker = MarkerOf(shot)) marker->UpdateClubType(shot->Data().clubTypeId);
}

int TrainingModeShotsOverlay::NumberOfAnnotations() {
  const auto* shots = MarkerShots();
  return shots ? static_cast<int>(shots->size()) : 0;
}

// A bad index or a missing source still gives an annotation that cannot be selected, with its
// position left at the default.
MapAnnotation TrainingModeShotsOverlay::AnnotationAtIndex(int index) {
  MapAnnotation annotation;
  annotation.IsSelectable = false;
  const auto* shots = MarkerShots();
  if (shots && index >= 0 && index < static_cast<int>(shots->size()))
    annotation.Position = (*shots)[static_cast<std::size_t>(index)]->StopPosition();
  return annotation;
}

// Null covers a missing source, a bad index and a shot whose marker could not be made.
engine::RectTransform* TrainingModeShotsOverlay::AnnotationViewAtIndex(int index) {
  const auto* shots = MarkerShots();
  if (!shots || index < 0 || index >= static_cast<int>(shots->size())) return nullptr;
  ShotMarker* marker = MarkerOf((*shots)[static_cast<std::size_t>(index)]);
  return marker ? marker->RectTransform() : nullptr;
}

// The choice is applied to the markers that exist now and is not stored for ones added later.
void TrainingModeShotsOverlay::ToggleAnnotationVisibility(bool visible) {
  for (const auto& [shot, view] : _views)
    if (ShotMarker* marker = view.get()) marker->gameObject()->SetActive(visible);
}

}  // namespace Talvik::GameModes::Training
