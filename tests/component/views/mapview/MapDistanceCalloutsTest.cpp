// The distance boxes beside the aim icons: their texts in the player's units (short putts in
// centimetres), the side they take, and the pin's box sliding off the target's and fading.
#include "component/views/mapview/MapViewFixture.h"

#include "src/shared/settings/GolfUnits.h"
#include "src/shared/settings/Measurement.h"
#include "src/views/mapview/ShotTargeterDistanceCallouts.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::Vector2;
using namespace Features::MapView;

// Sets up the overlay with a target and a pin icon, and one distance box for each. The tests feed
// a box directly to check its texts, or move the icons and let the callouts place the boxes. Units
// start in metres whatever was set before.
class MapDistanceCalloutsTest : public MapViewTest {
 protected:
  void SetUp() override {
    MapViewTest::SetUp();
    // The units are static settings shared with other tests, so they are saved here and put back
    // in TearDown.
    distance = Shared::Measurement::DistanceUnitType();
    putting = Shared::Measurement::PuttingDistanceUnitType();
    elevation = Shared::Measurement::ElevationUnitType();
    Shared::Measurement::SetDistanceUnitType(Shared::DistanceUnitType::Meters);
    Shared::Measurement::SetPuttingDistanceUnitType(Shared::DistanceUnitType::Meters);
    Shared::Measurement::SetElevationUnitType(Shared::ElevationUnitType::Meters);
    GameObject::Create("Targeter")->AddComponent<Features::Targeting::ShotTargeterModel>();
    GameObject& go = *map->gameObject();
    // Inactive while the components are added and wired, so that the callouts do not start without
    // their overlay and boxes.
    go.SetActive(false);
    overlay = go.AddComponent<ShotTargeterMapOverlay>();
    overlay->_targetView = engine::Ref<engine::RectTransform>(Box(go, "Target", {20, 20}));
    overlay->_pinView = engine::Ref<engine::RectTransform>(Box(go, "Pin", {20, 20}));
    callouts = go.AddComponent<ShotTargeterDistanceCallouts>();
    callouts->_targeterOverlay = engine::Ref<ShotTargeterMapOverlay>(overlay);
    target = Callout(go, "TargetCallout");
    hole = Callout(go, "HoleCallout");
    callouts->_targetDistanceCallout = engine::Ref<MapDistanceCallout>(target);
    callouts->_holeDistanceCallout = engine::Ref<MapDistanceCallout>(hole);
    go.SetActive(true);
  }
  void TearDown() override {
    Shared::Measurement::SetDistanceUnitType(distance);
    Shared::Measurement::SetPuttingDistanceUnitType(putting);
    Shared::Measurement::SetElevationUnitType(elevation);
    MapViewTest::TearDown();
  }
  // Creates a child rectangle of a fixed size. The sizes matter to the placement test, whose
  // overlap is worked out from boxes of 100 by 40.
  static engine::RectTransform* Box(GameObject& parent, const char* name, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent.transform());
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    return rect;
  }
  static engine::Text* TextIn(GameObject& parent, const char* name) {
    return Box(parent, name, {50, 20})->gameObject()->AddComponent<engine::Text>();
  }
  // Builds a box with its four texts as children. Each has to be set, since distance, elevation
  // and both units are written separately.
  static MapDistanceCallout* Callout(GameObject& parent, const char* name) {
    GameObject& go = *Box(parent, name, {100, 40})->gameObject();
    auto* c = go.AddComponent<MapDistanceCallout>();
    c->_distanceText = engine::Ref<engine::Text>(TextIn(go, "Distance"));
    c->_distanceUnitText = engine::Ref<engine::Text>(TextIn(go, "Unit"));
    c->_elevationText = engine::Ref<engine::Text>(TextIn(go, "Elevation"));
    c->_elevationUnitText = engine::Ref<engine::Text>(TextIn(go, "ElevationUnit"));
    return c;
  }
  Shared::DistanceUnitType distance{}, putting{};
  Shared::ElevationUnitType elevation{};
  ShotTargeterMapOverlay* overlay = nullptr;
  ShotTargeterDistanceCallouts* callouts = nullptr;
  MapDistanceCallout *target = nullptr, *hole = nullptr;
};

