/*
 * Drives tweens with a hand-fed clock and checks how they start, advance, replace each other,
 * complete and end early. A tween reads its value through get and writes it through set, while its
 * target and kind decide which running tween a new one replaces. The tween list and the clock are
 * static, so the fixture resets both around a test. Further tests cover the ease curves and the
 * wrappers for UI rects and groups.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/Ease.h"
#include "engine/fx/Tweens.h"
#include "engine/fx/UITweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A fixed frame clock: each Step is one frame of dt seconds followed by the tween update.
class TweensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Tweens::Clear();
    Time::BeginFrame(0.1f);  // the frame tweens are started in
  }
  // The specs capture the fixture, so the tweens are cleared before its fields go away.
  void TearDown() override {
    Tweens::Clear();
    Time::Reset();
  }
  void Step(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // The update takes no time argument, so the new frame has to set the step first.
      Time::BeginFrame(dt);
      Tweens::Update();
    }
  }
  // Only describes a move of the position field; nothing runs until the spec is given to
  // Tweens::Start. No start value is set, as the tween gets it through get.
  TweenSpec<Vector2> Move(Vector2 to, float duration) {
    TweenSpec<Vector2> spec;
    spec.target = &target;
    spec.kind = TweenKind::AnchoredPosition;
    spec.get = [this] { return position; };
    spec.set = [this](Vector2 v) { position = v; };
    spec.to = to;
    spec.duration = duration;
    return spec;
  }
  // The same for alpha under another kind, so a fade and a move can share the target.
  TweenSpec<float> Fade(float to, float duration) {
    TweenSpec<float> spec;
    spec.target = &target;
    spec.kind = TweenKind::Alpha;
    spec.get = [this] { return alpha; };
    spec.set = [this](float v) { alpha = v; };
    spec.to = to;
    spec.duration = duration;
    return spec;
  }

  // Gives the tweens an identity only; the animated values are the fields below.
  struct Target : Object {} target;
  Vector2 position{0, 0};
  float alpha = 1;
};

TEST_F(TweensTest, LinearTweenLandsExactlyAfterItsDurationAndCompletesOnce) {
  int completed = 0;
  auto spec = Fade(0, 0.4f);
  spec.onComplete = [&] { ++completed; };
  const TweenId id = Tweens::Start(spec);
  Tweens::Update();  // the start frame does not advance it
  EXPECT_FLOAT_EQ(alpha, 1.0f);
  Step(0.1f);
  EXPECT_NEAR(alpha, 0.75f, 1e-6);
  // Three of four steps are done, so alpha is 1 - 0.3 / 0.4 = 0.25.
  Step(0.1f, 2);
  EXPECT_NEAR(alpha, 0.25f, 1e-6);
  EXPECT_TRUE(Tweens::IsRunning(id));
  Step(0.1f);
  // An exact comparison: the end value must not carry rounding from the added steps.
  EXPECT_EQ(alpha, 0.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(Tweens::IsRunning(id));
  // One more frame shows that completion is not reported twice.
  Step(0.1f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, CurveShapesProgressAndScaledTimeDrivesIt) {
  auto spec = Move({100, 0}, 1.0f);
  spec.curve = Ease::EaseOutCurve();
  Tweens::Start(spec);
  Step(0.25f);
  const float easeOutQuarter = Ease::EaseOutCurve().Evaluate(0.25f);
  EXPECT_NEAR(position.x, 100 * easeOutQuarter, 1e-3);
  EXPECT_GT(position.x, 25.0f);  // fast start
  Time::SetTimeScale(0);
  Step(0.25f, 4);  // paused game time holds the tween
  EXPECT_NEAR(position.x, 100 * easeOutQuarter, 1e-3);
  Time::SetTimeScale(1);
  // The four paused frames counted for nothing, so 0.25 s plus these 0.75 s end the 1 s tween.
  Step(0.25f, 3);
  EXPECT_EQ(position, Vector2(100, 0));
}

TEST_F(TweensTest, UnscaledTweensIgnoreTheTimeScale) {
  auto spec = Fade(0, 0.2f);
  spec.unscaledTime = true;
  Tweens::Start(spec);
  Time::SetTimeScale(0);
  // Two steps of 0.1 s finish the 0.2 s fade although the time scale is zero.
  Step(0.1f, 2);
  EXPECT_EQ(alpha, 0.0f);
}

TEST_F(TweensTest, SameKindOnSameTargetReplacesTheRunningTween) {
  int firstCompleted = 0;
  auto first = Move({100, 0}, 1.0f);
  first.onComplete = [&] { ++firstCompleted; };
  const TweenId a = Tweens::Start(first);
  Tweens::Start(Fade(0, 1.0f));  // another kind runs alongside
  Step(0.5f);
  EXPECT_NEAR(position.x, 50, 1e-4);
  // The first move is halfway at 50. The new one runs from there to 0 in 0.5 s, so it passes 25
  // after 0.25 s.
  const TweenId b = Tweens::Start(Move({0, 0}, 0.5f));
  EXPECT_FALSE(Tweens::IsRunning(a));
  EXPECT_TRUE(Tweens::IsRunning(b));
  EXPECT_TRUE(Tweens::IsTweening(&target, TweenKind::Alpha));
  Step(0.25f);
  EXPECT_NEAR(position.x, 25, 1e-4);  // from where the first one stopped
  Step(0.25f);
  EXPECT_EQ(position.x, 0);
  // Being replaced does not count as completion.
  EXPECT_EQ(firstCompleted, 0);
}

TEST_F(TweensTest, ZeroOrBadDurationSetsAtOnce) {
  // NaN needs its own case, because comparisons such as duration <= 0 are false for it.
  for (float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    alpha = 1;
    int completed = 0;
    auto spec = Fade(0.5f, duration);
    spec.onComplete = [&] { ++completed; };
    Tweens::Start(spec);
    // Value and completion are in place when Start returns, without an update, and no tween is
    // left running.
    EXPECT_EQ(alpha, 0.5f) << duration;
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::runningCount(), 0);
  }
}

TEST_F(TweensTest, DestroyedTargetEndsTheTweenWithoutTouchingIt) {
  auto* go = GameObject::Create("Panel");
  float value = 0;
  bool completed = false;
  TweenSpec<float> spec;
  spec.target = go;
  spec.get = [&] { return value; };
  spec.set = [&](float v) { value = v; };
  spec.to = 1;
  spec.duration = 1;
  spec.onComplete = [&] { completed = true; };
  Tweens::Start(spec);
  Step(0.5f);
  Object::DestroyImmediate(go);
  const float before = value;
  // A full second would have ended the tween; the value stays and no completion comes because its
  // target is gone.
  Step(1.0f);
  EXPECT_EQ(value, before);
  EXPECT_FALSE(completed);
  EXPECT_EQ(Tweens::runningCount(), 0);
}

TEST_F(TweensTest, KillCanCompleteAndCompletionsMayChainTweens) {
  auto spec = Fade(0, 1.0f);
  // The new fade has the same target and kind as the one that is just completing, so its start
  // must not be lost when the old one is removed.
  spec.onComplete = [&] { Tweens::Start(Fade(1, 0.2f)); };  // fade back in
  const TweenId id = Tweens::Start(spec);
  Step(0.5f);
  // With true the kill writes the end value and runs onComplete before it returns, so the tween
  // found below is the chained one.
  Tweens::Kill(id, true);
  EXPECT_EQ(alpha, 0.0f);
  EXPECT_TRUE(Tweens::IsTweening(&target, TweenKind::Alpha));
  Step(0.1f);
  // Half of the 0.2 s chained fade from 0 to 1.
  EXPECT_NEAR(alpha, 0.5f, 1e-5);
  // No completion is asked for here, so alpha stays where it was, at 0.5.
  Tweens::KillAll(&target);
  Step(0.1f);
  EXPECT_NEAR(alpha, 0.5f, 1e-5);
}

TEST_F(TweensTest, ClearingFromACompletionIsSafe) {
  auto spec = Fade(0, 0.1f);
  // Empties the list from inside the update that is running it, while the move started second
  // still waits for its turn.
  spec.onComplete = [] { Tweens::Clear(); };
  Tweens::Start(spec);
  Tweens::Start(Move({10, 0}, 1.0f));
  Step(0.1f);
  EXPECT_EQ(alpha, 0.0f);
  EXPECT_EQ(Tweens::runningCount(), 0);
  Step(0.1f);
  EXPECT_EQ(position.x, 0.0f);  // cleared before its turn in that frame
}

TEST(EaseTest, CurvesRunFromZeroToOneWithTheirShape) {
  const AnimationCurve out = Ease::EaseOutCurve(), in = Ease::EaseInCurve();
  EXPECT_EQ(out.Evaluate(0), 0.0f);
  EXPECT_EQ(out.Evaluate(1), 1.0f);
  EXPECT_GT(out.Evaluate(0.5f), 0.5f);
  EXPECT_LT(in.Evaluate(0.5f), 0.5f);
  for (EaseType type : {EaseType::Linear, EaseType::InQuad, EaseType::OutQuad, EaseType::InOutQuad, EaseType::InCubic,
                        EaseType::OutCubic, EaseType::InOutCubic, EaseType::InSine, EaseType::OutSine,
                        EaseType::InOutSine}) {
    EXPECT_NEAR(Ease::Evaluate(type, 0), 0, 1e-6);
    EXPECT_NEAR(Ease::Evaluate(type, 1), 1, 1e-6);
    EXPECT_NEAR(Ease::Evaluate(type, 2), 1, 1e-6);  // clamped
  }
  // Halfway, an ease-in lies below the straight line and an ease-out above it: squaring 0.5 gives
  // 0.25, while 1 - 0.5 cubed gives 0.875.
  EXPECT_LT(Ease::Evaluate(EaseType::InQuad, 0.5f), 0.5f);
  EXPECT_GT(Ease::Evaluate(EaseType::OutCubic, 0.5f), 0.5f);
  EXPECT_NEAR(Ease::Evaluate(EaseType::InOutSine, 0.5f), 0.5f, 1e-6);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(TweensTest, PanelTweensMoveRectsAndFadeGroups) {
  auto* go = GameObject::Create("Panel");
  auto* rect = go->AddComponent<RectTransform>();
  auto* group = go->AddComponent<CanvasGroup>();
  const AnimationCurve easeIn = Ease::EaseInCurve();
  UITweens::AnchoredPosition(rect, {0, 100}, 0.4f, &easeIn);
  UITweens::Alpha(group, 0, 0.4f);
  Step(0.2f);
  // At 0.2 of 0.4 s the progress is 0.5; the curve shapes it before it scales the 100 units.
  EXPECT_NEAR(rect->anchoredPosition().y, 100 * easeIn.Evaluate(0.5f), 1e-3);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-6);  // linear
  Step(0.2f);
  EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 100));
  EXPECT_EQ(group->alpha(), 0.0f);

  // Without a curve the rect jumps, and a running move stops.
  UITweens::AnchoredPosition(rect, {0, 0}, 1.0f, &easeIn);
  Step(0.1f);
  // The null curve sets the rect at once and also ends the move to the origin, which would
  // otherwise pull the rect away again in the next step.
  UITweens::AnchoredPosition(rect, {50, 50}, 1.0f, nullptr);
  EXPECT_EQ(rect->anchoredPosition(), Vector2(50, 50));
  Step(0.5f);
  EXPECT_EQ(rect->anchoredPosition(), Vector2(50, 50));
  // A zero duration sets the alpha without a step.
  UITweens::Alpha(group, 1, 0);
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_FALSE(UITweens::Alpha(nullptr, 1, 1));
  Object::DestroyImmediate(go);
}

}  // namespace
}  // namespace engine
