// Debug lines drawn by the GL device over the ground, depth tested.
#include <gtest/gtest.h>

#include "engine/render/Debug.h"
#include "engine/render/GlFixture.h"
#include "engine/render/Texture2D.h"

namespace engine::test {
namespace {

using DebugLinesGlTest = GlRenderTest;

TEST_F(DebugLinesGlTest, LinesShowInTheirColourOverTheGroundAndGoWhenTheyExpire) {
  TerrainSeenFromAbove();  // 6 m across, seen from 10 m up
  RenderPipeline::Install();
  Debug::ClearLines();
  // Through pixel centres (8 m by 6 m on 64 x 48 pixels), so each line covers whole pixels.
  const float c = 0.0625f;
  Debug::DrawLine({-2, 0.05f, c}, {2, 0.05f, c}, Color(1, 0, 0, 1), 1.0f);
  Debug::DrawRay({c, 0.05f, -2}, {0, 0, 4}, Color(1, 0.92156863f, 0.015686275f, 1), 1.0f);
  Debug::DrawLine({-2, -1, 1}, {2, -1, 1}, Color(1, 0, 0, 1), 1.0f);  // under the ground: hidden
  Runtime::Frame(0.1f);
  Picture p = Read();
  Png::WriteBottomUp(TALVIK_BINARY_DIR "/debug-lines.png", p.rgba.data(), p.width, p.height);
  const Camera* cam = FindObjectOfType<Camera>();
  const Vector3 red = cam->WorldToScreenPoint({1.5f, 0.05f, c});
  const Vector3 yellow = cam->WorldToScreenPoint({c, 0.05f, 1.5f});
  const Vector3 hidden = cam->WorldToScreenPoint({1.5f, -1, 1});
  auto near = [&](Vector3 s, auto pred) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (pred(p.At(static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy))) return true;
    return false;
  };
  EXPECT_TRUE(near(red, [](Color32 c) { return c.r > 200 && c.g < 60; })) << "red line";
  EXPECT_TRUE(near(yellow, [](Color32 c) { return c.r > 200 && c.g > 200 && c.b < 60; })) << "yellow ray";
  EXPECT_FALSE(near(hidden, [](Color32 c) { return c.r > 200 && c.g < 60; })) << "the ground hides lines under it";
  Runtime::Frame(1.0f);
  EXPECT_EQ(BrightPixels(Read()), 0);
  Debug::ClearLines();
}

}  // namespace
}  // namespace engine::test
