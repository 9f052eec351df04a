// The map's projection, zoom, pan limit and framing on a 1000-unit-high image (ortho 500).
#include "component/views/mapview/MapViewFixture.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/math/Vector4.h"

namespace Talvik::Test {
namespace {

using engine::Vector2;
using engine::Vector3;
using Features::MapView::AutoFrameRule;

constexpr float HalfPi = 1.5707964f;

TEST_F(MapViewTest, ProjectionRoundTripsAndTurnsCounterClockwise) {
  map->SetScale(0.25f);  // 250 m visible: 4 units per metre
  map->SetCenterWorldXZPosition({100, 50});
  ExpectNear(map->GetAnchoredPosition({110, 7, 50}), {40, 0});
  ExpectNear(map->GetAnchoredPosition({100, 0, 60}), {0, 40});
  // The direction given points up on the map.
  map->SetRotationAngleFromDirection({1, 0, 0});
  EXPECT_NEAR(map->RotationAngleRads(), HalfPi, 1e-6f);
  ExpectNear(map->GetAnchoredPosition({110, 0, 50}), {0, 40});
  ExpectNear(map->GetAnchoredPosition({100, 0, 60}), {-40, 0});
  for (float angle : {0.0f, 0.3f, -2.0f, 3.1f}) {
    map->SetRotationAngleInRadians(angle);
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(123, 0, -45), Vector3(-300, 0, 280)}) {
      const Vector2 back = map->GetWorldXZPosition(map->GetAnchoredPosition(p));
      ExpectNear(back, {p.x, p.z}, 2e-3f);
    }
  }
}

TEST_F(MapViewTest, ScaleIsClampedToFiftyToFiveHundredMetresAndNonFiniteIsRefused) {
  const struct {
    float scale, expected;
  } cases[] = {{0.01f, 0.05f}, {0.05f, 0.05f}, {0.3f, 0.3f}, {0.5f, 0.5f}, {2, 0.5f}, {-1, 0.05f}};
  for (const auto& c : cases) {
    map->SetScale(c.scale);
    EXPECT_FLOAT_EQ(map->ViewScale(), c.expected) << c.scale;
  }
  map->SetScaleInWorldUnitsToHeight(300);
  EXPECT_FLOAT_EQ(map->ViewScale(), 0.3f);
  EXPECT_FLOAT_EQ(map->HalfZLength(), 150);
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    map->SetScale(bad);
    EXPECT_FLOAT_EQ(map->ViewScale(), 0.3f);
  }
}

TEST_F(MapViewTest, PanningStopsAtTheCircleInsideTheMainSnapshot) {
  map->SetScale(0.25f);  // half height 125: the centre stays within 375 m of the origin
  map->SetCenterWorldXZPosition({1000, 0});
  ExpectNear(map->CenterWorldXZPos(), {375, 0});
  map->SetCenterWorldXZPosition({0, 0});
  map->Pan({40, 0});  // 40 units = 10 m
  ExpectNear(map->CenterWorldXZPos(), {10, 0});
  for (int i = 0; i < 200; ++i) map->Pan({300, 300});
  EXPECT_NEAR(map->CenterWorldXZPos().magnitude(), 375, 1e-2f);
  map->SetScale(0.5f);  // 500 m visible: 250 m from the origin at most
  map->SetCenterWorldXZPosition({0, -300});
  ExpectNear(map->CenterWorldXZPos(), {0, -250});
}

TEST_F(MapViewTest, ZoomAndTurnKeepTheirWorldPointUnderTheSameImagePosition) {
  map->SetScale(0.3f);
  map->SetCenterWorldXZPosition({20, -10});
  const Vector2 q(60, 30);
  map->Scale(1, q);
  ExpectNear(map->CenterWorldXZPos(), {20, -10});
  const Vector2 before = map->GetAnchoredPosition({q.x, 0, q.y});
  map->Scale(0.5f, q);
  EXPECT_FLOAT_EQ(map->ViewScale(), 0.15f);
  ExpectNear(map->GetAnchoredPosition({q.x, 0, q.y}), before, 1e-2f);
  map->Rotate(0.7f, q);
  EXPECT_NEAR(map->RotationAngleRads(), 0.7f, 1e-6f);
  ExpectNear(map->GetAnchoredPosition({q.x, 0, q.y}), before, 1e-2f);
}

struct FixedRule : AutoFrameRule {
  std::vector<Vector3> points;
  Vector3 up{0, 0, 1};
  std::vector<Vector3> GetFramingPoints(Vector3& idealUp) override {
    idealUp = up;
    return points;
  }
};

