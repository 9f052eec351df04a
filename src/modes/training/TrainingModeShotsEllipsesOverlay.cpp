/*
 * Shows a closed outline around each club's shots, with pooled views for the renderers and the
 * outline points computed afresh on each request from the source's current ellipses. A shot update
 * only adds or removes views, so that the clubs with a view match the clubs with an ellipse.
 * Selection works by club: the selected shot is looked up and the view of its club is highlighted.
 * Indices follow the source's ellipse list, and the club id leads from there to the view, whose
 * own order may differ.
 */
#include "src/modes/training/TrainingModeShotsEllipsesOverlay.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "src/modes/training/TrainingModeShotsOverlay.h"
#include "src/shared/settings/NumberPattern.h"
#include "src/shared/util/EllipseExtensions.h"
#include "src/shared/util/TLog.h"

namespace Talvik::GameModes::Training {

using Features::MapView::MapPolyLineOverlay;

namespace {

std::string LoggedEllipse(int club, const MVEE::Ellipse& e) {
  auto f = [](double v) { return Shared::NumberPattern::Format(static_cast<float>(v), "0.00"); };
  return std::to_string(club) + " (centre " + f(e.center.x) + ", " + f(e.center.y) + "; a " + f(e.a) + ", b " + f(e.b) +
         ", angle " + f(e.angleRadian) + ")";
}

}  // namespace

void TrainingModeShotsEllipsesOverlay::Awake() {
  _mapView = engine::Ref<Features::MapView::MapView>(GetComponent<Features::MapView::MapView>());
  _feed.Find();
}

void TrainingModeShotsEllipsesOverlay::OnEnable() {
  const bool subscribed = _feed.Subscribe(
      this, [this] { OnShotsUpdated(); }, [this](const ShotPresentationManager::Selection& key) { UpdateSelection(key); });
  if (subscribed) OnShotsUpdated();
}

void TrainingModeShotsEllipsesOverlay::OnDisable() { _feed.Unsubscribe(); }

// A linear search over the stored pairs; null means the club has no view, which OnShotsUpdated
// takes as the sign to add one.
ClubShotsEllipsePolyLine* TrainingModeShotsEllipsesOverlay::ViewOf(int clubTypeId) const {
  for (const auto& [club, view] : _views)
    if (club == clubTypeId) return view.get();
  return nullptr;
}

void TrainingModeShotsEllipsesOverlay::OnShotsUpdated() {
  ShotPresentationManager* source = _feed.Source();
  if (!source) return;
  const auto& ellipses = source->ClubTypeIdEllipses();
  Shared::TLog::LogInfo("TrainingModeShotsEllipsesOverlay.OnShotsUpdated()");
  for (const auto& [club, ellipse] : ellipses) Shared::TLog::LogInfo("Ellipse exists for Club ID: " + std::to_string(club));

  auto hasEllipse = [&ellipses](int club) {
    return std::any_of(ellipses.begin(), ellipses.end(), [club](const auto& entry) { return entry.first == club; });
  };
  // Views of clubs that no longer have an ellipse are returned to the pool first, before the loop
  // below asks it for copies. erase yields the next element, so the iterator is not advanced
  // again.
  for (auto it = _views.begin(); it != _views.end();) {
    if (hasEllipse(it->first)) {
      ++it;
      continue;
    }
    Shared::TLog::LogInfo("Removing " + std::to_string(it->first));
    if (ClubShotsEllipsePolyLine* view = it->second.get(); view && _viewPool) _viewPool->Return(view->gameObject());
    it = _views.erase(it);
  }
  for (const auto& [club, ellipse] : ellipses) {
    // A club that keeps its ellipse keeps its view, even when the ellipse has changed shape. The
    // view is given only the club id; the shape is read in PolyLineAtIndex.
    if (ViewOf(club)) continue;
    Shared::TLog::LogInfo("Adding " + LoggedEllipse(club, ellipse));
    engine::GameObject* copy = _viewPool ? _viewPool->Get() : nullptr;
    ClubShotsEllipsePolyLine* view = copy ? copy->GetComponent<ClubShotsEllipsePolyLine>() : nullptr;
    if (!view) continue;
    view->Initialize(club);
    _views.emplace_back(club, engine::Ref<ClubShotsEllipsePolyLine>(view));
  }
}

void TrainingModeShotsEllipsesOverlay::UpdateSelection(const ShotPresentationManager::Selection& key) {
  ShotPresentationManager* source = _feed.Source();
  Shared::TLog::LogInfo("TrainingModeShotsEllipsesOverlay.UpdateSelection(" + key.value_or(std::string()) + ")");
  // As the markers: the selection the presentation holds.
  const ShotPresentationManager::Selection held = source ? source->SelectedShot() : key;
  // The key names a shot, not a club, so it takes two steps to reach the ellipse. If the held shot
  // has clubTypeId 7, the view stored under 7 is selected, whichever of that club's shots it was.
  const TrainingModeShotRef shot = source && held ? source->GetShotByKey(*held) : nullptr;
  // -1 stands for no selected club and relies on no view being stored under that id.
  const int selectedClub = shot ? shot->Data().clubTypeId : -1;
  for (const auto& [club, ref] : _views) {
    ClubShotsEllipsePolyLine* view = ref.get();
    if (!view) continue;
    view->SetSelected(club == selectedClub);
    // When groupings are not all shown, the selected club's object alone is active, and with
    // nothing selected they are all hidden.
    if (!_showAllGroupings) view->gameObject()->SetActive(club == selectedClub);
  }
}

int TrainingModeShotsEllipsesOverlay::NumberOfPolyLines() {
  ShotPresentationManager* source = _feed.Source();
  return source ? static_cast<int>(source->ClubTypeIdEllipses().size()) : 0;
}

// Closed is set before the checks, so a missing source or a bad index gives a closed line with no
// points.
MapPolyLineOverlay TrainingModeShotsEllipsesOverlay::PolyLineAtIndex(int index) {
  MapPolyLineOverlay line;
  line.Closed = true;
  ShotPresentationManager* source = _feed.Source();
  if (!source || index < 0 || index >= static_cast<int>(source->ClubTypeIdEllipses().size())) return line;
  const MVEE::Ellipse& ellipse = source->ClubTypeIdEllipses()[static_cast<std::size_t>(index)].second;
  // The padding is multiplied by the view scale: 30 at a scale of 0.5 adds 15 map units. Without a
  // map view the scale is 1 and the padding is used as it stands.
  const float scale = _mapView ? _mapView->ViewScale() : 1.0f;
  // The count is scene data, so it is forced into range: 2 becomes 3, the fewest points that
  // enclose an area, and 100 becomes 64.
  const int segments = std::clamp(_ellipseSegments, 3, 64);
  for (const engine::Vector4& p : EllipseExtensions::GetPolygonPoints(ellipse, segments, _ellipsePadding * scale)) {
    // The ellipse is flat, so its second coordinate becomes z and the height is 0. Each point also
    // gets a zero CustomData entry to keep both lists the same length.
    line.Positions.emplace_back(p.x, 0.0f, p.y);
    line.CustomData.emplace_back(0.0f, 0.0f);
  }
  return line;
}

Shared::UILineRenderer* TrainingModeShotsEllipsesOverlay::PolyLineRendererAtIndex(int index) {
  ShotPresentationManager* source = _feed.Source();
  if (!source || index < 0 || index >= static_cast<int>(source->ClubTypeIdEllipses().size())) return nullptr;
  // The index gives a club id and the id gives the view, because _views keeps the order of adding,
  // not the order of the ellipses.
  ClubShotsEllipsePolyLine* view = ViewOf(source->ClubTypeIdEllipses()[static_cast<std::size_t>(index)].first);
  return view ? view->UILineRenderer() : nullptr;
}

void TrainingModeShotsEllipsesOverlay::TogglePolyLineVisibility(bool visible) {
  for (const auto& [club, ref] : _views)
    if (ClubShotsEllipsePolyLine* view = ref.get()) view->gameObject()->SetActive(visible);
}

}  // namespace Talvik::GameModes::Training
