// The aim overlay's annotations and icon heading, and the green distance labels: one per pin,
// the distance from tee box 0 in the player's unit, a tap that is no drag aims at the pin.
#include "component/views/mapview/MapViewFixture.h"

#include "engine/core/Resources.h"
#include "engine/ui/text/FontLibrary.h"
#include "src/environment/holemap/HoleMapChannelSO.h"
#include "src/environment/layout/Pins.h"
#include "src/shared/settings/Measurement.h"
#include "src/views/mapview/GreenDistanceOverlay.h"
#include "src/views/mapview/ShotTargeterMapOverlay.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace Features::MapView;

// Pins at fixed places, published as the scene's pins.
struct FixedPins : engine::Behaviour, IPins {
  std::vector<engine::Transform*> pins;
  int Count() const override { return static_cast<int>(pins.size()); }
  engine::Transform* Item(int i) const override { return pins[static_cast<std::size_t>(i)]; }
  engine::Transform* ActivePin() const override { return pins.empty() ? nullptr : pins[0]; }
};

class MapAimOverlaysTest : public MapViewTest {
 protected:
  void SetUp() override {
    MapViewTest::SetUp();
    distance = Shared::Measurement::DistanceUnitType();
    Shared::Measurement::SetDistanceUnitType(Shared::DistanceUnitType::Meters);
    model = GameObject::Create("Targeter")->AddComponent<Features::Targeting::ShotTargeterModel>();
  }
  void TearDown() override {
    Shared::Measurement::SetDistanceUnitType(distance);
    MapViewTest::TearDown();
  }
  static engine::PrefabRef LabelTemplate() {
    return engine::MakePrefab("Label", [](GameObject& go) {
      go.AddComponent<engine::RectTransform>();
      GameObject* text = GameObject::Create("Text", go.transform());
      text->AddComponent<engine::RectTransform>();
      text->AddComponent<engine::Text>();
      go.AddComponent<GreenDistanceLabel>();
    });
  }
  Shared::DistanceUnitType distance{};
  Features::Targeting::ShotTargeterModel* model = nullptr;
};

TEST_F(MapAimOverlaysTest, AimOverlayGivesItsThreePointsAndTurnsThePlayerIconToTheTarget) {
  auto* overlay = map->gameObject()->AddComponent<ShotTargeterMapOverlay>();
  EXPECT_EQ(overlay->NumberOfAnnotations(), 3);
  EXPECT_EQ(overlay->NumberOfLines(), 2);
  overlay->_showTargetToPin = false;
  EXPECT_EQ(overlay->NumberOfAnnotations(), 2);
  EXPECT_EQ(overlay->NumberOfLines(), 1);
  engine::LogCapture log;
  EXPECT_EQ(overlay->AnnotationViewAtIndex(3), nullptr);
  EXPECT_EQ(overlay->LineRendererAtIndex(2), nullptr);
  EXPECT_TRUE(log.Contains("Invalid implementation of hole map overlay."));
  // Counter-clockwise from up, positive towards the left.
  const struct {
    Vector2 d;
    float degrees;
  } cases[] = {{{0, 1}, 0}, {{-1, 0}, 90}, {{1, 0}, -90}, {{0, -1}, 180}, {{-1, 1}, 45}, {{0, 0}, 0}};
  for (const auto& c : cases) EXPECT_NEAR(ShotTargeterMapOverlay::HeadingDegrees(c.d), c.degrees, 1e-3f);
}

TEST_F(MapAimOverlaysTest, GreenLabelsShowTheDistanceToEachPinInThePlayersUnit) {
  GameObject* pinsObject = GameObject::Create("Pins");
  auto* pins = pinsObject->AddComponent<FixedPins>();
  for (Vector3 p : {Vector3(0, 0, 100), Vector3(30, 4, 40)}) {
    GameObject* pin = GameObject::Create("Pin", pinsObject->transform());
    pin->transform()->SetPosition(p);
    pins->pins.push_back(pin->transform());
  }
  pinsObject->AddComponent<::PinsProvider>();
  auto channel = std::make_shared<Features::HoleMap::HoleMapChannelSO>();
  auto* overlay = map->gameObject()->AddComponent<GreenDistanceOverlay>();
  overlay->_channel = channel;
  overlay->_distanceLabelTemplate = LabelTemplate();
  overlay->SetEnabled(false);
  overlay->SetEnabled(true);  // subscribes with the channel set

  engine::LogCapture log;
  channel->RaiseOnLoadHoleMapFinished();
  // No hole map here: measured from the origin, with the warning.
  EXPECT_TRUE(log.ContainsSubstring("no tee box 0"));
  ASSERT_EQ(overlay->NumberOfAnnotations(), 2);
  auto text = [&](int i) { return overlay->Labels()[static_cast<std::size_t>(i)]->Label()->text(); };
  EXPECT_EQ(text(0), "100");
  EXPECT_EQ(text(1), "50");  // 3D: sqrt(30² + 4² + 40²) = 50.16
  EXPECT_EQ(overlay->AnnotationAtIndex(1).Position, (Vector3{30, 4, 40}));
  Shared::Measurement::UpdateDistanceUnitType(Shared::DistanceUnitType::Yards);
  EXPECT_EQ(text(0), "109");
  EXPECT_EQ(text(1), "55");
  // A second load replaces the labels.
  channel->RaiseOnLoadHoleMapFinished();
  EXPECT_EQ(overlay->NumberOfAnnotations(), 2);

  // A tap aims at the pin; a press that became a drag does not.
  GreenDistanceLabel* label = overlay->Labels()[1].get();
  label->OnDragStarted();
  label->OnClickHandler();
  Frames(1);
  EXPECT_NE(model->TargetPosition().x, 30.0f);
  label->OnDragEnded();
  Frames(1);
  label->OnClickHandler();
  Frames(1);
  EXPECT_FLOAT_EQ(model->TargetPosition().x, 30.0f);
  EXPECT_FLOAT_EQ(model->TargetPosition().z, 40.0f);
}

}  // namespace
}  // namespace Talvik::Test
