/*
 * Keeps a map from client shot key to trail copy in step with the line shots of the
 * ShotPresentationManager beside it. List and selection events only raise flags, which Update
 * turns into ReconcileTrails and UpdateTrailsOpacity; edits and playback progress act on their
 * trail at once. CreateTrail sets everything but the opacity, which depends on the other shots
 * too, so both of its callers run UpdateTrailsOpacity afterwards.
 */
#include "src/modes/training/ShotTrailsManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/modes/training/TrainingModeConstants.h"
#include "src/shared/settings/Extensions.h"
#include "src/shared/settings/GolfClubEnumUtils.h"

namespace Talvik::GameModes::Training {

using Features::ShotTrails::ShotTrailContainer;

// Looked up once on the same game object; the methods that need the source test the reference and
// do nothing when it is empty.
void ShotTrailsManager::Awake() { _dataSource = engine::Ref<ShotPresentationManager>(GetComponent<ShotPresentationManager>()); }

void ShotTrailsManager::OnEnable() {
  ShotPresentationManager* source = _dataSource.get();
  if (!source) return;
  _shotsUpdatedToken = source->OnShotsUpdated.Add(this, [this] { _updateTrails = _updateTrailsOpacity = true; });
  _shotEditedToken = source->OnShotEdited.Add(this, [this](const TrainingModeShotRef& shot) { OnShotEdited(shot); });
  // A selection never changes which trails exist, so the costlier reconcile is not requested here.
  _selectionToken = source->OnShotSelectionChanged.Add(
      this, [this](const ShotPresentationManager::SelectionChangedArgs&) { _updateTrailsOpacity = true; });
  _progressToken = source->OnPlaybackShotProgress.Add(
      this, [this](const TrainingModeShotRef& shot, float progress) { OnPlaybackShotProgressUpdated(shot, progress); });
}

// Only the subscriptions end here: the trails and their map entries are kept. The tokens are
// cleared so that none refers to a removed handler.
void ShotTrailsManager::OnDisable() {
  if (ShotPresentationManager* source = _dataSource.get()) {
    source->OnShotsUpdated.Remove(_shotsUpdatedToken);
    source->OnShotEdited.Remove(_shotEditedToken);
    source->OnShotSelectionChanged.Remove(_selectionToken);
    source->OnPlaybackShotProgress.Remove(_progressToken);
  }
  _shotsUpdatedToken = _shotEditedToken = _selectionToken = _progressToken = {};
}

void ShotTrailsManager::Update() {
  // Trails come before opacity, so a copy made in this frame also gets its opacity in this frame.
  if (_updateTrails) {
    ReconcileTrails();
    _updateTrails = false;
  }
  if (_updateTrailsOpacity) {
    UpdateTrailsOpacity();
    _updateTrailsOpacity = false;
  }
}

ShotTrailContainer* ShotTrailsManager::TrailOf(const std::string& key) const {
  const auto it = _trails.find(key);
  return it == _trails.end() ? nullptr : it->second.get();
}

void ShotTrailsManager::OnPlaybackShotProgressUpdated(const TrainingModeShotRef& shot, float progress) {
  if (!shot) return;
  if (ShotTrailContainer* trail = TrailOf(shot->ClientShotKey())) trail->SetPercentage(progress);
}

// The trail is rebuilt rather than patched, because points, colour and progress are set only in
// CreateTrail. A shot without a trail is left alone, since adding trails is the reconcile's work.
void ShotTrailsManager::OnShotEdited(const TrainingModeShotRef& shot) {
  if (!shot || !_trails.contains(shot->ClientShotKey())) return;
  DestroyTrail(shot->ClientShotKey());
  CreateTrail(shot);
  UpdateTrailsOpacity();
}

void ShotTrailsManager::ReconcileTrails() {
  ShotPresentationManager* source = _dataSource.get();
  if (!source) return;
  const auto& lineShots = source->ShotLineShots();
  // Keys are collected first because DestroyTrail erases from _trails, which would invalidate the
  // iterator of the loop over it.
  std::vector<std::string> gone;
  for (const auto& entry : _trails) {
    const std::string& key = entry.first;
    const bool listed = std::any_of(lineShots.begin(), lineShots.end(),
                                    [&key](const TrainingModeShotRef& shot) { return shot->ClientShotKey() == key; });
    if (!listed) gone.push_back(key);
  }
  // With trails A and B and line shots B and C, A is destroyed, B keeps its copy and C gets a new
  // one.
  for (const std::string& key : gone) DestroyTrail(key);
  for (const TrainingModeShotRef& shot : lineShots)
    if (!_trails.contains(shot->ClientShotKey())) CreateTrail(shot);
  UpdateTrailsOpacity();
}

void ShotTrailsManager::UpdateTrailsOpacity() {
  ShotPresentationManager* source = _dataSource.get();
  if (!source) return;
  for (const TrainingModeShotRef& shot : source->ShotLineShots()) {
    ShotTrailContainer* trail = TrailOf(shot->ClientShotKey());
    if (!trail) continue;
    // The playing test comes first, so a hidden playback trail stays at 0 even when its shot is
    // selected. Without a selection the most recent shot gets 1; once an older shot is selected,
    // that one gets 1 and the most recent drops to RecentTrailOpacity.
    float target;
    if (source->IsShotPlaying(*shot) && !source->ShowPlaybackTrails())
      target = 0;
    else if (source->HasSelectedShot() ? source->IsShotSelected(*shot) : source->IsMostRecentShot(*shot))
      target = 1;
    else
      target = TrainingModeConstants::RecentTrailOpacity;
    trail->SetOpacity(target);
  }
}

void ShotTrailsManager::CreateTrail(const TrainingModeShotRef& shot) {
  ShotPresentationManager* source = _dataSource.get();
  if (!source || !_shotTrailTemplate) return;
  const TrainingModeShotLineRef line = source->GetShotLine(shot);
  engine::GameObject* copy = engine::Instantiate(_shotTrailTemplate, transform());
  ShotTrailContainer* trail = copy ? copy->GetComponent<ShotTrailContainer>() : nullptr;
  // A copy without the container component is destroyed and never enters the map, so the next
  // reconcile tries that shot again.
  if (!trail) {
    if (copy) engine::Object::Destroy(copy);
    return;
  }
  copy->transform()->SetPosition(engine::Vector3());
  trail->ShotKey = shot->ClientShotKey();
  // The size is read before the insertion, so the first copy is Shot_0. The name is a label and
  // can repeat after removals; lookups go by key.
  copy->SetName("Shot_" + std::to_string(_trails.size()));
  trail->SetShot(shot);
  if (line) trail->SetPoints(line->Points);
  else trail->SetPoints({});
  trail->SetColor(Shared::Extensions::GetClubColor(Shared::GolfClubEnumUtils::GetClubFromId(shot->Data().clubTypeId)));
  // A playing shot starts hidden and is revealed by progress events; any other shows its whole
  // line at once.
  trail->SetPercentage(source->IsShotPlaying(*shot) ? 0.0f : 1.0f);
  _trails[shot->ClientShotKey()] = engine::Ref<ShotTrailContainer>(trail);
}

// The map entry goes even when the trail object is already gone, so the key is free for a new
// CreateTrail.
void ShotTrailsManager::DestroyTrail(const std::string& key) {
  const auto it = _trails.find(key);
  if (it == _trails.end()) return;
  if (ShotTrailContainer* trail = it->second.get()) {
    trail->SetShot(nullptr);  // it no longer follows its shot, even before the deferred destroy
    engine::Object::Destroy(trail->gameObject());
  }
  _trails.erase(it);
}

}  // namespace Talvik::GameModes::Training
