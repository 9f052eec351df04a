#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/CoreFixture.h"
#include "engine/camrig/CameraBrain.h"
#include "engine/camrig/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine::test {
namespace {

// The rig on a fixed 0.02 s frame clock: an output camera with a brain and virtual cameras
// placed by code.
class CameraRigTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    GameObject* out = GameObject::Create("Output");
    output = out->AddComponent<Camera>();
    brain = out->AddComponent<CameraBrain>();
    brain->defaultBlend = {BlendDefinition::Style::Linear, 1.0f};
    activations = CameraBrain::CameraActivated().Add([this](const CameraActivation& a) {
      log.push_back((a.incoming ? a.incoming->name() : std::string("none")) + (a.isCut ? " cut" : " blend"));
    });
  }
  void TearDown() override {
    CameraBrain::CameraActivated().Remove(activations);
    CoreTest::TearDown();
  }
  VirtualCamera* Vcam(const char* name, Vector3 at, int priority, float fov = 40) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* v = go->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->lens.fieldOfView = fov;
    return v;
  }
  Camera* output = nullptr;
  CameraBrain* brain = nullptr;
  EventToken activations;
  std::vector<std::string> log;
};

TEST_F(CameraRigTest, LiveCameraIsTheHighestPriorityTiesGoToTheLastRaised) {
  VirtualCamera* a = Vcam("A", {0, 0, 0}, 5);
  VirtualCamera* b = Vcam("B", {10, 0, 0}, 5);  // enabled after A: wins the tie
  VirtualCamera* c = Vcam("C", {20, 0, 0}, 1);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  EXPECT_FALSE(brain->IsBlending());  // nothing was live: a cut
  EXPECT_NEAR(output->transform()->position().x, 10, 1e-5f);
  c->Prioritize();
  EXPECT_GT(c->priority, 5);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), c);
  a->priority = c->priority;
  a->Prioritize();  // equal priorities: the one raised last
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  // A disabled camera leaves the race; an inactive object too; its priority stays.
  const int aPriority = a->priority;
  a->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), c);
  EXPECT_EQ(a->priority, aPriority);
  c->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  EXPECT_EQ(log, (std::vector<std::string>{"B cut", "C blend", "A blend", "C blend", "B blend"}));
}

TEST_F(CameraRigTest, BlendWeightsFollowTheDefinitionOnAFixedClock) {
  VirtualCamera* a = Vcam("A", {0, 0, 0}, 1, 30);
  Frames(1);
  VirtualCamera* b = Vcam("B", {10, 0, 0}, 0, 60);
  b->Prioritize();
  struct Step {
    int frames;
    float weight;
    bool blending;
  };
  // Linear over 1 s at 0.02 s per frame.
  const Step steps[] = {{1, 0.02f, true}, {24, 0.5f, true}, {24, 0.98f, true}, {1, 1.0f, false}};
  for (const Step& s : steps) {
    Frames(s.frames);
    EXPECT_EQ(brain->IsBlending(), s.blending);
    EXPECT_NEAR(brain->ActiveBlendWeight(), s.weight, 1e-4f);
    EXPECT_NEAR(output->transform()->position().x, 10 * s.weight, 1e-3f);
    EXPECT_NEAR(output->fieldOfView, 30 + 30 * s.weight, 1e-3f);
  }
  // Ease in-out: slow at both ends, half way at half time.
  BlendDefinition ease{BlendDefinition::Style::EaseInOut, 2.0f};
  EXPECT_NEAR(ease.Weight(1.0f), 0.5f, 1e-6f);
  EXPECT_LT(ease.Weight(0.2f), 0.1f);
  EXPECT_GT(ease.Weight(1.8f), 0.9f);
  EXPECT_EQ(ease.Weight(2.5f), 1.0f);
  EXPECT_EQ((BlendDefinition{BlendDefinition::Style::Cut, 2.0f}).Weight(0), 1.0f);
  (void)a;
}

TEST_F(CameraRigTest, FollowAndComposerDampUnlessSnapped) {
  GameObject* ball = GameObject::Create("Ball");
  ball->transform()->SetPosition({0, 0, 50});
  VirtualCamera* v = Vcam("Follow", {0, 0, 0}, 1);
  auto& body = v->SetBody<FollowBody>();
  body.followOffset = {0, 2, -5};
  body.damping = 1.0f;
  auto& composer = v->SetAim<RotationComposer>();
  composer.damping = 0;
  v->follow = ball->transform();
  v->lookAt = ball->transform();
  EXPECT_TRUE(v->HasComposer());
  EXPECT_EQ(v->GroupFraming(), nullptr);
  Frames(1);  // the first step is not damped
  EXPECT_NEAR(output->transform()->position().z, 45, 1e-4f);
  ball->transform()->SetPosition({0, 0, 60});
  Frames(1);
  const float z = output->transform()->position().z;
  EXPECT_GT(z, 45);
  EXPECT_LT(z, 50);  // damped: part of the way
  v->ForceSnap();
  EXPECT_NEAR(v->transform()->position().z, 55, 1e-4f);
  // Looking straight at the ball from behind and above.
  const Vector3 toBall = (Vector3(0, 0, 60) - v->transform()->position()).normalized();
  EXPECT_NEAR(Vector3::Dot(v->transform()->forward(), toBall), 1, 1e-5f);
}

TEST_F(CameraRigTest, ComposerPutsTheTargetAtItsScreenPosition) {
  VirtualCamera* v = Vcam("Composer", {0, 0, 0}, 1, 40);
  v->SetAim<RotationComposer>().screenPosition = {0.1f, 0.2f};
  GameObject* target = GameObject::Create("Target");
  target->transform()->SetPosition({3, 1, 40});
  v->lookAt = target->transform();
  output->SetAspect(1.5f);
  Frames(1);
  const Vector3 viewport = output->WorldToViewportPoint({3, 1, 40});
  EXPECT_NEAR(viewport.x, 0.6f, 0.01f);  // right of the centre
  EXPECT_NEAR(viewport.y, 0.3f, 0.01f);  // below it
}

}  // namespace
}  // namespace engine::test
