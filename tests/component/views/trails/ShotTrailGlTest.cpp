// Five shot trails on the GL device, seen from behind the tee: the newest opaque, four faint,
// one half revealed; written as a PNG for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/render/GlFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"
#include "src/scenes/RangeShotViews.h"
#include "src/shared/settings/Extensions.h"
#include "src/shared/settings/GolfClubEnumUtils.h"
#include "src/views/trails/ShotTrailContainer.h"

namespace engine::test {
namespace {

using Talvik::Features::ShotTrails::ShotTrailContainer;

using ShotTrailGlTest = GlRenderTest;

// A drive's arc from the tee: `length` m down the range turned by `heading` degrees, apex `apex`.
std::vector<Vector3> Arc(float length, float heading, float apex) {
  std::vector<Vector3> points;
  // Degrees to radians, as sin and cos expect; a heading of 6 becomes about 0.105. Heading 0 runs
  // along +z and positive headings turn towards +x.
  const float h = heading * 0.017453292f;
  // 61 points at even steps of t, so an index maps straight to a fraction of the arc: 15 is t =
  // 0.25, 30 the middle, 45 t = 0.75. The pixel checks below rely on this.
  for (int i = 0; i <= 60; ++i) {
    const float t = i / 60.0f;
    const float d = length * t;
    // The height is zero at both ends, and the last factor pulls the top a little before the
    // middle. With apex 32, point 30 lies at 32 * 4 * 0.25 * 0.85 = 27.2 m.
    points.emplace_back(std::sin(h) * d, apex * 4 * t * (1 - t) * (1 - 0.3f * t), std::cos(h) * d);
  }
  return points;
}

TEST_F(ShotTrailGlTest, NewestTrailOpaqueTheOthersFaintAndAPlayingOneRevealedFromTheTee) {
  auto* cam = MakeCamera("Main Camera");
  cam->gameObject()->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 5, -30});
  cam->transform()->SetEulerAngles({3, 0, 0});
  cam->fieldOfView = 60;
  cam->farClipPlane = 1000;
  cam->backgroundColor = Color(0.55f, 0.72f, 0.92f);
  auto* ground = MakeObject("Ground", {0, 0, 200}, Flat(Color(0.22f, 0.45f, 0.18f)), MakeQuad(400));
  // Turned about x so that the upright quad lies flat as ground.
  ground->transform()->SetEulerAngles({90, 0, 0});

  // The first two shots share club 1, so their colours differ by opacity alone and can be compared
  // below. The last one stops at half its reveal.
  const struct {
    float length, heading, apex;
    int club;
    float opacity, reveal;
  } shots[] = {{230, -2, 32, 1, 1.0f, 1.0f},  {210, 6, 30, 1, 0.25f, 1.0f},  {150, -8, 26, 7, 0.25f, 1.0f},
               {190, 11, 28, 3, 0.25f, 1.0f}, {160, -16, 36, 9, 0.25f, 0.5f}};
  std::vector<ShotTrailContainer*> trails;
  for (const auto& s : shots) {
    GameObject* go = Instantiate(Talvik::Scenes::ShotTrailTemplate());
    auto* trail = go->GetComponent<ShotTrailContainer>();
    trail->SetPoints(Arc(s.length, s.heading, s.apex));
    trail->SetColor(Talvik::Shared::Extensions::GetClubColor(Talvik::Shared::GolfClubEnumUtils::GetClubFromId(s.club)));
    trail->SetPercentage(s.reveal);
    trail->SetOpacity(s.opacity);
    trails.push_back(trail);
  }
  // 20 frames of 1/30 s are about 0.67 s, longer than the quarter second an opacity change takes,
  // so the picture shows settled opacities.
  for (int i = 0; i < 20; ++i) Runtime::Frame(1.0f / 30);
  EXPECT_NEAR(trails[1]->Trail()->CurrentOpacity(), 0.25f, 1e-5f);

  // Screen and render target have the same size, so that the camera's screen points can serve as
  // pixel positions in the picture.
  Screen::SetSize(1280, 720, 0);
  auto target = std::make_shared<RenderTexture>(1280, 720, 16);
  cam->SetTargetTexture(target);
  const std::filesystem::path png = std::filesystem::temp_directory_path() / "talvik-shot-trails.png";
  ASSERT_TRUE(ScreenCapture::CaptureCamera(*cam, png.string()));
  Picture p = Read(target.get());

  // The newest trail's apex in the driver's colour, opaque; a faint one's paler over the sky.
  const Color32 sky = p.At(20, 700);
  auto near = [&](const std::vector<Vector3>& arc, int index) {
    return cam->WorldToScreenPoint(arc[static_cast<std::size_t>(index)]);
  };
  const Color driver = Talvik::Shared::Extensions::GetClubColor(Talvik::Shared::GolfClubEnumUtils::GetClubFromId(1));
  // Of the 7 by 7 pixels around the point, returns the one farthest from the sky, by summed red,
  // green and blue differences. The distance is kept negated, so a smaller value wins; the first
  // pixel always beats the start value, and a tie keeps the earlier one.
  auto brightest = [&](Vector3 at) {  // the pixel nearest the colour within a few pixels
    int best = 1 << 30;
    Color32 found;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        const Color32 c = p.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
        const int d = std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b);
        if (-d < best) {
          best = -d;
          found = c;
        }
      }
    return found;
  };
  const Color32 newest = brightest(near(Arc(230, -2, 32), 30));
  ExpectColor(newest, Color32(static_cast<std::uint8_t>(driver.r * 255), static_cast<std::uint8_t>(driver.g * 255),
                              static_cast<std::uint8_t>(driver.b * 255), 255), 60);
  const Color32 faint = brightest(near(Arc(210, 6, 30), 30));
  const int faintFromSky = std::abs(faint.r - sky.r) + std::abs(faint.g - sky.g) + std::abs(faint.b - sky.b);
  const int newestFromSky = std::abs(newest.r - sky.r) + std::abs(newest.g - sky.g) + std::abs(newest.b - sky.b);
  EXPECT_GT(faintFromSky, 10) << "faint, but there";
  // At opacity 0.25 a plain blend lies about a quarter of the way from sky to club colour, so less
  // than half the opaque trail's distance leaves room for shading.
  EXPECT_LT(faintFromSky * 2, newestFromSky);
  // The half-revealed trail shows its first half and not its second.
  const auto playing = Arc(160, -16, 36);
  // Point 15 is at t = 0.25, inside the revealed half; point 45 at t = 0.75 is beyond it.
  const Color32 early = brightest(near(playing, 15));
  const Color32 late = brightest(near(playing, 45));
  EXPECT_GT(std::abs(early.r - sky.r) + std::abs(early.g - sky.g) + std::abs(early.b - sky.b), 10);
  // The lookup returns the pixel least like the sky, so a small difference here means that the
  // whole 7 by 7 patch is bare sky.
  EXPECT_LT(std::abs(late.r - sky.r) + std::abs(late.g - sky.g) + std::abs(late.b - sky.b), 6);
}

}  // namespace
}  // namespace engine::test
