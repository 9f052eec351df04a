#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Resources.h"
#include "engine/math/Vector3.h"
#include "src/ballflight/playback/SimPlaybackEngine.h"
#include "src/shared/util/Singleton.h"

namespace Talvik::Features::ShotSim {

// Makes one playback object per shot, keeps the running ones (oldest first) and the current.
class SimPlaybackEngineProvider final : public Shared::Singleton<SimPlaybackEngineProvider> {
  TALVIK_TYPE("Talvik.Features.ShotSim.SimPlaybackEngineProvider")
 public:
  using PlaybackCallback = std::function<void(SimPlaybackEngine*)>;
  using ProgressCallback = std::function<void(float)>;

  // Scene data: the template copied per playback; it needs only a SimPlaybackEngine (one is
  // added when it has none). None: a bare object with an engine.
  engine::PrefabRef playbackTemplate;

  engine::Event<SimPlaybackEngine*> OnCurrentPlaybackChanged;
  bool OverridePuttSFX = false;
  bool OverrideShotSFX = false;

  // A result without snapshots is not listed and its object is removed at the end of the frame.
  SimPlaybackEngine* PlayOneShot(std::shared_ptr<const SimulationResult> sim, engine::Transform* ball,
                                 PlaybackCallback playbackStartedCallback = nullptr,
                                 PlaybackCallback playbackCompleteCallback = nullptr,
                                 ProgressCallback playbackUpdatedCallback = nullptr);
  void UpdateSFXOverride(bool isPuttShot, bool isChipShot);
  void SetShotInfo(const engine::Vector3& startPosition, bool previousPlayerWasPutting, bool replay);

  SimPlaybackEngine* CurrentPlayback() const { return _currentPlayback.get(); }
  void SetCurrentPlayback(SimPlaybackEngine* playback);
  bool AreAnyPlaybacksActive() const { return !_activeSimPlayers.empty(); }
  // Running playbacks, oldest first.
  std::vector<SimPlaybackEngine*> ActivePlaybacks() const;
  const engine::Vector3& LastShotStartPosition() const { return _lastShotStartPosition; }
  bool WasPutting() const { return _wasPutting; }
  bool IsReplay() const { return _isReplay; }

 private:
  void OnPlaybackComplete(SimPlaybackEngine* playback, const PlaybackCallback& completeCallback,
                          engine::EventToken progressToken);

  std::vector<engine::Ref<SimPlaybackEngine>> _activeSimPlayers;
  engine::Ref<SimPlaybackEngine> _currentPlayback;
  engine::Vector3 _lastShotStartPosition;
  bool _wasPutting = false;
  bool _isReplay = false;
};

}  // namespace Talvik::Features::ShotSim
