/*
 * Creates an object with a playback engine for each shot, lists it while it runs and removes it
 * when it is done. PlayOneShot attaches the callbacks before starting the engine, and the lambda
 * it passes to Play leads back to OnPlaybackComplete, which unlists and destroys the object. The
 * remaining setters only store values for the accessors and public fields.
 */
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Talvik::Features::ShotSim {

SimPlaybackEngine* SimPlaybackEngineProvider::PlayOneShot(std::shared_ptr<const SimulationResult> sim,
                                                          engine::Transform* ball,
                                                          PlaybackCallback playbackStartedCallback,
                                                          PlaybackCallback playbackCompleteCallback,
                                                          ProgressCallback playbackUpdatedCallback) {
  engine::GameObject* object = playbackTemplate ? engine::Instantiate(playbackTemplate)
                                                : engine::GameObject::Create("SimPlayback");
  auto* playback = object->GetComponent<SimPlaybackEngine>();
  if (!playback) playback = object->AddComponent<SimPlaybackEngine>();
  _activeSimPlayers.emplace_back(playback);

  // Runs before Play so that listeners added here also catch OnPlaybackStarted. The engine has not
  // been given this result yet, so its snapshots cannot be read at this point.
  if (playbackStartedCallback) playbackStartedCallback(playback);
  engine::EventToken progressToken;
  if (playbackUpdatedCallback) progressToken = playback->OnPlaybackUpdatedPercent.Add(playbackUpdatedCallback);

  // The lambda holds Refs instead of raw pointers so that it can check that both objects still
  // exist when the playback ends.
  engine::Ref<SimPlaybackEngineProvider> self(this);
  engine::Ref<SimPlaybackEngine> played(playback);
  playback->Play(std::move(sim), ball, [self, played, playbackCompleteCallback, progressToken] {
    if (self && played) self->OnPlaybackComplete(played.get(), playbackCompleteCallback, progressToken);
  });
  if (!playback->IsPlaying()) {
    // Nothing to play: it would otherwise stay listed, and keep AreAnyPlaybacksActive true, forever.
    engine::Log::Warning("Playback of a shot without snapshots skipped.");
    std::erase_if(_activeSimPlayers, [playback](const engine::Ref<SimPlaybackEngine>& p) { return p.get() == playback; });
    engine::Object::Destroy(object);
    // The pointer is not null even though the object is about to go; callers can tell by IsPlaying
    // being false.
    return playback;
  }
  // Comes after Play, so start handlers still see the previous current playback.
  SetCurrentPlayback(playback);
  return playback;
}

void SimPlaybackEngineProvider::OnPlaybackComplete(SimPlaybackEngine* playback,
                                                   const PlaybackCallback& completeCallback,
                                                   engine::EventToken progressToken) {
  // Entries whose engine has vanished are dropped as well, or they would keep
  // AreAnyPlaybacksActive true.
  std::erase_if(_activeSimPlayers, [playback](const engine::Ref<SimPlaybackEngine>& p) {
    return !p || p.get() == playback;
  });
  // Destruction waits until the end of the frame, so the callback and the listener removal below
  // can still use the engine.
  engine::Object::Destroy(playback->gameObject());
  if (completeCallback) completeCallback(playback);
  // Tested after the callback: if that starts another shot, the list is not empty and the new
  // current playback stays. Clearing it here raises no change event.
  if (_activeSimPlayers.empty()) _currentPlayback = nullptr;
  if (progressToken) playback->OnPlaybackUpdatedPercent.Remove(progressToken);
}

void SimPlaybackEngineProvider::SetCurrentPlayback(SimPlaybackEngine* playback) {
  _currentPlayback = playback;
  if (OnCurrentPlaybackChanged.HasListeners()) OnCurrentPlaybackChanged.Raise(playback);
}

std::vector<SimPlaybackEngine*> SimPlaybackEngineProvider::ActivePlaybacks() const {
  std::vector<SimPlaybackEngine*> out;
  for (const auto& p : _activeSimPlayers)
    if (p) out.push_back(p.get());
  return out;
}

void SimPlaybackEngineProvider::UpdateSFXOverride(bool isPuttShot, bool isChipShot) {
  OverridePuttSFX = isPuttShot;
  OverrideShotSFX = isChipShot;
}

void SimPlaybackEngineProvider::SetShotInfo(const engine::Vector3& startPosition, bool previousPlayerWasPutting,
                                            bool replay) {
  _lastShotStartPosition = startPosition;
  _wasPutting = previousPlayerWasPutting;
  _isReplay = replay;
}

}  // namespace Talvik::Features::ShotSim
