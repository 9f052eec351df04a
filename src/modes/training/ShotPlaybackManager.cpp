/*
 * Starts shot playbacks through the provider and turns its callbacks into this manager's events.
 * The start callback lists the shot in both the ordered list and the table; the end callback
 * starts a coroutine that waits, removes it from both and raises the finished event. Cancelling
 * stops the engine but removes nothing itself, leaving that to the end path.
 */
#include "src/modes/training/ShotPlaybackManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"

namespace Talvik::GameModes::Training {

using Features::ShotSim::SimPlaybackEngine;
using Features::ShotSim::SimPlaybackEngineProvider;

SimPlaybackEngine* ShotPlaybackManager::PlayShot(const TrainingModeShotRef& shot, Simulation simulation,
                                                 engine::Transform* ball) {
  if (!shot) return nullptr;
  if (!simulation || simulation->Snapshots.empty()) {
    engine::Log::Warning("Shot " + shot->ClientShotKey() + " has no flight to play back.");
    return nullptr;
  }
  SimPlaybackEngineProvider* provider = SimPlaybackEngineProvider::Instance();
  if (!provider) {
    engine::Log::Error("No playback provider to play shot " + shot->ClientShotKey());
    return nullptr;
  }
  // The callbacks may come after this manager or the ball is gone, so they hold handles that can
  // be tested; the shot itself is kept alive by its shared pointer.
  const engine::Ref<ShotPlaybackManager> self(this);
  const engine::Ref<engine::Transform> ballRef(ball);
  return provider->PlayOneShot(
      std::move(simulation), ball,
      [self, ballRef, shot](SimPlaybackEngine* engine) {
        if (self) self->Started({engine::Ref<SimPlaybackEngine>(engine), ballRef}, shot);
      },
      [self, ballRef, shot](SimPlaybackEngine* engine) {
        if (!self) return;
        ShotPlayback playback{engine::Ref<SimPlaybackEngine>(engine), ballRef};
        // The wait is read when the flight ends, so changing WaitAfterShotTime later does not
        // alter a wait already begun.
        self->StartCoroutine(self->FinishAfterWait(playback, shot, self->WaitAfterShotTime));
      },
      [self, shot](float fraction) {
        if (self) self->OnPlaybackShotProgress.Raise(shot, fraction);
      });
}

void ShotPlaybackManager::Started(ShotPlayback playback, const TrainingModeShotRef& shot) {
  _playbackShots.insert(_playbackShots.begin(), shot);
  _playbacks[shot] = playback;
  // Both containers are updated before either event, so listeners already find the shot listed.
  OnPlaybackShotsUpdated.Raise();
  OnPlaybackShotStarted.Raise(playback, shot);
}

// The parameters are taken by value because the coroutine still needs them after it has been
// suspended.
engine::Routine ShotPlaybackManager::FinishAfterWait(ShotPlayback playback, TrainingModeShotRef shot, float wait) {
  co_await engine::WaitForSeconds(wait);  // 0 still resumes on a later frame
  // Matched by Equals, not by pointer, and only the first match is removed.
  auto listed = std::find_if(_playbackShots.begin(), _playbackShots.end(),
                             [&](const TrainingModeShotRef& s) { return s->Equals(*shot); });
  if (listed != _playbackShots.end()) _playbackShots.erase(listed);
  _playbacks.erase(shot);
  OnPlaybackShotsUpdated.Raise();
  OnPlaybackShotFinished.Raise(playback, shot);
}

std::optional<ShotPlayback> ShotPlaybackManager::CancelPlayback(const TrainingModeShotRef& shot) {
  auto it = shot ? _playbacks.find(shot) : _playbacks.end();
  if (it == _playbacks.end()) return std::nullopt;
  const ShotPlayback playback = it->second;  // Stop may finish the shot and edit the table
  // During the after-shot wait the engine may already be gone; the handles are returned all the
  // same.
  if (SimPlaybackEngine* engine = playback.Engine.get()) engine->Stop();
  return playback;
}

void ShotPlaybackManager::CancelAllPlaybacks(const std::function<void(const ShotPlayback&)>& callback) {
  // The keys are copied first, since stopping a playback or the callback may change the table
  // during the loop. A shot that has left the table by its turn gets no callback.
  std::vector<TrainingModeShotRef> shots;
  shots.reserve(_playbacks.size());
  for (const auto& [shot, playback] : _playbacks) shots.push_back(shot);
  for (const auto& shot : shots) {
    std::optional<ShotPlayback> playback = CancelPlayback(shot);
    if (playback && callback) callback(*playback);
  }
}

}  // namespace Talvik::GameModes::Training
