// Sprites go through the cameras like other renderers: culled, queued and sorted, the quad
// sized by the rectangle, pixels per unit and pivot, and tinted by the renderer's colour.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/RenderFixture.h"

namespace engine::test {
namespace {

using SpriteRendererTest = RenderTest;

// No pixels are written, because the tests below use only the texture's size.
std::shared_ptr<Texture2D> Checker(int w, int h) {
  auto t = std::make_shared<Texture2D>(w, h);
  t->SetName("Checker");
  return t;
}

SpriteRenderer* MakeSprite(const std::string& name, Vector3 position, std::shared_ptr<Sprite> sprite) {
  auto* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  auto* r = go->AddComponent<SpriteRenderer>();
  r->SetSprite(std::move(sprite));
  return r;
}

// Five objects are made and three are drawn. The opaque one is created last but comes first, so
// the order follows the queues and not creation.
TEST_F(SpriteRendererTest, DrawsInTheTransparentQueueUnlessItsMaterialSaysOtherwise) {
  MakeCamera();
  auto sprite = Sprite::Create(Checker(32, 32), 32.0f);
  MakeSprite("Sprite", {0, 0, 2}, sprite);
  SpriteRenderer* overlay = MakeSprite("Overlay", {0, 0, 1}, sprite);
  // Only this renderer's queue changes: the other sprite, made from the same Sprite, is still
  // expected in the default queue.
  overlay->material()->SetRenderQueue(4000);
  MakeSprite("Empty", {0, 0, 1}, nullptr);  // no sprite: nothing to draw
  // The camera sits at z = -5 looking along +z, so z = -10 is behind it and is culled.
  MakeSprite("Behind", {0, 0, -10}, sprite);
  MakeObject("Opaque", {0, 0, 5}, std::make_shared<Material>("Unlit/Color"));

  RenderPipeline::RenderFrame();
  const auto& draws = null->passes.at(0).draws;
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].object, "Opaque");
  EXPECT_EQ(draws[1].object, "Sprite");
  EXPECT_EQ(draws[1].queue, SpriteRenderer::DefaultQueue);
  EXPECT_EQ(draws[1].shader, "Unlit/Sprite");
  EXPECT_EQ(draws[2].object, "Overlay");
  EXPECT_EQ(draws[2].queue, 4000);
}

TEST_F(SpriteRendererTest, QuadFollowsRectPixelsPerUnitAndPivot) {
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = Checker(64, 32);
  sprite->rect = Rect(16, 0, 32, 16);
  sprite->pixelsPerUnit = 16.0f;
  sprite->pivot = Vector2(0.5f, 0.0f);
  SpriteRenderer* r = MakeSprite("Sprite", {10, 0, 0}, sprite);
  auto mesh = r->DrawnMesh();
  ASSERT_NE(mesh, nullptr);
  // 32 x 16 texels at 16 per unit: 2 x 1 units, standing on its pivot.
  EXPECT_EQ(mesh->bounds().min(), Vector3(-1, 0, 0));
  // The pivot is halfway along the 2 unit width and at the bottom, so x runs from -1 to 1 and y
  // from 0 to 1.
  EXPECT_EQ(mesh->bounds().max(), Vector3(1, 1, 0));
  // Texels 16 to 48 of 64 give u from 0.25 to 0.75, and 0 to 16 of 32 give v from 0 to 0.5.
  EXPECT_EQ(mesh->uv()[0], Vector2(0.25f, 0.0f));
  EXPECT_EQ(mesh->uv()[2], Vector2(0.75f, 0.5f));
  EXPECT_EQ(r->bounds().center, Vector3(10, 0.5f, 0));

  r->SetColor(Color(1, 1, 1, 0.25f));
  EXPECT_EQ(r->DrawnMesh()->colors()[3], Color(1, 1, 1, 0.25f));
  // This compares pointers: the colours change while the mesh object stays the same.
  EXPECT_EQ(r->DrawnMesh(), mesh) << "a colour change keeps the quad";

  sprite->pixelsPerUnit = 0.0f;
  r->SetSprite(sprite);
  // Dividing by zero pixels per unit would give no usable size, so callers of DrawnMesh must
  // expect null.
  EXPECT_EQ(r->DrawnMesh(), nullptr) << "no size: nothing drawn";
}

}  // namespace
}  // namespace engine::test
