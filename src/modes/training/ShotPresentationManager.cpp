/*
 * Turns a practice's shot list, playback state and host messages into the marker shots, line
 * shots, trail lines and club ellipses that a view reads. The limit and switch handlers store the
 * new value first, then run the refreshes that depend on it, and raise OnShotsUpdated last, so a
 * listener reads finished lists. The line refresh is the centre: it may move the selection, which
 * runs the refreshes again inside it, and _selectionDepth keeps such nested changes down to one
 * report. Sibling components are found in Awake, so RegisterForEvents has to come after it to
 * reach the shot list and the playback tracker.
 */
#include "src/modes/training/ShotPresentationManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "src/modes/training/ShotDataManager.h"
#include "src/modes/training/ShotPlaybackManager.h"
#include "src/modes/training/ShotResimulator.h"
#include "src/modes/training/TrainingModeNativeInterface.h"
#include "src/modes/training/TrainingModeNotification.h"
#include "src/modes/training/TrainingModeShotLineCache.h"
#include "src/shared/settings/FeatureFlags.h"
#include "src/shared/util/TLog.h"

namespace Talvik::GameModes::Training {
namespace {

using T = TrainingModeNativeInterface;

const ShotPresentationManager::ShotList& EmptyList() {
  static const ShotPresentationManager::ShotList empty;
  return empty;
}

// The first `count` shots of a newest-first list; none for a count of 0 or less.
ShotPresentationManager::ShotList Newest(const ShotPresentationManager::ShotList& shots, int count) {
  // The clamp runs in long long so that a negative count cannot wrap: with 3 shots, -1 gives 0, 2
  // gives 2 and 5 gives 3.
  const auto n = static_cast<std::size_t>(std::clamp<long long>(count, 0, static_cast<long long>(shots.size())));
  return ShotPresentationManager::ShotList(shots.begin(), shots.begin() + static_cast<std::ptrdiff_t>(n));
}

bool Contains(const ShotPresentationManager::ShotList& shots, const TrainingModeShot& shot) {
  return std::any_of(shots.begin(), shots.end(), [&](const TrainingModeShotRef& s) { return s->Equals(shot); });
}

// Adds the component to the object unless it holds one already.
template <class C>
engine::Ref<C> Sibling(engine::GameObject* go) {
  if (!go) return {};
  C* found = go->GetComponent<C>();
  return engine::Ref<C>(found ? found : go->AddComponent<C>());
}

// Subscribes the owner and keeps the removal for later; an event that is a member of `holder`
// is left alone once the holder is gone.
template <class E, class H>
void Subscribe(std::vector<std::function<void()>>& unsubscribers, E& event, const engine::Object* owner, H handler,
               const engine::Object* holder = nullptr) {
  // The closure keeps the event by reference. Without a holder the event therefore has to outlive
  // the subscription, as the static host events do; with one, `held` tells whether the event still
  // exists before Remove touches it.
  const engine::EventToken token = event.Add(owner, std::move(handler));
  const engine::Ref<const engine::Object> held(holder);
  unsubscribers.push_back([&event, token, held, hasHolder = holder != nullptr] {
    if (!hasHolder || held) event.Remove(token);
  });
}

}  // namespace

void ShotPresentationManager::Awake() {
  Singleton::Awake();
  if (Instance() != this) return;  // a second one removes itself
  engine::GameObject* go = gameObject();
  _shotManager = Sibling<ShotDataManager>(go);
  _playbackManager = Sibling<ShotPlaybackManager>(go);
  _shotResimulator = Sibling<ShotResimulator>(go);
  _shotLineCache = Sibling<TrainingModeShotLineCache>(go);
  if (TrainingModeShotLineCache* cache = _shotLineCache.get()) {
    cache->LoadCachedShotLines();
    if (!T::IsResuming) cache->ClearShotLineCache();
  }
}

void ShotPresentationManager::OnDestroy() {
  Singleton::OnDestroy();
  UnregisterForEvents();
}

void ShotPresentationManager::Initialize(const StartTrainingModeCommands*) { RegisterForEvents(); }

void ShotPresentationManager::RegisterForEvents() {
  UnregisterForEvents();  // never twice
  auto& u = _unsubscribers;
  Subscribe(u, T::OnShotSelected, this, [this](const std::string& key) { Native_OnShotSelected(key); });
  Subscribe(u, T::OnShotDeselected, this, [this](const std::string& key) { Native_OnShotDeselected(key); });
  Subscribe(u, T::OnShotMarkerLimitUpdated, this, [this](std::int32_t n) { Native_OnShotMarkerLimitUpdated(n); });
  Subscribe(u, T::OnShotTrailLimitUpdated, this, [this](std::int32_t n) { Native_OnShotTrailLimitUpdated(n); });
  Subscribe(u, T::OnToggleHistoricShotTrails, this, [this](bool b) { Native_OnToggleHistoricShotTrails(b); });
  Subscribe(u, T::OnToggleHistoricShotMarkers, this, [this](bool b) { Native_OnToggleHistoricShotMarkers(b); });
  // These events are members of the components, hence the holder argument: on teardown a component
  // may go first, and its events with it.
  if (ShotDataManager* shots = _shotManager.get()) {
    Subscribe(u, shots->OnShotAdded, this, [this](const TrainingModeShotRef& s) { ShotManager_OnTrainingModeShotAdded(s); }, shots);
    Subscribe(u, shots->OnShotsUpdated, this, [this] { ShotManager_OnTrainingModeShotsUpdated(); }, shots);
    Subscribe(u, shots->OnShotEdited, this, [this](const TrainingModeShotRef& s) { ShotManager_OnTrainingModeShotEdited(s); }, shots);
  }
  if (ShotPlaybackManager* playbacks = _playbackManager.get()) {
    Subscribe(u, playbacks->OnPlaybackShotsUpdated, this, [this] { PlaybackShots_OnPlaybackShotsUpdated(); }, playbacks);
    Subscribe(u, playbacks->OnPlaybackShotProgress, this,
              [this](const TrainingModeShotRef& s, float p) { PlaybackShots_OnPlaybackShotProgress(s, p); }, playbacks);
  }
}

void ShotPresentationManager::UnregisterForEvents() {
  // The list is emptied before the first removal runs, so a repeated or nested call finds nothing
  // left to remove.
  for (const auto& unsubscribe : std::exchange(_unsubscribers, {})) unsubscribe();
}

// Selection

void ShotPresentationManager::SelectShot(const std::string& key) {
  if (SelectShotImpl(key)) TrainingModeNotification::PostShotSelected(key);
}

void ShotPresentationManager::DeselectShot(const std::string& key) {
  // Deselecting the newest shot posts nothing: the line refresh selects it again, and
  // ChangeSelection finds the old key back in place and returns false.
  if (DeselectShotImpl(key)) TrainingModeNotification::PostShotDeselected(key);
}

bool ShotPresentationManager::SelectShotImpl(const Selection& key) {
  if (key == _selectedShot) return false;
  return ChangeSelection(key);
}

bool ShotPresentationManager::DeselectShotImpl(const Selection& key) {
  // A late deselect for a shot that is no longer the selected one is ignored, so it cannot clear a
  // newer selection.
  if (key != _selectedShot) return false;
  return ChangeSelection(std::nullopt);
}

bool ShotPresentationManager::ChangeSelection(const Selection& key) {
  // The new key is stored before the refreshes because they read _selectedShot. With shots C
  // (newest) and B listed and B selected, deselecting B stores none, the nested call picks C, and
  // the single report says B to C.
  const Selection previous = std::exchange(_selectedShot, key);
  ++_selectionDepth;
  // Lowers the depth on every way out, early returns included; a depth left raised would silence
  // all later reports.
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{_selectionDepth};
  // The line refresh may select the newest shot inside this call.
  RefreshShotLineShots();
  RefreshShotMarkerShots();
  RefreshShotClubTypeIds();
  if (_selectionDepth > 1) return true;  // the outermost call reports
  if (_selectedShot == previous) return false;
  OnShotsUpdated.Raise();
  OnShotSelectionChanged.Raise(SelectionChangedArgs(previous, _selectedShot));
  return true;
}

// Host presentation messages

void ShotPresentationManager::Native_OnShotMarkerLimitUpdated(int limit) {
  // Markers and club ellipses both come from MarkerRuleShots, so both are refreshed; the line
  // shots do not depend on this limit.
  _maxShotMarkerCount = limit;
  RefreshShotMarkerShots();
  RefreshShotClubTypeIds();
  OnShotsUpdated.Raise();
}

void ShotPresentationManager::Native_OnShotTrailLimitUpdated(int limit) {
  _maxShotTrailCount = limit;
  RefreshShotLineShots();
  OnShotsUpdated.Raise();
}

void ShotPresentationManager::Native_OnToggleHistoricShotTrails(bool show) {
  _showHistoricalShotTrails = show;
  RefreshShotLineShots();
  OnShotsUpdated.Raise();
}

void ShotPresentationManager::Native_OnToggleHistoricShotMarkers(bool show) {
  _showHistoricalShotMarkers = show;
  RefreshShotMarkerShots();
  RefreshShotClubTypeIds();
  OnShotsUpdated.Raise();
}

// Shot list and playback

void ShotPresentationManager::ShotManager_OnTrainingModeShotsUpdated() {
  RefreshShotMarkerShots();
  RefreshShotLineShots();
  RefreshShotClubTypeIds();
  OnShotsUpdated.Raise();
}

void ShotPresentationManager::ShotManager_OnTrainingModeShotAdded(const TrainingModeShotRef& shot) {
  ShotManager_OnTrainingModeShotsUpdated();
  // If no listed shot was selected, the refresh above has already picked the newest, and this call
  // does nothing when that is the added one. Otherwise the selection moves here from the older
  // shot to the new one.
  if (shot) SelectShotImpl(shot->ClientShotKey());
}

void ShotPresentationManager::ShotManager_OnTrainingModeShotEdited(const TrainingModeShotRef& shot) {
  if (!shot) return;
  // The line is replaced before the event, so a listener that calls GetShotLine gets the new one.
  RefreshShotLine(shot);
  OnShotEdited.Raise(shot);
}

void ShotPresentationManager::PlaybackShots_OnPlaybackShotsUpdated() {
  // Until this is set PlaybackShots() is empty, so IsShotPlaying answers false and progress
  // reports are dropped.
  _playbackShotsBound = true;
  RefreshShotLineShots();
  OnShotsUpdated.Raise();
}

void ShotPresentationManager::PlaybackShots_OnPlaybackShotProgress(const TrainingModeShotRef& shot, float progress) {
  if (shot && IsShotPlaying(*shot)) OnPlaybackShotProgress.Raise(shot, progress);
}

// Queries

const ShotPresentationManager::ShotList& ShotPresentationManager::PlaybackShots() const {
  const ShotPlaybackManager* playbacks = _playbackManager.get();
  return _playbackShotsBound && playbacks ? playbacks->Shots() : EmptyList();
}

const ShotPresentationManager::ShotList& ShotPresentationManager::ListedShots() const {
  const ShotDataManager* shots = _shotManager.get();
  return shots ? shots->Shots() : EmptyList();
}

bool ShotPresentationManager::IsListed(const std::string& key) const {
  const ShotDataManager* shots = _shotManager.get();
  return shots && shots->Item(key) != nullptr;
}

const MVEE::Ellipse* ShotPresentationManager::ClubTypeIdEllipse(int clubTypeId) const {
  // The returned pointer leads into the vector and is good only until RefreshShotClubTypeIds next
  // clears it.
  for (const auto& [club, ellipse] : _clubTypeIdEllipses)
    if (club == clubTypeId) return &ellipse;
  return nullptr;
}

TrainingModeShotLineRef ShotPresentationManager::GetShotLine(const TrainingModeShotRef& shot) const {
  auto it = shot ? _shotLines.find(shot) : _shotLines.end();
  return it == _shotLines.end() ? nullptr : it->second;
}

bool ShotPresentationManager::IsShotPlaying(const TrainingModeShot& shot) const { return Contains(PlaybackShots(), shot); }

bool ShotPresentationManager::IsMostRecentShot(const TrainingModeShot& shot) const {
  const ShotList& shots = ListedShots();
  return !shots.empty() && shots.front()->Equals(shot);
}

TrainingModeShotRef ShotPresentationManager::GetShotByKey(const std::string& key) const {
  // Searches the marker shots only: a listed shot beyond the marker limit, or any shot while
  // markers are hidden, is not found.
  for (const auto& shot : _shotMarkerShots)
    if (shot->ClientShotKey() == key) return shot;
  return nullptr;
}

// Refreshes

ShotPresentationManager::ShotList ShotPresentationManager::MarkerRuleShots() const {
  return _showHistoricalShotMarkers ? Newest(ListedShots(), _maxShotMarkerCount) : ShotList();
}

void ShotPresentationManager::RefreshShotMarkerShots() {
  _shotMarkerShots = MarkerRuleShots();
  Shared::TLog::LogStatus("Refresh shot marker shots. Count = " + std::to_string(_shotMarkerShots.size()));
}

void ShotPresentationManager::RefreshShotLineShots() {
  const ShotList& listed = ListedShots();
  // Limit and switch give the base list; the selected shot is added further down regardless of
  // both. With a limit of 2, shots D, C, B, A and A selected, the result is D, C, A; with historic
  // trails off it is just A.
  ShotList lineShots = _showHistoricalShotTrails ? Newest(listed, _maxShotTrailCount) : ShotList();
  const ShotPlaybackManager* playbacks = _playbackManager.get();
  if (!_showPlaybackTrails && playbacks)
    std::erase_if(lineShots, [&](const TrainingModeShotRef& s) { return Contains(playbacks->Shots(), *s); });

  if (!listed.empty() && (!_selectedShot || !IsListed(*_selectedShot))) {
    // Copy: the nested call may change the list under a reference.
    const std::string newest = listed.front()->ClientShotKey();
    // False means the newest key was selected already, which also ends the recursion; this refresh
    // then carries on by itself.
    if (SelectShotImpl(newest)) return;  // its own refresh did the rest
  }

  if (_selectedShot) {
    const ShotDataManager* shots = _shotManager.get();
    TrainingModeShotRef selected = shots ? shots->Item(*_selectedShot) : nullptr;
    const bool playing = selected && playbacks && Contains(playbacks->Shots(), *selected);
    // A selected shot already in the list is not added twice, and a playing one stays out while
    // playback trails are off, or this would undo the erase above.
    if (selected && !Contains(lineShots, *selected) && (_showPlaybackTrails || !playing)) lineShots.push_back(selected);
  }
  _shotLineShots = std::move(lineShots);

  const TrainingModeShotLineCache* cache = _shotLineCache.get();
  // The shot gets its flight here, before RefreshShotLines creates a line from it. A shot whose
  // line is cached needs no simulation.
  for (const auto& shot : ShotList(_shotLineShots))  // resimulating runs no presentation code, but stay safe
    if (!cache || !cache->GetShotLine(shot->ClientShotKey())) ResimulateIfUncached(*shot);
  RefreshShotLines();
  Shared::TLog::LogStatus("Refresh shot line shots. Count = " + std::to_string(_shotLineShots.size()));
}

void ShotPresentationManager::RefreshShotLines() {
  // Shots that stay keep the line they have, so a line reference remains the same across
  // refreshes; only newcomers go through CachedOrNewLine.
  std::erase_if(_shotLines, [&](const auto& entry) { return !Contains(_shotLineShots, *entry.first); });
  for (const auto& shot : _shotLineShots)
    if (!_shotLines.contains(shot)) _shotLines.emplace(shot, CachedOrNewLine(*shot));
}

void ShotPresentationManager::RefreshShotClubTypeIds() {
  // With the flag off the ellipses are left as they were, not cleared.
  if (!Shared::FeatureFlags::DistanceRangeMapEllipse()) return;
  const ShotList shots = MarkerRuleShots();
  _clubTypeIdEllipses.clear();
  std::vector<std::pair<int, std::vector<TrainingModeShotRef>>> groups;  // by first appearance
  // With clubs 7, 3, 7, 7, 3 from newest to oldest, the groups are 7 with three shots and 3 with
  // two, so only club 7 gets as far as an ellipse.
  for (const auto& shot : shots) {
    const int club = shot->Data().clubTypeId;
    auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == club; });
    // The insert may move the groups in memory, so the iterator it returns replaces the old one.
    if (group == groups.end()) group = groups.insert(groups.end(), {club, {}});
    group->second.push_back(shot);
  }
  for (const auto& [club, members] : groups) {
    // One or two points span no area, so there is no ellipse to fit.
    if (members.size() < 3) continue;
    std::vector<engine::Vector2> points;
    points.reserve(members.size());
    for (const auto& shot : members) {
      const engine::Vector3 rest = shot->StopPosition();
      points.emplace_back(rest.x, rest.z);
    }
    if (auto ellipse = MVEE::Compute(points, static_cast<double>(EllipseTolerance), EllipseMaxIterations))
      _clubTypeIdEllipses.emplace_back(club, *ellipse);
  }
  Shared::TLog::LogStatus("Refresh shot club ids. Count = " + std::to_string(_clubTypeIdEllipses.size()));
}

