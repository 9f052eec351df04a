/*
 * Handles the ball crossing the trigger volumes at the cup, on two paths kept apart. In the
 * instant simulation a crossing takes effect at once: the ball changes physics layer and the flag
 * jumps up. In playback it marks the visible ball as holed, plays the sound and animates the flag.
 * The flag's height is held in one offset, which is written together with the transform and the
 * shader global whenever playback moves the flag.
 */
#include "src/ballflight/scoring/HoleTriggers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "src/ballflight/ball/GolfBall.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/shared/util/Layers.h"

namespace Talvik::Features::Scoring {
namespace {

constexpr const char* BallTag = "Ball";

Ball::GolfBall* GolfBallOf(engine::Transform* ball) { return ball ? ball->GetComponent<Ball::GolfBall>() : nullptr; }
bool IsBall(engine::Transform* ball) { return ball && ball->gameObject()->CompareTag(BallTag); }

}  // namespace

void TopOfHoleTrigger::OnInstantSimTriggerEnter(engine::Transform* tempBall) {
  if (tempBall) tempBall->gameObject()->SetLayer(0);  // the default layer falls through the green
}

// On a clean-up exit the ball keeps layer 0, since it is still in the volume and not rolling back
// onto the green.
void TopOfHoleTrigger::OnInstantSimTriggerExit(engine::Transform* tempBall, bool isCleanUp) {
  if (!isCleanUp && tempBall) tempBall->gameObject()->SetLayer(static_cast<int>(Shared::Layers::Get().GolfBallLayer));
}

void TopOfHoleTrigger::OnPlaybackTriggerEnter(engine::Transform* tempBall) {
  if (auto* ball = GolfBallOf(tempBall)) ball->IsInHole = true;
}

void TopOfHoleTrigger::OnPlaybackTriggerExit(engine::Transform* tempBall, bool isCleanUp) {
  if (isCleanUp) return;  // a ball that ends in the cup stays in it
  if (auto* ball = GolfBallOf(tempBall)) ball->IsInHole = false;
}

void BottomOfHoleTrigger::Awake() {
  SimTrigger::Awake();
  _bottomCollider = Collider();
  _audioSource = gameObject()->AddComponent<engine::AudioSource>();
  _audioSource->outputAudioMixerGroup = _mixerGroup;
}

bool BottomOfHoleTrigger::IsBallInHole(const engine::Vector3& ballPosition) const {
  engine::Collider* collider = _bottomCollider.get();
  if (!collider) return false;
  // The limit applies to the squared distance, so 1e-10 accepts a gap of up to 0.00001 units as
  // rounding error.
  return (collider->ClosestPoint(ballPosition) - ballPosition).sqrMagnitude() < 1e-10f;
}

void BottomOfHoleTrigger::OnPlaybackTriggerEnter(engine::Transform*) {
  if (_ballHoledSound && _audioSource) _audioSource->PlayOneShot(_ballHoledSound);
}

void FlagClearance::SetFlagClearanceActive(bool active) {
  _flagClearanceActive = active;
  if (!active) {
    Reset();
    Shared::ShaderGlobalsUtil::SetFlagClearance(0.0f);
  } else {
    Shared::ShaderGlobalsUtil::SetFlagClearance(_flagVerticalOffset);
  }
}

void FlagClearance::Reset() {
  transform()->SetLocalPosition(engine::Vector3::zero());
  _flagVerticalOffset = 0.0f;
  Shared::ShaderGlobalsUtil::SetFlagClearance(0.0f);
}

// Moves only the transform: the offset and the shader global keep their playback values until the
// exit resets all three.
void FlagClearance::OnInstantSimTriggerEnter(engine::Transform* tempBall) {
  if (!_flagClearanceActive || !IsBall(tempBall)) return;
  transform()->SetLocalPosition(engine::Vector3(0.0f, MaxClearance, 0.0f));
}

void FlagClearance::OnInstantSimTriggerExit(engine::Transform*, bool) { Reset(); }

void FlagClearance::OnPlaybackTriggerEnter(engine::Transform* tempBall) {
  if (!_flagClearanceActive || !IsBall(tempBall)) return;
  AnimateTo(MaxClearance, _animateUpCurve);
}

// A clean-up exit leaves the flag raised above a ball that stayed by the cup.
void FlagClearance::OnPlaybackTriggerExit(engine::Transform* tempBall, bool isCleanUp) {
  if (isCleanUp || !_flagClearanceActive || !IsBall(tempBall)) return;
  AnimateTo(0.0f, _animateDownCurve);
}

void FlagClearance::AnimateTo(float height, const engine::AnimationCurve& curve) {
  // Two running animations would both write the offset each frame, so the earlier one is stopped
  // first.
  if (_animation) StopCoroutine(_animation);
  _animation = StartCoroutine(Animate(height, curve));
}

// Starts from the current offset, so a change of direction midway does not jump: lowered from 1.2,
// a curve value of 0.5 gives 1.2 + 0.5 * (0 - 1.2) = 0.6. The curve is taken by value because the
// coroutine runs on after AnimateTo has returned.
engine::Routine FlagClearance::Animate(float height, engine::AnimationCurve curve) {
  const float start = _flagVerticalOffset;
  float elapsed = 0.0f;
  while (elapsed < VerticalAnimationDuration) {
    elapsed += engine::Time::deltaTime();
    // The last frame usually runs past the duration; the clamp keeps the offset between start and
    // height then, and also where a curve overshoots.
    const float f = engine::Mathf::Clamp01(curve.Evaluate(elapsed / VerticalAnimationDuration));
    ApplyOffset(start + f * (height - start));
    co_await engine::NextFrame();
  }
}

void FlagClearance::ApplyOffset(float offset) {
  _flagVerticalOffset = offset;
  transform()->SetLocalPosition(engine::Vector3(0.0f, offset, 0.0f));
  Shared::ShaderGlobalsUtil::SetFlagClearance(offset);
}

}  // namespace Talvik::Features::Scoring
