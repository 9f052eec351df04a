// Baked shadows on the ground on the GL device: after a bake the terrain is darker beside a
// tree on the side away from the sun, softly, and unchanged elsewhere.
#include <gtest/gtest.h>

#include "component/environment/features/ShadowBakeRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/GlFixture.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "src/environment/features/FeatureTemplates.h"
#include "src/environment/features/ShadowBaker.h"
#include "src/shared/render/RenderTexturePool.h"

namespace engine::test {
namespace {

using namespace Talvik::Features::HoleMap;

constexpr Vector3 TreeAt{10, 0, 0};

class TerrainShadowGlTest : public GlRenderTest {
 protected:
  void TearDown() override {
    Talvik::Shared::RenderTexturePool::Reset();
    Resources::Clear();
    GlRenderTest::TearDown();
  }

  // A sunlit flat ground of terrain seen from straight above the tree, and the tree.
  void BuildScene() {
    FeatureTemplates::RegisterAll();
    // Sun low in the south (yaw 0 shines towards +z): shadows fall to +z.
    GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({30, 0, 0});
    RenderSettings::ambientMode = AmbientMode::Flat;
    RenderSettings::ambientLight = Color(0.4f, 0.4f, 0.4f);
    Instantiate(Resources::Load("Features/Trees/Spruce_Tier1"), TreeAt, Quaternion::identity());
    auto ground = std::make_shared<Material>("Talvik/Terrain");
    ground->SetColor("_Color", Color(0.25f, 0.55f, 0.2f));
    MakeObject("Ground", {0, 0, 0}, ground, MakeQuad(200))->transform()->SetEulerAngles({90, 0, 0});
    view = MakeCamera("View");
    view->transform()->SetPosition({TreeAt.x, 60, TreeAt.z});
    view->transform()->SetEulerAngles({90, 0, 0});
    view->orthographic = true;
    view->orthographicSize = 24;
    view->farClipPlane = 200;
  }

  Color32 GroundAt(const Picture& p, float x, float z) const { return p.At(view->WorldToScreenPoint({x, 0, z})); }

  Camera* view = nullptr;
};

struct BakeCase {
  const char* name;
  Vector3 planeAt;
  float planeSize;
};

TEST_F(TerrainShadowGlTest, GroundDarkensBesideTheTreeAwayFromTheSun) {
  const BakeCase cases[] = {
      {"plane at the origin", {0, 0, 0}, 100},
      {"plane off the origin", {0, 0, 30}, 100},
      {"tree outside the near half", {0, 0, 0}, 30},
  };
  for (const BakeCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneManager::LoadSceneNow("Render");
    Shader::ResetGlobals();
    Talvik::Shared::RenderTexturePool::Reset();
    BuildScene();
    const Picture before = RenderAndRead();
    MakeShadowBaker(c.planeAt, c.planeSize)->BakeShadows();
    const Picture after = RenderAndRead();

    // Along the sun's direction past the tree: the darkest ground is a darker green, not black.
    int darkerAway = 0;
    float darkest = 1.0f;
    for (float z = 4; z <= 16; z += 1.0f) {
      const Color32 b = GroundAt(before, TreeAt.x, TreeAt.z + z), a = GroundAt(after, TreeAt.x, TreeAt.z + z);
      if (a.g + 8 < b.g) ++darkerAway;
      if (b.g > 0) darkest = std::min(darkest, static_cast<float>(a.g) / b.g);
      EXPECT_GE(a.g, a.r) << "shade stays green at z " << z;
    }
    EXPECT_GE(darkerAway, 3);
    EXPECT_LT(darkest, 0.85f);
    EXPECT_GT(darkest, 0.5f);

    // Towards the sun, beside it and across the plane: unchanged.
    const Vector2 untouched[] = {{TreeAt.x, TreeAt.z - 6}, {TreeAt.x, TreeAt.z - 14}, {TreeAt.x - 12, TreeAt.z + 8},
                                 {TreeAt.x + 12, TreeAt.z + 8}, {-8, 0}};
    for (Vector2 w : untouched) {
      SCOPED_TRACE(testing::Message() << "at " << w.x << ", " << w.y);
      ExpectColor(GroundAt(after, w.x, w.y), GroundAt(before, w.x, w.y), 2);
    }
  }
}

TEST_F(TerrainShadowGlTest, NothingBakedOrBakerGoneLeavesTheGroundUnlit) {
  BuildScene();
  const Picture before = RenderAndRead();
  // Unset textures read white: without an area the ground must not take them for shadow.
  ExpectColor(GroundAt(before, TreeAt.x, TreeAt.z + 8), GroundAt(before, TreeAt.x, TreeAt.z - 8), 2);
  ShadowBaker* baker = MakeShadowBaker({0, 0, 0}, 100);
  baker->BakeShadows();
  Object::DestroyImmediate(baker->gameObject());
  const Picture after = RenderAndRead();
  for (float z = 4; z <= 16; z += 2.0f)
    ExpectColor(GroundAt(after, TreeAt.x, TreeAt.z + z), GroundAt(before, TreeAt.x, TreeAt.z + z), 2);
}

}  // namespace
}  // namespace engine::test
