/*
 * Runs ripples and the sources that emit them through engine frames in a one-object scene. The
 * fixture builds a ripple prefab and hands it to sources made by MakeSource. Tests then advance
 * time in small steps and look at the scale and number of the ripples found in the scene. Sources
 * share static sizes and a static speed, so these are put back after each test.
 */
#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "src/shared/render/WaterRippleFX.h"

namespace Talvik::Shared {
namespace {

using engine::Vector3;

class WaterRippleTest : public Test::ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    engine::SceneManager::RegisterScene("Water", [](engine::Scene&) { engine::GameObject::Create("Root"); });
    ASSERT_TRUE(engine::Runtime::Start("Water"));
    ripple = engine::MakePrefab("Ripple", [](engine::GameObject& root) { root.AddComponent<WaterRippleFX>(); });
  }
  // Creating a source overwrites these static values, and they would otherwise carry over into the
  // next test.
  void TearDown() override {
    ComponentTest::TearDown();
    WaterRippleFXSource::XZStartSize = 0.1f;
    WaterRippleFXSource::YSizeStartEnd = engine::Vector2(0.3f, 0.001f);
    WaterRippleFXSource::SpeedMultiplier = 1;
  }
  WaterRippleFXSource* MakeSource(float rate, float speed = 1, float startSize = 0.1f) {
    auto* object = engine::GameObject::Create("Splash");
    // The object stays inactive while its fields are filled in, so that the source is complete by
    // the time it becomes active.
    object->SetActive(false);
    object->transform()->SetPosition(Vector3(4, 0, 9));
    auto* s = object->AddComponent<WaterRippleFXSource>();
    s->_spawnRateOverTime = engine::AnimationCurve::Constant(0, 1, rate);
    s->_ripplePrefab = ripple;
    s->_speedMultiplier = speed;
    s->_xzStartSize = startSize;
    object->SetActive(true);
    return s;
  }
  // Finds the ripples through their component, so the number of results is the number of ripples
  // still present.
  static std::vector<engine::GameObject*> Ripples() {
    std::vector<engine::GameObject*> out;
    for (auto* r : engine::FindObjectsOfType<WaterRippleFX>()) out.push_back(r->gameObject());
    return out;
  }
  engine::PrefabRef ripple;
};

TEST_F(WaterRippleTest, ARippleGrowsFlattensAndGoes) {
  auto* object = engine::Instantiate(ripple, Vector3(0, 0, 0), engine::Quaternion::identity());
  auto* fx = object->GetComponent<WaterRippleFX>();
  // The ripple gets a life of 4 seconds and grows to a width of 2.
  fx->Initialize(4, 2);
  EXPECT_EQ(object->transform()->localScale(), Vector3(0.1f, 0.3f, 0.1f));
  // A frame of zero length runs the updates without adding to the ripple's age.
  Frames(1, 0.0f);
  Frames(20, 0.1f);  // age 2: half its life
  Frames(1, 0.0f);
  Vector3 half = object->transform()->localScale();
  // Half way from 0.1 to 2 is 1.05; half way from 0.3 down to 0.001 is 0.1505.
  EXPECT_NEAR(half.x, 1.05f, 1e-4);
  EXPECT_NEAR(half.y, 0.1505f, 1e-4);
  Frames(20, 0.1f);
  ASSERT_EQ(Ripples().size(), 1u);  // age 4 is not beyond the life
  // The age is now 4.1, beyond the life of 4. One more frame without time passes before the ripple
  // is looked for.
  Frames(1, 0.1f);
  Frames(1, 0.0f);
  EXPECT_TRUE(Ripples().empty());
}

TEST_F(WaterRippleTest, ASourceEmitsAtItsRateForItsTimeThenGoes) {
  // A fixed seed makes the random draws the same in every run.
  engine::Random::InitState(7);
  MakeSource(2);
  Frames(5, 0.1f);  // ages 0 to 0.4: none yet
  EXPECT_TRUE(Ripples().empty());
  Frames(2, 0.1f);  // the first once the age exceeds 1 / rate = 0.5
  ASSERT_EQ(Ripples().size(), 1u);
  EXPECT_EQ(Ripples()[0]->transform()->position(), Vector3(4, 0, 9));
  Frames(50, 0.1f);
  // The source has removed itself, while ripples it emitted are still there.
  EXPECT_EQ(engine::GameObject::Find("Splash"), nullptr);
  EXPECT_GE(Ripples().size(), 8u);
  EXPECT_LE(Ripples().size(), 10u);
}

TEST_F(WaterRippleTest, SpeedAndSizesComeFromTheSourceCreatedLast) {
  MakeSource(0, 1, 0.5f);  // a rate of 0 emits nothing
  MakeSource(1, 2, 0.2f);
  EXPECT_FLOAT_EQ(WaterRippleFXSource::XZStartSize, 0.2f);
  // The faster source has reached 5.2 seconds of its own time and is gone; the other stands at 2.6
  // and remains.
  Frames(26, 0.1f);  // 2.6 real seconds at twice the speed
  EXPECT_EQ(engine::FindObjectsOfType<WaterRippleFXSource>().size(), 1u);  // the rate-0 one runs at its own speed
  for (auto* r : Ripples()) EXPECT_LE(r->transform()->localScale().x, 2.0f);
  EXPECT_FALSE(Ripples().empty());
}

}  // namespace
}  // namespace Talvik::Shared
