/*
 * Drives the range map's shot markers, club ellipses and shot trails through the presentation that
 * feeds them. A typical test hosts a list of shots, newest first, adds the overlays, then changes
 * the selection, a limit or the list and reads back what the overlays show. Marker taps travel the
 * other way, into the presentation and out as host notifications, which the fixture records. The
 * distance unit and the feature flags are static settings shared by all of this, and animation is
 * stepped by hand with Frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "component/modes/training/RangeShotsFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "src/modes/training/ClubShotsEllipsePolyLine.h"
#include "src/modes/training/ShotMarker.h"
#include "src/modes/training/TrainingModeShotTrailsOverlay.h"
#include "src/modes/training/TrainingModeShotsEllipsesOverlay.h"
#include "src/modes/training/TrainingModeShotsOverlay.h"
#include "src/scenes/RangeShotViews.h"
#include "src/shared/settings/Extensions.h"
#include "src/shared/settings/GolfClubEnumUtils.h"
#include "src/shared/settings/Measurement.h"
#include "src/shared/ui/UITraits.h"
#include "src/shared/util/EllipseExtensions.h"

namespace Talvik::Test {
namespace {

using GameModes::Training::ShotMarker;
using GameModes::Training::TrainingModeShotRecords;
using GameModes::Training::TrainingModeShotsEllipsesOverlay;
using GameModes::Training::TrainingModeShotsOverlay;
using GameModes::Training::TrainingModeShotTrailsOverlay;

// The map with the range's three shot overlays as the scenes add them; localized strings come
// back as "<key>"; host notifications are recorded.
class ShotMapOverlaysTest : public RangeShotsTest {
 protected:
  void SetUp() override {
    RangeShotsTest::SetUp();
    // The order of the checks matters: the localized strings must be answered before the general
    // string case, which would return null for them. Replies follow the type the caller expects,
    // with void for the rest.
    engine::HostPlugin::SetCallback([this](const engine::HostCall& call) {
      calls.push_back(call);
      if (call.method == "getInstance") return engine::HostValue::Object(1);
      if (call.method.rfind("getLocalizedString", 0) == 0) return engine::HostValue::String("<" + call.args[0].text + ">");
      if (call.expected == engine::HostValue::Type::String) return engine::HostValue::Null();
      return engine::HostValue::Void();
    });
    Shared::UITraits::SetDisplayOneScale(1);
  }
  void TearDown() override {
    // The unit is static, so a test that switched to yards would otherwise change the distance
    // texts of later ones.
    Shared::Measurement::SetDistanceUnitType(Shared::DistanceUnitType::Meters);
    RangeShotsTest::TearDown();
  }
  // As inside the map's template: fields are set before the overlays wake.
  void AddOverlays() {
    map->gameObject()->SetActive(false);
    Scenes::AddShotMapOverlays(*map->gameObject());
    map->gameObject()->SetActive(true);
    // These pointers are null until AddOverlays has run, so a test calls it before touching
    // markers, ellipses or lines.
    markers = map->GetComponent<TrainingModeShotsOverlay>();
    ellipses = map->GetComponent<TrainingModeShotsEllipsesOverlay>();
    lines = map->GetComponent<TrainingModeShotTrailsOverlay>();
  }
  // Looks the marker up through the shot on every call instead of keeping it, because markers are
  // pooled and the same one may later show a different shot.
  ShotMarker& Marker(const std::string& key) {
    ShotMarker* marker = markers->MarkerOf(Shot(key));
    EXPECT_NE(marker, nullptr) << key;
    return *marker;
  }
  // Gives the notifications as "name=argument", or just the name without a second argument, and
  // empties the record. Each call therefore reports what was posted since the one before.
  std::vector<std::string> Posted() {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.method.rfind("postNotification", 0) == 0) out.push_back(c.args[0].text + (c.args.size() > 1 ? "=" + c.args[1].text : ""));
    calls.clear();
    return out;
  }
  static float Scale(ShotMarker& m) { return m.transform()->localScale().x; }
  static bool LabelShown(ShotMarker& m) { return m._distanceLabel->gameObject()->activeSelf(); }

  std::vector<engine::HostCall> calls;
  TrainingModeShotsOverlay* markers = nullptr;
  TrainingModeShotsEllipsesOverlay* ellipses = nullptr;
  TrainingModeShotTrailsOverlay* lines = nullptr;
};

TEST_F(ShotMapOverlaysTest, DistanceTextInTheUsersUnitAndAShotWithoutResultsReadsZero) {
  // The number is rounded and the label follows the result: 60.4 m is about 66.05 yards and reads
  // 66 with the plural, while 0.5 m is about 0.55 yards, rounds to 1 and takes the singular.
  const struct {
    float meters;
    Shared::DistanceUnitType unit;
    const char* text;
  } cases[] = {
      {60.4f, Shared::DistanceUnitType::Meters, "60 <lbl_meter>"},
      {60.4f, Shared::DistanceUnitType::Yards, "66 <golf_unit_yds>"},
      {0.5f, Shared::DistanceUnitType::Yards, "1 <lbl_yard>"},
      {0.0f, Shared::DistanceUnitType::Meters, "0 <lbl_meter>"},
  };
  for (const auto& c : cases) {
    Shared::Measurement::SetDistanceUnitType(c.unit);
    EXPECT_EQ(ShotMarker::DistanceText(c.meters), c.text);
  }

  // A shot whose record has no results (it warns when made) shows 0 and rests at its start.
  Shared::Measurement::SetDistanceUnitType(Shared::DistanceUnitType::Meters);
  // Just a key is filled in, so the shot has no distance to take from its record.
  auto bare = std::make_shared<Shared::FullLaunchDataDTO>();
  bare->clientShotKey = "bare";
  // The capture must exist before HostList, since the warning comes while the shot is being made
  // there.
  engine::LogCapture capture;
  HostList(TrainingModeShotRecords{bare});
  EXPECT_TRUE(capture.ContainsSubstring("has no results"));
  AddOverlays();
  ShotMarker& marker = Marker("bare");
  // The lone shot counts as selected without a tap.
  EXPECT_TRUE(marker.IsSelected());
  EXPECT_EQ(marker._distanceLabel->text(), "0 <lbl_meter>");
  EXPECT_TRUE(markers->AnnotationAtIndex(0).Position == Shot("bare")->StartPosition());
}

TEST_F(ShotMapOverlaysTest, SelectedMarkerGrowsInAnEighthOfASecondAndShowsItsDistanceOnceGrown) {
  HostKeys({"b", "a"});
  AddOverlays();
  // Enabled with a selection: the selected marker is fully grown at once.
  EXPECT_FLOAT_EQ(Marker("b").SelectT(), 1);
  // One frame passes before the scales are read. 1.8 is the full size when selected and 1.25 the
  // resting size, so a change of selection moves a marker by 0.55.
  Frames(1, 1.0f / 32);
  EXPECT_NEAR(Scale(Marker("b")), 1.8f, 1e-5f);
  EXPECT_NEAR(Scale(Marker("a")), 1.25f, 1e-5f);

  presentation->Native_OnShotSelected("a");
  // The frame counts add up. Four frames of 1/32 s make the eighth, and growth is linear: after
  // one frame a is at 1.25 + 0.55 / 4 = 1.3875 and b at 1.6625, after three both are three
  // quarters through, after four they have swapped sizes. The last row runs four more frames to
  // show that nothing overshoots. The label of a turns on in the third row, when growth is
  // complete, and not before.
  const struct {
    int frames;  // of 1/32 s
    float a, b;
    bool labelA, labelB;
  } steps[] = {
      {1, 1.25f + 0.55f / 4, 1.8f - 0.55f / 4, false, false},  // the shrinking one's label hides at once
      {2, 1.25f + 0.55f * 3 / 4, 1.8f - 0.55f * 3 / 4, false, false},
      {1, 1.8f, 1.25f, true, false},
      {4, 1.8f, 1.25f, true, false},
  };
  for (const auto& s : steps) {
    Frames(s.frames, 1.0f / 32);
    EXPECT_NEAR(Scale(Marker("a")), s.a, 1e-4f);
    EXPECT_NEAR(Scale(Marker("b")), s.b, 1e-4f);
    EXPECT_EQ(LabelShown(Marker("a")), s.labelA);
    EXPECT_EQ(LabelShown(Marker("b")), s.labelB);
  }
  // The banner opens with the selection: width 0 to 0.28, height 0.28 throughout.
  EXPECT_NEAR(Marker("a")._distanceBannerBackground->transform()->localScale().x, 0.28f, 1e-5f);
  EXPECT_NEAR(Marker("b")._distanceBannerBackground->transform()->localScale().x, 0.0f, 1e-5f);
  EXPECT_NEAR(Marker("b")._distanceBannerBackground->transform()->localScale().y, 0.28f, 1e-5f);
}

TEST_F(ShotMapOverlaysTest, TapsSelectAndDeselectAndTheMarkersShowTheSelectionThePresentationHolds) {
  HostKeys({"c", "b", "a"});
  AddOverlays();
  // Discards what was posted during setup, so the next list holds the tap's notification alone.
  Posted();
  Marker("b").HandleShotInstancePressed();
  EXPECT_EQ(Posted(), std::vector<std::string>{"TrainingModeShotSelected=b"});
  EXPECT_TRUE(Marker("b").IsSelected());
  EXPECT_FALSE(Marker("c").IsSelected());

  // Deselecting leaves the presentation holding the newest shot: that is the marker shown.
  Marker("b").HandleShotInstancePressed();
  EXPECT_EQ(Posted(), std::vector<std::string>{"TrainingModeShotDeselected=b"});
  // c stands first in the hosted list, which makes it the newest shot and the one the selection
  // falls back to.
  ASSERT_EQ(presentation->SelectedShot(), "c");
  EXPECT_TRUE(Marker("c").IsSelected());
  EXPECT_FALSE(Marker("b").IsSelected());
  // A tap on the newest while held: the presentation keeps it (nothing to tell), so does the marker.
  Marker("c").HandleShotInstancePressed();
  EXPECT_EQ(Posted(), std::vector<std::string>{});
  EXPECT_TRUE(Marker("c").IsSelected());
}

TEST_F(ShotMapOverlaysTest, MarkersFollowTheMarkerShotsAndLetGoOfShotsTheyNoLongerShow) {
  HostKeys({"c", "b", "a"});
  AddOverlays();
  EXPECT_EQ(markers->NumberOfAnnotations(), 3);
  // Holding this reference keeps shot a alive after the host list drops it, so it can still be
  // updated below.
  const ShotRef a = Shot("a");
  // Kept as a raw pointer to prove that the same marker object is handed to d later.
  ShotMarker* reused = markers->MarkerOf(a);
  HostKeys({"d", "c", "b"});  // a leaves the host's list
  EXPECT_EQ(markers->MarkerOf(a), nullptr);
  EXPECT_FALSE(a->OnShotDataUpdated.HasListeners());
  ASSERT_EQ(markers->MarkerOf(Shot("d")), reused) << "taken back from the pool";
  // Shot a changes club while its former marker shows d. Had the marker stayed subscribed, its
  // outline would take the colour of a's new club.
  const engine::Color before = reused->_outline->color();
  a->Update(Record("a", 7));
  EXPECT_EQ(reused->_outline->color(), before);
  // The marker follows its new shot's club.
  Shot("d")->Update(Record("d", 7));
  EXPECT_EQ(reused->_outline->color(), Shared::Extensions::GetClubColor(Shared::GolfClubEnumUtils::GetClubFromId(7)));

  // A limit of zero takes away all markers and annotations although the host list still holds
  // three shots.
  presentation->Native_OnShotMarkerLimitUpdated(0);
  EXPECT_EQ(markers->MarkerCount(), 0);
  EXPECT_EQ(markers->NumberOfAnnotations(), 0);
}

TEST_F(ShotMapOverlaysTest, EllipsesArePaddedBy30MapUnitsKeepTheClubsFirstAppearanceOrderAndFollowTheSelection) {
  Shared::FeatureFlags::SetDistanceRangeMapEllipse(true);
  // Newest first: club 7 appears before club 1, club 3 has too few shots.
  HostList(TrainingModeShotRecords{Record("i1", 7, 120, 1), Record("d1", 1, 200, -3), Record("i2", 7, 130, -2),
                                   Record("d2", 1, 210, 2), Record("i3", 7, 125, 4), Record("d3", 1, 190, 5),
                                   Record("w1", 3, 160, 0)});
  AddOverlays();
  map->SetScale(2);
  const double s = map->ViewScale();
  // At a scale of exactly 1 a padding in map units and one in world units would be equal, and the
  // distances below could not tell them apart.
  ASSERT_NE(s, 1.0);
  ASSERT_EQ(ellipses->NumberOfPolyLines(), 2);
  const auto& fitted = presentation->ClubTypeIdEllipses();
  // i1 leads the list, so club 7 comes first; ordering by club id would have put club 1 there.
  EXPECT_EQ(fitted[0].first, 7);
  EXPECT_EQ(fitted[1].first, 1);
  for (int i = 0; i < 2; ++i) {
    const auto line = ellipses->PolyLineAtIndex(i);
    const MVEE::Ellipse& e = fitted[static_cast<std::size_t>(i)].second;
    // The outline is a polygon of 64 corners. It is marked closed, so the last corner joins the
    // first without a repeated point.
    ASSERT_EQ(line.Positions.size(), 64u);
    EXPECT_TRUE(line.Closed);
    const auto expected = EllipseExtensions::GetPolygonPoints(e, 64, 30 * map->ViewScale());
    // The ellipse is fitted in a plane: its x is the world's x, and its y is the world's z, the
    // direction down the range.
    EXPECT_NEAR(line.Positions[0].x, expected[0].x, 1e-3f);
    EXPECT_NEAR(line.Positions[0].z, expected[0].y, 1e-3f);
    // The a-axis point sits a + 30 s from the centre, the b-axis one b + 30 s.
    auto from = [&](int k) { return std::hypot(line.Positions[k].x - e.center.x, line.Positions[k].z - e.center.y); };
    // Corner 0 lies on the a-axis. Corner 16, a quarter of the way round 64, lies on the b-axis,
    // so the two distances check each half-axis with its padding separately.
    EXPECT_NEAR(from(0), e.a + 30 * s, 1e-2);
    EXPECT_NEAR(from(16), e.b + 30 * s, 1e-2);
    // The renderer at an index must belong to the club at the same index, or an outline would be
    // drawn by another club's view.
    EXPECT_EQ(ellipses->PolyLineRendererAtIndex(i), ellipses->ViewOf(fitted[static_cast<std::size_t>(i)].first)->UILineRenderer());
  }

  // Only the selected shot's club when not all groupings show; none for a key without marker.
  ellipses->_showAllGroupings = false;
  presentation->Native_OnShotSelected("d2");
  // d2 was hit with club 1, so that view stays active and the one for club 7 is hidden.
  EXPECT_TRUE(ellipses->ViewOf(1)->gameObject()->activeSelf());
  EXPECT_FALSE(ellipses->ViewOf(7)->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(ellipses->ViewOf(1)->_selectedThickness, 10);
}

TEST_F(ShotMapOverlaysTest, MapTrailsCarryEachPointsRelativeHeightOnlyWhileSwitchedOn) {
  HostKeys({"b", "a"});
  AddOverlays();
  EXPECT_EQ(lines->NumberOfPolyLines(), 0) << "switched off";
  Shared::FeatureFlags::SetDistanceRangeMapTrails(true);
  // The limit is an upper bound: five are allowed, but two shots give two lines.
  presentation->Native_OnShotTrailLimitUpdated(5);
  ASSERT_EQ(lines->NumberOfPolyLines(), 2);
  const auto line = lines->PolyLineAtIndex(0);
  ASSERT_EQ(line.Positions.size(), 11u);
  EXPECT_FALSE(line.Closed);
  // The x of the custom data is the height within the flight, from 0 at the start to 1 at the
  // highest point, here the sixth of the eleven points.
  EXPECT_FLOAT_EQ(line.CustomData[0].x, 0);
  EXPECT_FLOAT_EQ(line.CustomData[5].x, 1);  // the apex
  EXPECT_NE(lines->PolyLineRendererAtIndex(0), nullptr);

  // Both points lie at height 2, so there is no height range to divide by. The relative heights
  // must come out as 0, not as NaN.
  const std::vector<engine::Vector3> flat{{0, 2, 0}, {0, 2, 5}};
  const auto level = TrainingModeShotTrailsOverlay::MapLine(flat);
  EXPECT_EQ(level.CustomData, (std::vector<engine::Vector2>{{0, 0}, {0, 0}}));
  // An empty path is valid input and gives a line without points.
  EXPECT_TRUE(TrainingModeShotTrailsOverlay::MapLine({}).Positions.empty());
}

}  // namespace
}  // namespace Talvik::Test
