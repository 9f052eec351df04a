// The distance numbers over the distance range's map, on the map fixture's 500 x 1000 image.
#include "src/modes/distancerange/DistanceRangeLabels.h"

#include <cmath>

#include "component/views/mapview/MapViewFixture.h"
#include "src/modes/distancerange/DistanceRangePlayer.h"
#include "src/shared/settings/Measurement.h"

namespace Talvik::Test {
namespace {

using engine::Vector2;
using engine::Vector3;
using GameModes::DistanceRange::DistanceLabel;
using GameModes::DistanceRange::DistanceRangeLabels;
using GameModes::DistanceRange::DistanceRangePlayer;
using GameModes::DistanceRange::DistanceRangePlayerProvider;
using Shared::DistanceUnitType;
using Shared::Measurement;

engine::PrefabRef LabelTemplate(const char* name) {
  return engine::MakePrefab(name, [](engine::GameObject& go) {
    go.AddComponent<engine::RectTransform>()->SetSizeDelta({60, 30});
    go.AddComponent<engine::Text>();
    go.AddComponent<DistanceLabel>();
  });
}

// The player on the world origin; the map 250 m high (4 units a metre) centred 100 m ahead, so
// the player's marker sits at y = -400 and the top edge is 225 m ahead.
class DistanceRangeLabelsTest : public MapViewTest {
 protected:
  void SetUp() override {
    MapViewTest::SetUp();
    Measurement::SetDistanceUnitType(DistanceUnitType::Meters);
    engine::GameObject* player = engine::GameObject::Create("Player");
    player->AddComponent<DistanceRangePlayer>();
    player->AddComponent<DistanceRangePlayerProvider>();
    map->SetScale(0.25f);
    map->SetCenterWorldXZPosition({0, 100});
    engine::GameObject* marker = engine::GameObject::Create("PlayerMarker", canvas->transform());
    engine::GameObject* layer = engine::GameObject::Create("Labels", canvas->transform());
    layer->SetActive(false);
    layer->AddComponent<engine::RectTransform>();
    labels = layer->AddComponent<DistanceRangeLabels>();
    labels->_mapView = engine::Ref<Features::MapView::MapView>(map);
    labels->_playerMarker = engine::Ref<engine::RectTransform>(marker->AddComponent<engine::RectTransform>());
    labels->_ringDistanceLabelTemplate = LabelTemplate("Ring");
    labels->_lineDistanceLabelTemplate = LabelTemplate("Line");
    layer->SetActive(true);
    Frames(1);
  }
  void TearDown() override {
    Measurement::SetDistanceUnitType(DistanceUnitType::Yards);
    MapViewTest::TearDown();
  }
  DistanceLabel* Label(int index) const { return labels->GetDistanceLabelByIndex(index); }
  std::string Text(int index) const {
    return Label(index)->gameObject()->GetComponent<engine::Text>()->text();
  }
  Vector2 At(int index) const { return Label(index)->RectTransform()->anchoredPosition(); }

  DistanceRangeLabels* labels = nullptr;
};

TEST_F(DistanceRangeLabelsTest, DefaultLabelsReadTheirDistancesAndLieBeneathTheOthers) {
  ASSERT_EQ(labels->LabelCount(), 13);
  std::vector<std::string> texts;
  for (int i = 0; i < labels->LabelCount(); ++i) texts.push_back(Text(i));
  EXPECT_EQ(texts, (std::vector<std::string>{"50", "100", "150", "200", "250", "300", "350", "400", "450", "500", "5",
                                             "15", "25"}));
  EXPECT_EQ(labels->GetDistanceLabelByIndex(13), nullptr);
  EXPECT_EQ(labels->GetDistanceLabelByIndex(-1), nullptr);
  // Each label went first when made: the last line label is the layer's first child.
  EXPECT_EQ(labels->transform()->GetChild(0), Label(12)->transform());
  EXPECT_EQ(labels->transform()->GetChild(12), Label(0)->transform());
  EXPECT_EQ(DistanceRangeLabels::GetUnitAgnosticDistances(3, 10, 5), (std::vector<float>{5, 15, 25}));
}

TEST_F(DistanceRangeLabelsTest, RingLabelsFollowTheUnitAndRunPastTheEdgeInTheDirectionOfPlay) {
  ExpectNear(labels->_playerMarker->anchoredPosition(), {0, -400});
  ExpectNear(At(1), {0, 0}, 0.05f);  // 100 m ahead is the map's centre
  ExpectNear(At(3), {0, 400}, 0.05f);
  EXPECT_GT(At(9).y, 500);  // 500 m lies beyond the top edge
  Measurement::SetDistanceUnitType(DistanceUnitType::Yards);
  Frames(1);
  EXPECT_EQ(Text(1), "100");
  ExpectNear(At(1), {0, -400 + 91.44f * 4}, 0.05f);
}

TEST_F(DistanceRangeLabelsTest, MarkerOffTheMapIsClampedToItsEdgeAndTheCrossDirectionKeepsThePadding) {
  map->SetCenterWorldXZPosition({-200, 250});  // the player 800 right of and 1000 below the centre
  Frames(1);
  ExpectNear(labels->_playerMarker->anchoredPosition(), {800, -1000});
  // Measured from the clamped corner: the bottom edge point (-137.5, 125) to the top one
  // (-137.5, 375); 50 m is nearer than both, so t is negative and the label lies below.
  const float low = std::hypot(137.5f, 125.0f), high = std::hypot(137.5f, 375.0f);
  const float t = (50 - low) / (high - low);
  const Vector2 ring = At(0);
  EXPECT_FLOAT_EQ(ring.x, 250 - 15);
  EXPECT_NEAR(ring.y, (-0.5f + t) * 1000, 0.05f);
}

TEST_F(DistanceRangeLabelsTest, LineLabelsStandBesideTheSideLineTurnedAlongIt) {
  // 5, 15, 25 m to the right of the player; the line's start (221.1 m behind) is below the map.
  for (int i = 0; i < 3; ++i) {
    ExpectNear(At(10 + i), {(5.0f + 10.0f * static_cast<float>(i)) * 4, -500}, 0.05f);
    EXPECT_NEAR(Label(10 + i)->transform()->localEulerAngles().z, 270, 1e-3f);
  }
}

TEST_F(DistanceRangeLabelsTest, SidewaysMapPlacesLabelsTowardsTheRightEdge) {
  map->SetRotationAngleFromDirection({-1, 0, 0});  // forward points right; the player 400 left
  Frames(1);
  ExpectNear(labels->_playerMarker->anchoredPosition(), {-400, 0});
  // Line start 280 m left of the centre: clamped to the left edge; 5 m to the world's left is up.
  ExpectNear(labels->GetLineLabelAnchoredPosition(0, true), {-250, 20}, 0.05f);
  // Ring 50 m: from the left edge (37.5 m ahead) to the right edge (162.5 m): t = 0.1, plus
  // the label's own width.
  ExpectNear(labels->GetRingLabelAnchoredPosition(0, true), {(-0.5f + 0.1f) * 500 + 60, 0}, 0.05f);
}

}  // namespace
}  // namespace Talvik::Test
