#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "src/ballflight/sim/SimTrigger.h"

namespace Talvik::Features::Scoring {

// Over the cup: the simulated ball leaves the ball layer so it can drop through the green into
// the cup; in playback the visible ball is marked as in the hole.
class TopOfHoleTrigger final : public ShotSim::SimTrigger {
  TALVIK_TYPE("Talvik.Features.Scoring.TopOfHoleTrigger")
 public:
  void OnInstantSimTriggerEnter(engine::Transform* tempBall) override;
  void OnInstantSimTriggerExit(engine::Transform* tempBall, bool isCleanUp) override;
  void OnPlaybackTriggerEnter(engine::Transform* tempBall) override;
  void OnPlaybackTriggerExit(engine::Transform* tempBall, bool isCleanUp) override;
};

// At the bottom of the cup: the holed sound in playback, and whether a point lies in the cup.
class BottomOfHoleTrigger final : public ShotSim::SimTrigger {
  TALVIK_TYPE("Talvik.Features.Scoring.BottomOfHoleTrigger")
 public:
  // Scene data.
  std::shared_ptr<const engine::AudioClip> _ballHoledSound;
  engine::AudioMixerGroup* _mixerGroup = nullptr;

  // The source made on this object when created, routed to the mixer group.
  engine::AudioSource* HoledAudioSource() const { return _audioSource.get(); }
  // Inside the cup's collider: its closest point is (almost) the point itself.
  bool IsBallInHole(const engine::Vector3& ballPosition) const;
  void OnPlaybackTriggerEnter(engine::Transform* tempBall) override;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Collider> _bottomCollider;
  engine::Ref<engine::AudioSource> _audioSource;
};

// Around the cup: lifts the flag out of the ball's way, at once in the simulation and
// animated along its curves in playback.
class FlagClearance final : public ShotSim::SimTrigger {
  TALVIK_TYPE("Talvik.Features.Scoring.FlagClearance")
 public:
  static constexpr float MaxClearance = 2.0f;
  static constexpr float VerticalAnimationDuration = 0.5f;

  // Scene data: curves over 0..1.
  engine::AnimationCurve _animateUpCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  engine::AnimationCurve _animateDownCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

  void SetFlagClearanceActive(bool active);
  void Reset();
  float FlagVerticalOffset() const { return _flagVerticalOffset; }
  bool FlagClearanceActive() const { return _flagClearanceActive; }

  void OnInstantSimTriggerEnter(engine::Transform* tempBall) override;
  void OnInstantSimTriggerExit(engine::Transform* tempBall, bool isCleanUp) override;
  void OnPlaybackTriggerEnter(engine::Transform* tempBall) override;
  void OnPlaybackTriggerExit(engine::Transform* tempBall, bool isCleanUp) override;

 private:
  void AnimateTo(float height, const engine::AnimationCurve& curve);
  engine::Routine Animate(float height, engine::AnimationCurve curve);
  void ApplyOffset(float offset);

  float _flagVerticalOffset = 0.0f;
  bool _flagClearanceActive = true;
  engine::Coroutine _animation;
};

}  // namespace Talvik::Features::Scoring
