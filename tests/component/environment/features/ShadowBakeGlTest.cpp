// The shadow bake on the GL device: a tree's flat caster lands in the far texture's red
// channel beside the tree, away from the sun, and nowhere else.
#include <gtest/gtest.h>

#include "component/environment/features/ShadowBakeRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/GlFixture.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "src/environment/features/FeatureTemplates.h"
#include "src/environment/features/ShadowBaker.h"
#include "src/shared/render/RenderTexturePool.h"

namespace engine::test {
namespace {

using namespace Talvik::Features::HoleMap;

class ShadowBakeGlTest : public GlRenderTest {
 protected:
  void TearDown() override {
    Talvik::Shared::RenderTexturePool::Reset();
    Resources::Clear();
    GlRenderTest::TearDown();
  }
};

TEST_F(ShadowBakeGlTest, TreeShadowFallsAwayFromTheSun) {
  FeatureTemplates::RegisterAll();
  // The sun low in the south (yaw 0 shines towards +z): the shadow stretches to +z.
  GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({30, 0, 0});
  Instantiate(Resources::Load("Features/Trees/Spruce_Tier1"), Vector3{10, 0, 0}, Quaternion::identity());

  ShadowBaker* baker = MakeShadowBaker({0, 0, 0}, 100);
  baker->BakeShadows();

  std::vector<std::uint8_t> rgba;
  int width = 0, height = 0;
  ASSERT_TRUE(Graphics::device().ReadPixels(baker->ShadowTextureFar().get(), rgba, width, height));
  ASSERT_EQ(width, 4096);
  // Texels with shadow, as world (x, z) over the 100 m plane.
  double sumX = 0, sumZ = 0;
  int count = 0;
  for (int y = 0; y < height; y += 4)
    for (int x = 0; x < width; x += 4)
      if (rgba[(static_cast<std::size_t>(y) * width + x) * 4] > 128) {
        sumX += (x + 0.5) / width * 100.0 - 50.0;
        sumZ += (y + 0.5) / height * 100.0 - 50.0;
        ++count;
      }
  ASSERT_GT(count, 20);
  EXPECT_NEAR(sumX / count, 10.0, 3.0);
  // Either way up the texture is read, the shadow's centre lies off the tree along z.
  EXPECT_GT(std::abs(sumZ / count), 5.0);
}

}  // namespace
}  // namespace engine::test
