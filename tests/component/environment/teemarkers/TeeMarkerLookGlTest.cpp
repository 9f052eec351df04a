// Tee markers on the GL device, seen as a golfer on the tee sees them: a black marker still
// shows its white band and a highlight instead of a flat dark blob, and a red one is red.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/GlFixture.h"
#include "engine/render/Light.h"
#include "engine/render/ScreenCapture.h"
#include "src/environment/teemarkers/TeeMarkerLook.h"

namespace engine::test {
namespace {

using Talvik::Features::TeeBoxMarkers::TeeMarkerLook;

class TeeMarkerLookGlTest : public GlRenderTest {
 protected:
  // Grass-green background, a morning sun over the shoulder and a sky-blue ambient.
  Camera* Scene() {
    Screen::SetSize(320, 240, 0);
    Graphics::device().SetDisplaySize(320, 240);
    Camera* cam = MakeCamera();
    cam->transform()->SetPosition({0, 0.35f, -0.9f});
    cam->transform()->LookAt(Vector3(0, TeeMarkerLook::Radius, 0));
    cam->backgroundColor = Color(0.25f, 0.5f, 0.15f, 1);
    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->transform()->SetRotation(Quaternion::Euler(45, 30, 0));
    RenderSettings::ambientMode = AmbientMode::Flat;
    RenderSettings::ambientLight = Color(0.35f, 0.4f, 0.5f);
    return cam;
  }
  static MeshRenderer* Marker(Vector3 at, Color tee) {
    auto* root = GameObject::Create("TeeMarker");
    root->transform()->SetPosition(at);
    TeeMarkerLook::Dress(*root);
    auto* renderer = root->GetComponentInChildren<MeshRenderer>(true);
    renderer->material()->SetColor("_TeeboxColor", tee);
    return renderer;
  }
  static int Brightness(Color32 c) { return (c.r + c.g + c.b) / 3; }
};

TEST_F(TeeMarkerLookGlTest, ABlackMarkerShowsItsBandAndARedOneIsRed) {
  Camera* cam = Scene();
  Marker({-0.15f, 0, 0}, Color(0.05f, 0.05f, 0.05f, 1));
  Marker({0.15f, 0, 0}, Color(0.8f, 0.1f, 0.1f, 1));
  Picture p = RenderAndRead();
  auto path = std::filesystem::path(TALVIK_BINARY_DIR) / "tee-markers.png";
  ScreenCapture::SaveDisplay(0, path.string());

  const float r = TeeMarkerLook::Radius;
  const Color32 blackTop = p.At(cam->WorldToScreenPoint({-0.15f, r * 1.6f, -r * 0.6f}));
  const Color32 blackBand = p.At(cam->WorldToScreenPoint({-0.15f, r, -r}));
  EXPECT_LT(Brightness(blackTop), 90) << "the tee's colour is dark";
  EXPECT_GT(Brightness(blackBand), 120) << "the white band reads on a black marker";
  EXPECT_GT(Brightness(blackBand) - Brightness(blackTop), 60);
  const Color32 redTop = p.At(cam->WorldToScreenPoint({0.15f, r * 1.6f, -r * 0.6f}));
  EXPECT_GT(redTop.r, 2 * redTop.g);
  EXPECT_GT(redTop.r, 2 * redTop.b);
}

}  // namespace
}  // namespace engine::test
