// A sprite on the GL device: its texture's alpha cuts the quad, the renderer's colour tints
// and fades it over what is behind, and it shows from both sides.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/GlFixture.h"

namespace engine::test {
namespace {

using SpriteRendererGlTest = GlRenderTest;

TEST_F(SpriteRendererGlTest, TextureAlphaCutsAndColourTintsOverTheBackground) {
  Camera* cam = MakeCamera();
  cam->backgroundColor = Color(0, 0, 1, 1);
  // Left half opaque white, right half clear.
  auto texture = std::make_shared<Texture2D>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) texture->SetPixel(x, y, x < 4 ? Color::white() : Color(0, 0, 0, 0));
  texture->SetFilterMode(FilterMode::Point);
  texture->Apply();
  auto* go = GameObject::Create("Sprite");
  auto* sprite = go->AddComponent<SpriteRenderer>();
  sprite->SetSprite(Sprite::Create(texture, 2.0f));  // 4 x 4 units, filling the middle
  sprite->SetColor(Color(1, 0, 0, 0.5f));

  Picture p = RenderAndRead();
  const Vector3 left = cam->WorldToScreenPoint({-1, 0, 0}), right = cam->WorldToScreenPoint({1, 0, 0});
  ExpectColor(p.At(left), Color32(128, 0, 128, 255), 4);
  ExpectColor(p.At(right), Color32(0, 0, 255, 255));

  go->transform()->SetRotation(Quaternion::Euler(0, 180, 0));  // seen from behind
  p = RenderAndRead();
  ExpectColor(p.At(right), Color32(128, 0, 128, 255), 4);
}

}  // namespace
}  // namespace engine::test
