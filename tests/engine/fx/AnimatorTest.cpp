/*
 * Plays two one-second states that move the same object's local y, in frames of 0.1 s. The scene
 * setup builds the states, then the test plays one past its end and starts the other, checking
 * pose, playing flag and current state.
 */
#include "engine/fx/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/CoreFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine::test {
namespace {

class AnimatorTest : public CoreTest {};

TEST_F(AnimatorTest, PlaysNamedStatesOnTheirOwnClockAndHoldsTheLastPose) {
  SceneManager::RegisterScene("S", [](Scene&) {
    GameObject* go = GameObject::Create("Background");
    auto* anim = go->AddComponent<Animator>();
    anim->AddState("PlayAnimation", 1.0f)
        .tracks.push_back({go->transform(), nullptr, AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, -10, 1, 0)});
    anim->AddState("ReverseAnimation", 1.0f)
        .tracks.push_back({go->transform(), nullptr, AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, 0, 1, -10)});
  });
  ASSERT_TRUE(Runtime::Start("S"));
  Frames(1, 0.1f);
  GameObject* go = GameObject::Find("Background");
  auto* anim = go->GetComponent<Animator>();
  anim->Play("PlayAnimation");
  // Play applies the first key at once, before a frame has run.
  EXPECT_FLOAT_EQ(go->transform()->localPosition().y, -10);
  Frames(5, 0.1f);
  // Five frames reach 0.5 s, halfway from -10 to 0.
  EXPECT_NEAR(go->transform()->localPosition().y, -5, 1e-4);
  EXPECT_TRUE(anim->isPlaying());
  Frames(10, 0.1f);
  // Ten more frames run past the end, so the pose stays at the last key.
  EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 0);
  EXPECT_FALSE(anim->isPlaying());
  anim->Play("ReverseAnimation");
  Frames(2, 0.1f);
  EXPECT_NEAR(go->transform()->localPosition().y, -2, 1e-4);
  LogCapture capture;
  anim->Play("Nowhere");
  // An unknown name leaves the current state in place and logs a warning.
  EXPECT_EQ(anim->currentState(), "ReverseAnimation");
  EXPECT_FALSE(capture.Texts(LogType::Warning).empty());
}

}  // namespace
}  // namespace engine::test
