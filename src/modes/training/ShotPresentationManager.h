#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "src/modes/training/TrainingModeConstants.h"
#include "src/modes/training/TrainingModeShot.h"
#include "src/modes/training/TrainingModeShotLine.h"
#include "src/shared/util/MVEE.h"
#include "src/shared/util/Singleton.h"
#include "src/shared/util/ValueChangedEventArgs.h"

namespace Talvik::GameModes::Training {

class ShotDataManager;
class ShotPlaybackManager;
class ShotResimulator;
class StartTrainingModeCommands;
class TrainingModeShotLineCache;

// Decides what of a practice's shots is shown: which get a map marker, which a trail and a
// line, which one is selected, and each club's dispersion ellipse. Lives on the object of the
// shot list, the playback tracker, the resimulator and the line cache (missing ones are added
// when it is created), follows them and the host's presentation messages, and publishes lists
// that readers replace, never edit. The lists hold the shots themselves (shared, equal by key),
// so a reader's shot never outlives it.
//
// Whenever a line-shot refresh finds shots but no listed selection, it selects the newest.
// A selection call whose refresh does that reports once, with the selection it ends up
// holding: the last OnShotSelectionChanged always names SelectedShot().
class ShotPresentationManager : public Shared::Singleton<ShotPresentationManager> {
  TALVIK_TYPE("Talvik.GameModes.TrainingMode.ShotPresentationManager")
 public:
  using ShotList = std::vector<TrainingModeShotRef>;
  using Selection = std::optional<std::string>;
  using SelectionChangedArgs = Shared::ValueChangedEventArgs<Selection>;
  // Club type id and its shots' ellipse, in the order of each club's first (newest) shot.
  using ClubEllipses = std::vector<std::pair<int, MVEE::Ellipse>>;

  static constexpr float EllipseTolerance = 0.01f;
  static constexpr int EllipseMaxIterations = 1000;

  // After any change of the lists, limits, switches or selection.
  engine::Event<> OnShotsUpdated;
  // (previous key, new key or none), after the OnShotsUpdated of the same change.
  engine::Event<const SelectionChangedArgs&> OnShotSelectionChanged;
  // After an edited shot's line was looked up again.
  engine::Event<const TrainingModeShotRef&> OnShotEdited;
  // Progress 0..1 of shots in PlaybackShots().
  engine::Event<const TrainingModeShotRef&, float> OnPlaybackShotProgress;

  int MaxShotMarkerCount() const { return _maxShotMarkerCount; }
  int MaxShotTrailCount() const { return _maxShotTrailCount; }
  bool ShowHistoricalShotTrails() const { return _showHistoricalShotTrails; }
  bool ShowHistoricalShotMarkers() const { return _showHistoricalShotMarkers; }
  // Whether playing shots keep their trail; read by the next refresh.
  bool ShowPlaybackTrails() const { return _showPlaybackTrails; }
  void SetShowPlaybackTrails(bool value) { _showPlaybackTrails = value; }

  // Newest first.
  const ShotList& ShotMarkerShots() const { return _shotMarkerShots; }
  // Newest first, possibly followed by the selected shot.
  const ShotList& ShotLineShots() const { return _shotLineShots; }
  // The playback tracker's own list from its first change on; empty before.
  const ShotList& PlaybackShots() const;
  const ClubEllipses& ClubTypeIdEllipses() const { return _clubTypeIdEllipses; }
  const MVEE::Ellipse* ClubTypeIdEllipse(int clubTypeId) const;
  const Selection& SelectedShot() const { return _selectedShot; }
  bool HasSelectedShot() const { return _selectedShot.has_value(); }

  // The commands are not read; the target range turns the playback trails off after this.
  void Initialize(const StartTrainingModeCommands* commands);
  void RegisterForEvents();
  void UnregisterForEvents();

  // Marker taps: as the host messages, and the host hears of a change.
  void SelectShot(const std::string& key);
  void DeselectShot(const std::string& key);
  // False, doing nothing, when the selection would not change.
  bool SelectShotImpl(const Selection& key);
  bool DeselectShotImpl(const Selection& key);

  // Host messages; none of them is answered.
  void Native_OnShotSelected(const std::string& key) { SelectShotImpl(key); }
  void Native_OnShotDeselected(const std::string& key) { DeselectShotImpl(key); }
  void Native_OnShotMarkerLimitUpdated(int limit);
  void Native_OnShotTrailLimitUpdated(int limit);
  void Native_OnToggleHistoricShotTrails(bool show);
  void Native_OnToggleHistoricShotMarkers(bool show);

  // Shot list and playback handlers.
  void ShotManager_OnTrainingModeShotsUpdated();
  void ShotManager_OnTrainingModeShotAdded(const TrainingModeShotRef& shot);
  void ShotManager_OnTrainingModeShotEdited(const TrainingModeShotRef& shot);
  void PlaybackShots_OnPlaybackShotsUpdated();
  void PlaybackShots_OnPlaybackShotProgress(const TrainingModeShotRef& shot, float progress);

  // The line of a line shot (or of the shot just edited); none otherwise.
  TrainingModeShotLineRef GetShotLine(const TrainingModeShotRef& shot) const;
  bool IsShotSelected(const TrainingModeShot& shot) const { return _selectedShot == shot.ClientShotKey(); }
  // Playing, or in the wait after its playback.
  bool IsShotPlaying(const TrainingModeShot& shot) const;
  bool IsMostRecentShot(const TrainingModeShot& shot) const;
  // The marker shot with that key, or none.
  TrainingModeShotRef GetShotByKey(const std::string& key) const;

  void RefreshShotMarkerShots();
  void RefreshShotLineShots();
  void RefreshShotClubTypeIds();
  void RefreshShotLine(const TrainingModeShotRef& shot);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  const ShotList& ListedShots() const;
  ShotList MarkerRuleShots() const;
  bool IsListed(const std::string& key) const;
  void RefreshShotLines();
  void ResimulateIfUncached(TrainingModeShot& shot);
  TrainingModeShotLineRef CachedOrNewLine(const TrainingModeShot& shot);
  // The three refreshes of a selection change, then its report unless nested in another.
  bool ChangeSelection(const Selection& key);

  int _maxShotMarkerCount = TrainingModeConstants::DefaultMaxShotMarkerCount;
  int _maxShotTrailCount = TrainingModeConstants::DefaultMaxShotTrailCount;
  bool _showHistoricalShotTrails = true;
  bool _showHistoricalShotMarkers = true;
  bool _showPlaybackTrails = true;
  ShotList _shotMarkerShots;
  ShotList _shotLineShots;
  bool _playbackShotsBound = false;
  ClubEllipses _clubTypeIdEllipses;
  Selection _selectedShot;
  int _selectionDepth = 0;
  std::unordered_map<TrainingModeShotRef, TrainingModeShotLineRef, TrainingModeShotKeyHash, TrainingModeShotKeyEqual>
      _shotLines;

  engine::Ref<ShotDataManager> _shotManager;
  engine::Ref<ShotPlaybackManager> _playbackManager;
  engine::Ref<ShotResimulator> _shotResimulator;
  engine::Ref<TrainingModeShotLineCache> _shotLineCache;
  std::vector<std::function<void()>> _unsubscribers;
};

}  // namespace Talvik::GameModes::Training