void ShotPresentationManager::RefreshShotLine(const TrainingModeShotRef& shot) {
  // emplace does nothing for a key already present, so the old entry has to go first; this also
  // makes the edited shot the stored key. A shot outside the line list keeps its entry until the
  // next RefreshShotLines drops it.
  _shotLines.erase(shot);
  const TrainingModeShotLineCache* cache = _shotLineCache.get();
  if (!cache || !cache->GetShotLine(shot->ClientShotKey())) ResimulateIfUncached(*shot);
  _shotLines.emplace(shot, CachedOrNewLine(*shot));
}

void ShotPresentationManager::ResimulateIfUncached(TrainingModeShot& shot) {
  // The line cache is not looked at here; both callers do that first. The resimulator writes the
  // flight into the shot itself, hence the non-const reference.
  if (ShotResimulator* resimulator = _shotResimulator.get()) resimulator->ResimulateShotIfNeeded(shot);
}

TrainingModeShotLineRef ShotPresentationManager::CachedOrNewLine(const TrainingModeShot& shot) {
  TrainingModeShotLineCache* cache = _shotLineCache.get();
  if (cache)
    if (TrainingModeShotLineRef line = cache->GetShotLine(shot.ClientShotKey())) return line;
  TrainingModeShotLineRef line = TrainingModeShotLine::Create(shot);
  if (cache) cache->AddShotLine(shot.ClientShotKey(), line);
  return line;
}

}  // namespace Talvik::GameModes::Training