TEST_F(MapDistanceCalloutsTest, TextsFollowTheUnitsAndShortPuttsShowCentimetres) {
  target->SetCalloutData(152.4f, -3);
  EXPECT_EQ(target->_distanceText->text(), "152");
  // Only the unit changes here. The box has to rewrite its text from the 152.4 m it was given
  // earlier: 152.4 * 1.0936 = 166.7, shown as 167.
  Shared::Measurement::UpdateDistanceUnitType(Shared::DistanceUnitType::Yards);
  EXPECT_EQ(target->_distanceText->text(), "167");
  EXPECT_EQ(target->_distanceUnitText->text(), Shared::GolfUnits::AbbreviatedDistanceUnitString(Shared::DistanceUnitType::Yards));
  target->SetIsPutt(true);
  // Under a metre, a putt is shown in centimetres. The expected text comes from the elevation
  // formatter, as centimetres are an elevation unit and not a distance unit.
  target->SetCalloutData(0.45f, 0.02f);
  EXPECT_EQ(target->_distanceText->text(), Shared::GolfUnits::ElevationString(0.45f, Shared::ElevationUnitType::Centimeters));
  EXPECT_EQ(target->_distanceUnitText->text(), Shared::GolfUnits::ElevationUnitString(Shared::ElevationUnitType::Centimeters));
  // Long enough for the putting unit, which is still metres. The yards set above apply to full
  // shots only, so the text stays 1.2, with one decimal.
  target->SetCalloutData(1.2f, 0.02f);
  EXPECT_EQ(target->_distanceText->text(), "1.2");
  EXPECT_FALSE(target->_elevationUnitText->gameObject()->activeSelf());  // no elevation while putting
}

TEST_F(MapDistanceCalloutsTest, BoxesFaceTheMiddleAndThePinsSlidesOffAndFades) {
  // The sign of x picks the side: left of the middle the pivot is 0 and the box extends to the
  // right, right of it the pivot is 1. The vertical pivot is 0.75 for both.
  EXPECT_EQ(ShotTargeterDistanceCallouts::IdealPivot({-10, 50}, false), Vector2(0, 0.75f));
  EXPECT_EQ(ShotTargeterDistanceCallouts::IdealPivot({10, 50}, false), Vector2(1, 0.75f));
  // Target on the left half, pin far above: no overlap, the target's box 25 to its right.
  overlay->_targetView->SetAnchoredPosition({-100, 0});
  overlay->_pinView->SetAnchoredPosition({-100, 300});
  callouts->PlaceCallouts();
  EXPECT_EQ(target->GetComponent<engine::RectTransform>()->anchoredPosition(), Vector2(-75, 0));
  EXPECT_EQ(target->GetComponent<engine::RectTransform>()->pivot(), Vector2(0, 0.75f));
  // The pin's box keeps a gap of 20 where the target's has 25: -100 + 20 = -80. With 300 between
  // the icons its height is left alone.
  EXPECT_EQ(hole->GetComponent<engine::RectTransform>()->anchoredPosition(), Vector2(-80, 300));
  // Each frame leaves five sixths of the gap, so after 30 frames (5/6)^30, about 0.004, remains.
  // That is within the tolerance of 0.01.
  Frames(30);
  EXPECT_NEAR(callouts->HoleCalloutAlpha(), 1, 0.01f);  // faded in, a sixth of the gap a frame
  // The pin just above the target: the boxes overlap by 40 vertically; the pin's box moves up
  // by that and, over the threshold of 35, fades out.
  overlay->_pinView->SetAnchoredPosition({-100, 1});
  Vector2 overlap;
  auto* targetRect = target->GetComponent<engine::RectTransform>();
  auto* holeRect = hole->GetComponent<engine::RectTransform>();
  // Two boxes of 100 by 40, set one unit apart in height, share the full width and 40 - 1 = 39 of
  // the height.
  EXPECT_TRUE(ShotTargeterDistanceCallouts::WouldRectsOverlap(*targetRect, *holeRect, {0, 0}, {0, 1}, overlap));
  EXPECT_EQ(overlap, Vector2(100, 39));
  for (int i = 0; i < 30; ++i) Frames(1);
  // The pin itself is at 1, so a box that had not been pushed up would sit exactly there.
  EXPECT_GT(holeRect->anchoredPosition().y, 1);
  // The same rate as the fade in: 30 frames bring a full alpha down to about 0.004.
  EXPECT_LT(callouts->HoleCalloutAlpha(), 0.05f);
}

}  // namespace
}  // namespace Talvik::Test
