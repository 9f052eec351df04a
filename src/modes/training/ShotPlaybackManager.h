#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "src/ballflight/playback/SimPlaybackEngine.h"
#include "src/modes/training/TrainingModeShot.h"
#include "src/shared/util/Singleton.h"

namespace Talvik::GameModes::Training {

// One shot's playback as the range sees it: weak handles to the engine that plays it and the
// ball it moves. The provider removes an engine's object at the end of its completion frame,
// before the finished event comes, so listeners test the handles instead of holding pointers.
struct ShotPlayback {
  engine::Ref<Features::ShotSim::SimPlaybackEngine> Engine;
  engine::Ref<engine::Transform> Ball;
};

// Plays range shots on their balls and keeps every playback that runs or has just ended: after
// its end a shot stays listed for WaitAfterShotTime (game time) so its ball is seen at rest,
// then the range hears one finished event per shot. Playbacks may overlap.
class ShotPlaybackManager : public Shared::Singleton<ShotPlaybackManager> {
  TALVIK_TYPE("Talvik.GameModes.TrainingMode.ShotPlaybackManager")
 public:
  using Simulation = std::shared_ptr<const Features::ShotSim::SimulationResult>;
  using PlaybackTable =
      std::unordered_map<TrainingModeShotRef, ShotPlayback, TrainingModeShotKeyHash, TrainingModeShotKeyEqual>;

  float WaitAfterShotTime = 0.0f;

  engine::Event<> OnPlaybackShotsUpdated;
  engine::Event<const ShotPlayback&, const TrainingModeShotRef&> OnPlaybackShotStarted;
  engine::Event<const TrainingModeShotRef&, float> OnPlaybackShotProgress;
  engine::Event<const ShotPlayback&, const TrainingModeShotRef&> OnPlaybackShotFinished;

  // Listed before it returns. A simulation without snapshots is not played (it would never
  // end): logged, nothing listed, none returned. None too without a playback provider.
  Features::ShotSim::SimPlaybackEngine* PlayShot(const TrainingModeShotRef& shot, Simulation simulation,
                                                 engine::Transform* ball);
  // Stops the shot's playback; its handles, or none when the shot is not listed.
  std::optional<ShotPlayback> CancelPlayback(const TrainingModeShotRef& shot);
  void CancelAllPlaybacks(const std::function<void(const ShotPlayback&)>& callback = nullptr);

  // Newest first; a shot in its after-shot wait is still listed.
  const std::vector<TrainingModeShotRef>& Shots() const { return _playbackShots; }
  const PlaybackTable& Playbacks() const { return _playbacks; }
  bool IsPlayingBackShots() const { return !_playbackShots.empty(); }

 private:
  void Started(ShotPlayback playback, const TrainingModeShotRef& shot);
  engine::Routine FinishAfterWait(ShotPlayback playback, TrainingModeShotRef shot, float wait);

  std::vector<TrainingModeShotRef> _playbackShots;
  PlaybackTable _playbacks;
};

}  // namespace Talvik::GameModes::Training
