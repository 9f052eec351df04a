/*
 * Moves a ball along the recorded snapshots of a shot and reports what happens on the way. Play
 * stores the result and resets the state, then Update passes the elapsed time to Advance each
 * frame. Advance places the ball, raises progress, delivers the events of newly passed snapshots
 * and ends the sequence at the last one. Outside code runs during these steps and may replace
 * _sim, so the methods hold their own shared pointer to the result while they use it.
 */
#include "src/ballflight/playback/SimPlaybackEngine.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"

namespace Talvik::Features::ShotSim {
namespace {

// Blend between two snapshot times; equal (or unordered) times give the later pose once t
// reaches them, and a NaN never reaches the ball.
float Blend(float t, float lowTime, float highTime) {
  // The negated test also catches NaN snapshot times, which a plain "less or equal" would let
  // through.
  if (!(highTime > lowTime)) return t >= lowTime ? 1.0f : 0.0f;
  // For example, t 1.25 between 1.0 and 1.5 gives 0.5.
  const float blend = (t - lowTime) / (highTime - lowTime);
  if (std::isnan(blend)) return 1.0f;
  return engine::Mathf::Clamp01(blend);
}

}  // namespace

void SimPlaybackEngine::Play(std::shared_ptr<const SimulationResult> sim, engine::Transform* ball,
                             std::function<void()> playbackCompleteCallback) {
  // A rejected call leaves a playback that is already running untouched.
  if (!sim || sim->Snapshots.empty()) return;
  _sim = std::move(sim);
  _ball = ball;
  _playbackCompleteCallback = std::move(playbackCompleteCallback);

  const SimulationSnapshot& first = _sim->Snapshots.front();
  _ballEventHandlers.clear();
  if (ball) {
    ball->SetPositionAndRotation(first.Position, first.Rotation);
    for (ISimPlaybackEventsHandler* handler : ball->gameObject()->GetComponents<ISimPlaybackEventsHandler>())
      _ballEventHandlers.emplace_back(handler);
  }

  _playbackStartTime = engine::Time::time();
  // -1 means that no snapshot has been passed yet, so the events of snapshot 0 are delivered by
  // Advance as well.
  _currentSnapshotIndex = -1;
  _percentComplete = 0.0f;
  _isPlaying = true;
  _reportedMissingBall = false;

  auto keep = _sim;
  for (auto& handler : _ballEventHandlers)
    if (handler) handler->OnSimPlaybackStart(*keep);
  if (OnPlaybackStarted.HasListeners()) OnPlaybackStarted.Raise(keep->Snapshots.front());
}

void SimPlaybackEngine::Stop() {
  if (!_isPlaying) return;
  PlaybackComplete();
}

void SimPlaybackEngine::PlaybackComplete() {
  EndSequence();
  if (_playbackCompleteCallback) {
    auto callback = _playbackCompleteCallback;  // the callback may replace ours
    callback();
  }
}

const SimulationSnapshot& SimPlaybackEngine::CurrentSnapshot() const {
  return _sim->Snapshots[static_cast<std::size_t>(std::max(_currentSnapshotIndex, 0))];
}

float SimPlaybackEngine::CurrentTime() const { return CurrentSnapshot().Time; }

void SimPlaybackEngine::Update() {
  if (!_sim || !_isPlaying) return;
  Advance(engine::Time::time() - _playbackStartTime);
}

// Takes the total time since the start, not a frame step, so one call can pass several snapshots.
void SimPlaybackEngine::Advance(float t) {
  engine::Transform* ball = _ball.get();
  if (!ball) {
    if (!_reportedMissingBall) engine::Log::Info("_ball is null");
    _reportedMissingBall = true;
    return;
  }
  auto sim = _sim;  // a handler may start another playback on this engine
  const auto& snapshots = sim->Snapshots;
  const int last = static_cast<int>(snapshots.size()) - 1;

  // At or after the last snapshot's time both indices stay here, which gives the final pose and
  // triggers the ending below.
  int low = last;
  int high = last;
  if (t < snapshots.back().Time) {  // the metrics' duration: the last snapshot's time
    low = _currentSnapshotIndex;
    high = _currentSnapshotIndex + 1;
    // The search resumes at the current index because earlier snapshots are already behind. With
    // times 0, 0.1, 0.2 and 0.3, index 0 and t 0.15, it stops at i = 2, giving low 1, high 2 and a
    // blend of 0.5.
    for (int i = std::max(_currentSnapshotIndex, 0); i < last; ++i) {
      if (snapshots[static_cast<std::size_t>(i)].Time > t) {
        high = i;
        low = i - 1;
        break;
      }
    }
    // Before the first snapshot has been passed there is no lower one: use the first pair.
    if (low < 0) {
      low = 0;
      // With a single snapshot last is 0, so both ends of the pair are that snapshot.
      high = std::min(1, last);
    }
    high = std::min(std::max(high, low), last);
  }

  const SimulationSnapshot& lowSnap = snapshots[static_cast<std::size_t>(low)];
  const SimulationSnapshot& highSnap = snapshots[static_cast<std::size_t>(high)];
  const float blend = Blend(t, lowSnap.Time, highSnap.Time);
  ball->SetPositionAndRotation(engine::Vector3::Lerp(lowSnap.Position, highSnap.Position, blend),
                               engine::Quaternion::Slerp(lowSnap.Rotation, highSnap.Rotation, blend));

  float progress = 1.0f;
  // Progress is measured against Duration, while the end is decided by the last snapshot's time. A
  // Duration of zero counts as complete from the first frame.
  if (sim->Duration > 0.0f) progress = engine::Mathf::Clamp01(t / sim->Duration);
  if (std::isnan(progress)) progress = 1.0f;
  _percentComplete = progress;
  if (OnPlaybackUpdatedPercent.HasListeners()) OnPlaybackUpdatedPercent.Raise(progress);

  if (low != _currentSnapshotIndex) {
    if (OnPlaybackUpdated.HasListeners()) OnPlaybackUpdated.Raise(lowSnap);
    const int from = _currentSnapshotIndex + 1;
    // Each passed snapshot gets its turn: moving from index 3 to low 6 delivers 4, 5 and 6. The
    // index is set before the delivery so that listeners reading CurrentSnapshot see the one their
    // event belongs to. A Stop or a new result ends the loop.
    for (int i = from; i <= low && _isPlaying && _sim == sim; ++i) {
      _currentSnapshotIndex = i;
      DeliverEvents(snapshots[static_cast<std::size_t>(i)]);
    }
    if (_sim != sim) return;  // restarted from inside a handler
    _currentSnapshotIndex = std::max(_currentSnapshotIndex, low);
  }

  // The _isPlaying test keeps the end sequence and callback from running twice when a listener has
  // already called Stop during the deliveries above.
  if (low == last && _isPlaying) {
    EndSequence();
    if (_playbackCompleteCallback) {
      auto callback = _playbackCompleteCallback;
      callback();
    }
  }
}

// For each event the ball's handlers come first, then the recorded Action, then the engine's own
// event for that type. Action is skipped once the ball is gone.
void SimPlaybackEngine::DeliverEvents(const SimulationSnapshot& snapshot) {
  auto sim = _sim;
  for (const PhysicsEvent& physicsEvent : snapshot.PhysicsEvents) {
    // A collider recorded during the simulation but destroyed since (an earlier hole, a
    // removed trigger): its event has nothing left to act on.
    if (physicsEvent.OtherCollider.LifeToken() && !physicsEvent.OtherCollider) continue;
    for (auto& handler : _ballEventHandlers)
      if (handler) handler->OnSimPlaybackPhysicsEvent(*sim, physicsEvent);
    if (physicsEvent.Action) {
      engine::Transform* ball = _ball.get();
      if (ball) physicsEvent.Action(ball);
    }
    switch (physicsEvent.EventType) {
      case PhysicsEventType::Collision:
        if (OnPlaybackCollisionEnter.HasListeners()) OnPlaybackCollisionEnter.Raise(physicsEvent);
        break;
      case PhysicsEventType::TriggerEnter:
        if (OnPlaybackTriggerEnter.HasListeners()) OnPlaybackTriggerEnter.Raise(physicsEvent);
        break;
      case PhysicsEventType::TriggerStay:
        if (OnPlaybackTriggerStay.HasListeners()) OnPlaybackTriggerStay.Raise(physicsEvent);
        break;
      case PhysicsEventType::TriggerExit:
        if (OnPlaybackTriggerExit.HasListeners()) OnPlaybackTriggerExit.Raise(physicsEvent);
        break;
      default:
        engine::Log::Error("Unrecognized physics event found during playback: " +
                           std::string(engine::EnumName(physicsEvent.EventType)));
        break;
    }
  }
}

void SimPlaybackEngine::EndSequence() {
  auto sim = _sim;
  for (auto& handler : _ballEventHandlers)
    if (handler && sim) handler->OnSimPlaybackEnd(*sim);
  if (sim && OnPlaybackStopped.HasListeners()) OnPlaybackStopped.Raise(sim->Snapshots.back());
  // Cleared last, so end handlers and stopped listeners still see IsPlaying as true, while the
  // completion callback sees false.
  _isPlaying = false;
}

}  // namespace Talvik::Features::ShotSim
