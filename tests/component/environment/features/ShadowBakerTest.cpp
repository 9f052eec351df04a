/*
 * Checks the shadow baker's geometry and its clean-up on a device that records instead of drawing.
 * The fixture builds a sun, a plane, a disabled bake camera and one tree with a caster below it. A
 * bake lays the casters on the plane, renders the far and near textures, then puts casters and
 * plane away unless told to keep them visible.
 */
#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/NullDevice.h"
#include "engine/render/Shader.h"
#include "src/environment/features/Shadow.h"
#include "src/environment/features/ShadowBaker.h"
#include "src/shared/render/RenderTexturePool.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::Vector3;
using namespace Features::HoleMap;

// The caster hangs below the tree and the stretch transform below the caster, so a bake can move
// the one and turn and scale the other without touching the tree.
class ShadowBakerTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    engine::Graphics::SetDevice(std::make_unique<engine::NullDevice>());
    null = static_cast<engine::NullDevice*>(&engine::Graphics::device());
    GameObject::Create("Sun")->AddComponent<engine::Light>()->transform()->SetEulerAngles({35, 120, 0});
    baker = GameObject::Create("Baker")->AddComponent<ShadowBaker>();
    GameObject* plane = GameObject::Create("Plane");
    // The side of 200 gives the camera its half height of 100 for the far texture.
    plane->transform()->SetLocalScale({200, 1, 200});
    baker->_shadowPlane = plane->transform();
    auto* camera = GameObject::Create("BakeCam")->AddComponent<engine::Camera>();
    camera->SetEnabled(false);
    baker->_shadowBakeCam = camera;
    GameObject* tree = GameObject::Create("Tree");
    tree->transform()->SetPosition({30, 12, -8});
    casterObject = GameObject::Create("Shadow", tree->transform());
    stretch = GameObject::Create("Stretch", casterObject->transform())->transform();
    auto* shadow = casterObject->AddComponent<Shadow>();
    shadow->_shadowSunAngleScaleTransform = stretch;
  }
  void TearDown() override {
    // The pool is emptied while the device that made its textures is still installed.
    ComponentTest::TearDown();
    Shared::RenderTexturePool::Reset();
    engine::Graphics::SetDevice(nullptr);
  }
  engine::NullDevice* null = nullptr;
  ShadowBaker* baker = nullptr;
  GameObject* casterObject = nullptr;
  engine::Transform* stretch = nullptr;
};

TEST_F(ShadowBakerTest, CastersLieOnThePlaneTurnedAndStretchedBySun) {
  EXPECT_NEAR(Shadow::CalculateShadowScale(35), 1.428f, 1e-3f);
  // The stretch is 1 / tan(angle). At 0 that would be infinite; 572.96 is 1 / tan(0.1 degrees), so
  // a level sun still gives a finite length.
  EXPECT_NEAR(Shadow::CalculateShadowScale(0), 572.96f, 0.05f);
  EXPECT_TRUE(std::isfinite(Shadow::CalculateShadowScale(90)));

  // Set before the bake, as otherwise caster and plane end up inactive and the last two checks
  // would fail.
  baker->_keepShadowPlaneVisible = true;
  baker->BakeShadows();
  const Vector3 p = casterObject->transform()->position();
  EXPECT_NEAR(p.x, 30, 1e-4f);
  // The tree stands at height 12, yet its caster lies just above the plane at 0.
  EXPECT_NEAR(p.y, 0.04f, 1e-5f);
  EXPECT_NEAR(p.z, -8, 1e-4f);
  EXPECT_NEAR(stretch->eulerAngles().y, 120, 1e-2f);
  EXPECT_NEAR(stretch->localScale().z, Shadow::CalculateShadowScale(35), 1e-3f);
  EXPECT_TRUE(casterObject->activeInHierarchy());
  EXPECT_TRUE(baker->_shadowPlane->gameObject()->activeSelf());
}

TEST_F(ShadowBakerTest, NearTextureCoversHalfTheFarOneAndSwitchesEndOn) {
  std::vector<float> sizes;
  // Notes the camera's size at each render: three at 100 for the far texture, two at 50 for the
  // near one.
  auto token = engine::Camera::onPreRender().Add([&](engine::Camera* c) { sizes.push_back(c->orthographicSize); });
  baker->BakeShadows();
  // The handler refers to a local vector, so it must not outlive this test.
  engine::Camera::onPreRender().Remove(token);
  ASSERT_EQ(sizes.size(), 5u);
  EXPECT_EQ(sizes, (std::vector<float>{100, 100, 100, 50, 50}));
  EXPECT_EQ(baker->_shadowBakeCam->transform()->position(), (Vector3{0, 100, 0}));
  ASSERT_TRUE(baker->ShadowTextureNear() && baker->ShadowTextureFar());
  EXPECT_EQ(baker->ShadowTextureNear()->width(), 4096);
  EXPECT_EQ(baker->ShadowTextureFar()->name(), "ShadowTextureFar");
  EXPECT_FALSE(casterObject->activeSelf());
  EXPECT_FALSE(baker->_shadowPlane->gameObject()->activeSelf());
  // Textures taken in the passes go back; only the two results stay out.
  EXPECT_EQ(Shared::RenderTexturePool::ActiveCount(), 2u);

  // Cleared first, so that the 1 read afterwards can only come from disabling the baker.
  engine::Shader::SetGlobalFloat("_ShadowBakingChannelGreen", 0);
  baker->SetEnabled(false);
  EXPECT_EQ(engine::Shader::GetGlobalFloat("_ShadowBakingChannelGreen"), 1.0f);
}

}  // namespace
}  // namespace Talvik::Test
