// The flag marker on the GL device over a far green: the pictogram stands above the flag,
// faces the camera, and fades with the icon's alpha.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Time.h"
#include "engine/render/GlFixture.h"
#include "engine/render/ScreenCapture.h"
#include "src/ballflight/scoring/FlagDirectionMarker.h"

namespace engine::test {
namespace {

using Talvik::Features::Scoring::FlagDirectionMarker;

using FlagDirectionMarkerGlTest = GlRenderTest;

TEST_F(FlagDirectionMarkerGlTest, IconStandsAboveTheFlagAndFadesWithItsAlpha) {
  Screen::SetSize(320, 240, 0);
  Graphics::device().SetDisplaySize(320, 240);
  Camera* cam = MakeCamera();
  cam->gameObject()->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 8, -200});
  cam->transform()->LookAt(Vector3(0, 14, 0));
  cam->backgroundColor = Color(0.3f, 0.55f, 0.2f, 1);
  cam->fieldOfView = 8.0f;  // a long lens, to see the pictogram
  auto* assembly = GameObject::Create("FlagAndHole");
  Transform* flag = GameObject::Create("Flag", assembly->transform())->transform();
  FlagDirectionMarker* marker = FlagDirectionMarker::Dress(*GameObject::Create("FlagIcon", assembly->transform()), flag);
  marker->_fadeTime = 0.5f;
  Runtime::Frame(1.0f / 60);

  Picture p = RenderAndRead();
  ScreenCapture::SaveDisplay(0, (std::filesystem::path(TALVIK_BINARY_DIR) / "flag-marker.png").string());
  // About 200 m away the icon is lifted ~17 m and ~3.1 units of scale x 1.3 x 1.5 tall.
  const Transform* icon = marker->_flagIcon->transform();
  const float size = icon->localScale().y;
  const Color32 cloth = p.At(cam->WorldToScreenPoint(icon->position() + Vector3(0.2f * size, 0.75f * size, 0)));
  EXPECT_GT(cloth.r, 180);
  EXPECT_LT(cloth.g, 90);
  const Color32 below = p.At(cam->WorldToScreenPoint(Vector3(0, icon->position().y * 0.5f, 0)));
  ExpectColor(below, Color32(77, 140, 51, 255), 4);

  // Inside the fade distance the icon fades over _fadeTime: half way, half strength.
  cam->fieldOfView = 60.0f;
  cam->transform()->SetPosition({0, 8, -30});
  cam->transform()->LookAt(Vector3(0, 9, 0));
  Runtime::Frame(0.25f);
  EXPECT_FLOAT_EQ(marker->IconAlpha(), 0.5f);
  p = RenderAndRead();
  const Color32 faded = p.At(cam->WorldToScreenPoint(icon->position() + Vector3(0.2f * icon->localScale().y,
                                                                                0.75f * icon->localScale().y, 0)));
  EXPECT_NEAR(faded.r, (230 + 77) / 2, 12);
}

}  // namespace
}  // namespace engine::test