TEST_F(MapViewTest, AutoFramingFitsThePointsWithTheUpDirectionOnTop) {
  auto* rule = engine::GameObject::Create("Rule")->AddComponent<FixedRule>();
  map->_autoFrameRule = engine::Ref<AutoFrameRule>(rule);
  Shared::TLog::SetActiveLevel(Shared::LoggingLevel::Verbose);
  engine::LogCapture log;

  // Two points 300 m apart along the up direction, padding 100 on a 1000-unit image: 375 m.
  rule->points = {{0, 0, 0}, {300, 0, 0}};
  rule->up = {1, 0, 0};
  map->AutoFrame();
  EXPECT_NEAR(map->ViewScale(), 0.375f, 1e-5f);
  ExpectNear(map->CenterWorldXZPos(), {150, 0});
  EXPECT_NEAR(map->RotationAngleRads(), HalfPi, 1e-6f);
  EXPECT_GT(map->GetAnchoredPosition({300, 0, 0}).y, 0);  // the up direction points to the top
  EXPECT_TRUE(log.Contains("MapView AutoFrame using Rule"));
  EXPECT_TRUE(log.Contains(
      "MapView on Map was auto-framed to fit:\n(0.00, 0.00, 0.00)\n(300.00, 0.00, 0.00)\nwith upDirection of (1.00, "
      "0.00, 0.00)\nin a Vertical orientation"));

  // One point: no extent, 1 m asked, the 50 m minimum given, centred on it.
  rule->points = {{40, 0, -60}};
  rule->up = {0, 0, 1};
  map->AutoFrame();
  EXPECT_FLOAT_EQ(map->ViewScale(), 0.05f);
  ExpectNear(map->CenterWorldXZPos(), {40, -60});

  // Wider than the view: the width decides (view 200 m wide with no padding).
  map->FramePoints(0, {0, 0, 1}, false, std::vector<Vector3>{{-100, 0, -50}, {100, 0, 50}});
  EXPECT_NEAR(map->ViewScale(), 0.4f, 1e-5f);
  ExpectNear(map->GetViewSizeInWorldUnits(false), {200, 400}, 1e-2f);

  // No up direction: world forward, with the warning.
  rule->points = {{0, 0, 0}, {0, 0, 100}};
  rule->up = {0, 0, 0};
  map->AutoFrame();
  EXPECT_EQ(map->RotationAngleRads(), 0);
  EXPECT_TRUE(log.ContainsSubstring("upDirection provided for MapView AutoFramePoints had 0 magnitude."));

  // No points: the default framing of 100 m along world forward.
  rule->points.clear();
  map->AutoFrame();
  EXPECT_NEAR(map->ViewScale(), 0.125f, 1e-5f);
  ExpectNear(map->CenterWorldXZPos(), {0, 0});
  EXPECT_TRUE(log.Contains(
      "MapView AutoFraming failed because the AutoFramingRule returned 0 framing points. Using default framing values."));
}

TEST_F(MapViewTest, FramingThatCannotFitKeepsTheLastViewAndWarns) {
  map->SetScale(0.2f);
  map->SetCenterWorldXZPosition({10, 10});
  engine::LogCapture log;
  // Padding of half the image width leaves no room.
  map->FramePoints(250, {0, 0, 1}, false, std::vector<Vector3>{{0, 0, 0}, {0, 0, 100}});
  EXPECT_FLOAT_EQ(map->ViewScale(), 0.2f);
  ExpectNear(map->CenterWorldXZPos(), {10, 10});
  EXPECT_EQ(log.Texts(engine::LogType::Warning).size(), 1u);
  // An image without height.
  map->RectTransform()->SetAnchorMax({1, 0});
  map->FramePoints(10, {0, 0, 1}, false, std::vector<Vector3>{{0, 0, 0}, {0, 0, 100}});
  EXPECT_FLOAT_EQ(map->ViewScale(), 0.2f);
  ExpectNear(map->GetWorldXZPosition({30, 30}), {10, 10});  // no height, no offset
  map->Pan({100, 0});
  ExpectNear(map->CenterWorldXZPos(), {10, 10});
}

TEST_F(MapViewTest, TeeBoxFramingZoomsPastTheMinimumOnce) {
  Features::TeeBoxMarkers::TeeBoxMarkerPoints tee;
  tee.LeftMarker = {0, 0, 1};
  tee.RightMarker = {1, 0, 1};
  tee.BackLeft = {0, 0, 0};
  tee.BackRight = {1, 0, 0};
  map->FrameTeeBox(tee);
  EXPECT_FLOAT_EQ(map->ViewScale(), 0.002f);  // 2 m visible
  EXPECT_EQ(map->_zLengthMinMax.x, 50);       // restored, the scale kept below it
  map->SetScale(map->ViewScale());
  EXPECT_FLOAT_EQ(map->ViewScale(), 0.05f);
}

TEST_F(MapViewTest, MaterialGetsTheViewAfterTheFrame) {
  map->SetScale(0.1f);
  map->SetCenterWorldXZPosition({12, -7});
  map->SetRotationAngleInRadians(0.25f);
  Frames(1);
  engine::Material* m = map->MaterialInstance();
  ASSERT_TRUE(m);
  EXPECT_EQ(map->gameObject()->GetComponent<engine::Image>()->material().get(), m);
  EXPECT_EQ(m->GetVector("_ReferencePointWorldPositionXZ"), engine::Vector4(12, -7, 0, 0));
  EXPECT_EQ(m->GetFloat("_RotationAngle"), 0.25f);
  EXPECT_EQ(m->GetFloat("_Scale"), 0.1f);
  EXPECT_EQ(m->GetVector("_RectMinMax"), engine::Vector4(0, 0, 500, 1000));
  // Without a source material: the error, and nothing to write.
  engine::LogCapture log;
  auto* bare = MakeMap("Bare", [](engine::GameObject& go) {
    go.GetComponent<Features::MapView::MapView>()->_sourceMaterial = nullptr;
  });
  EXPECT_TRUE(log.Contains("No source material assigned for MapView on Bare."));
  EXPECT_FALSE(bare->MaterialInstance());
  Frames(1);
}

}  // namespace
}  // namespace Talvik::Test
