#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Resources.h"
#include "src/modes/training/ShotPresentationManager.h"
#include "src/views/trails/ShotTrailContainer.h"

namespace Talvik::GameModes::Training {

// The 3D flight trails of the presentation's line shots: one trail copy per line shot, the
// selected (or newest) opaque, the others faint, a playing shot revealed with its progress.
// List and selection changes are gathered and handled once, in the next frame's update.
class ShotTrailsManager : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.TrainingMode.ShotTrailsManager")
 public:
  engine::PrefabRef _shotTrailTemplate;  // scene data: a ShotTrailContainer with its trail

  void OnPlaybackShotProgressUpdated(const TrainingModeShotRef& shot, float progress);
  void OnShotEdited(const TrainingModeShotRef& shot);

  // The trail shown for a key, or none.
  Features::ShotTrails::ShotTrailContainer* TrailOf(const std::string& key) const;
  int TrailCount() const { return static_cast<int>(_trails.size()); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ReconcileTrails();
  void UpdateTrailsOpacity();
  void CreateTrail(const TrainingModeShotRef& shot);
  void DestroyTrail(const std::string& key);

  std::unordered_map<std::string, engine::Ref<Features::ShotTrails::ShotTrailContainer>> _trails;
  engine::Ref<ShotPresentationManager> _dataSource;
  bool _updateTrails = false;
  bool _updateTrailsOpacity = false;
  engine::EventToken _shotsUpdatedToken, _shotEditedToken, _selectionToken, _progressToken;
};

}  // namespace Talvik::GameModes::Training
