#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "src/ballflight/playback/ISimPlaybackEventsHandler.h"
#include "src/ballflight/sim/SimulationResult.h"

namespace Talvik::Features::ShotSim {

// Plays one simulated shot back in real time on a ball: each frame the ball is placed between
// the snapshots around the elapsed scaled time, and the recorded events of every snapshot
// passed are delivered in snapshot order.
class SimPlaybackEngine final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.ShotSim.SimPlaybackEngine")
 public:
  engine::Event<const SimulationSnapshot&> OnPlaybackStarted;
  engine::Event<const SimulationSnapshot&> OnPlaybackUpdated;
  engine::Event<float> OnPlaybackUpdatedPercent;
  engine::Event<const SimulationSnapshot&> OnPlaybackStopped;
  engine::Event<const PhysicsEvent&> OnPlaybackCollisionEnter;
  engine::Event<const PhysicsEvent&> OnPlaybackTriggerEnter;
  engine::Event<const PhysicsEvent&> OnPlaybackTriggerStay;
  engine::Event<const PhysicsEvent&> OnPlaybackTriggerExit;

  // An empty result, or one without snapshots, does nothing at all.
  void Play(std::shared_ptr<const SimulationResult> sim, engine::Transform* ball,
            std::function<void()> playbackCompleteCallback);
  // Ends a running playback (handlers, stopped event, then the callback); idle: nothing.
  void Stop();
  // The end sequence and the callback without checking IsPlaying.
  void PlaybackComplete();

  bool IsPlaying() const { return _isPlaying; }
  engine::Transform* Ball() const { return _ball.get(); }
  const std::shared_ptr<const SimulationResult>& Sim() const { return _sim; }
  int CurrentSnapshotIndex() const { return _currentSnapshotIndex; }
  float PercentComplete() const { return _percentComplete; }
  // The snapshot at the current index (index 0 while still -1); requires a result.
  const SimulationSnapshot& CurrentSnapshot() const;
  float CurrentTime() const;

 protected:
  void Update() override;

 private:
  void EndSequence();
  void DeliverEvents(const SimulationSnapshot& snapshot);
  void Advance(float elapsed);

  std::shared_ptr<const SimulationResult> _sim;
  engine::Ref<engine::Transform> _ball;
  float _playbackStartTime = 0.0f;
  int _currentSnapshotIndex = -1;
  float _percentComplete = 0.0f;
  std::vector<engine::Ref<ISimPlaybackEventsHandler>> _ballEventHandlers;
  std::function<void()> _playbackCompleteCallback;
  bool _isPlaying = false;
  bool _reportedMissingBall = false;  // once per playback: a stranded one would log every frame
};

}  // namespace Talvik::Features::ShotSim
