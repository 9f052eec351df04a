/*
 * Checks that pins are placed from dogleg lines and tee boxes from a hole's tee locations, and how
 * both answer bad indices and bad records. For pins the data passes through the lines first: the
 * record initializes the lines, and the pins then read each line's end and direction. Tee boxes
 * read the record directly and also publish a tee position as a shader global. The last test
 * repeats the sequence on the layout that the scenes build.
 */
#include <gtest/gtest.h>

#include "component/environment/layout/LayoutFixture.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/shared/util/InvalidResourceException.h"

namespace Talvik::Test {
namespace {

using engine::Vector2;
using engine::Vector3;
using Features::HoleMap::TeeLocations;

class PinsAndTeeBoxesTest : public LayoutTest {
 protected:
  static TeeLocations Tee(Vector2 at, std::vector<std::int32_t> sets) {
    TeeLocations t;
    t.TeeboxPoint = at;
    t.Sets = std::move(sets);
    return t;
  }
  engine::LogCapture quiet;  // no ground here: the heights are 0 with a warning
};

TEST_F(PinsAndTeeBoxesTest, OnePinPerLineAtItsGreenEndFacingAlongThePlay) {
  HoleInfo hole;
  // One line runs along z, one along x, and one has a single point. The pins must face +z and +x
  // in turn, and the last has no direction to face.
  hole.Doglegs = {Dogleg(0, {{0, 0}, {0, 10}}), Dogleg(0, {{0, 0}, {10, 0}}), Dogleg(0, {{3, 3}})};
  auto* lines = MakeLines();
  lines->Initialize(hole);
  auto* pins = MakePins();
  pins->Initialize(*lines);
  ASSERT_EQ(pins->Count(), 3);
  EXPECT_EQ(pins->Item(1)->position(), Vector3(10, 0, 0));
  Vector3 f0 = pins->Item(0)->forward(), f1 = pins->Item(1)->forward();
  EXPECT_NEAR(f0.z, 1.0f, 1e-5f);
  EXPECT_NEAR(f1.x, 1.0f, 1e-5f);
  EXPECT_EQ(pins->Item(2)->rotation(), engine::Quaternion::identity());  // one point: unrotated

  pins->SetActivePinIndex(1);
  EXPECT_EQ(pins->ActivePin(), pins->Item(1));
  engine::LogCapture capture;
  pins->SetActivePinIndex(-1);
  // Index 3 equals Count(), the first one past the end. Together with -1 it tests both limits, and
  // the active pin must stay at 1.
  pins->SetActivePinIndex(3);
  EXPECT_EQ(capture.Texts(engine::LogType::Error),
            (std::vector<std::string>{"Setting invalid pin index.", "Setting invalid pin index."}));
  EXPECT_EQ(pins->ActivePinIndex(), 1);
  EXPECT_EQ(pins->Item(3), nullptr);
  EXPECT_TRUE(capture.Contains("Invalid pin index."));
}

TEST_F(PinsAndTeeBoxesTest, PinWithinDistanceIsTheFirstInOrderNotTheNearest) {
  HoleInfo hole;
  // The pins stand at z = 80 and z = 50. The limit is a squared distance: 10000 means 100 m, so
  // both are within reach of the origin and the farther one wins by coming first.
  hole.Doglegs = {Dogleg(0, {{0, 0}, {0, 80}}), Dogleg(0, {{0, 0}, {0, 50}})};
  auto* lines = MakeLines();
  lines->Initialize(hole);
  auto* pins = MakePins();
  pins->Initialize(*lines);
  engine::Transform* found = nullptr;
  EXPECT_TRUE(pins->PinWithinDistSqr(Vector3::zero(), 10000.0f, found));
  EXPECT_EQ(found, pins->Item(0));
  // From z = -500 the pins are 580 and 550 away. The pointer still holds the earlier hit, so the
  // null below shows that a miss clears it.
  EXPECT_FALSE(pins->PinWithinDistSqr(Vector3(0, 0, -500), 10000.0f, found));
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(pins->Enumerate().size(), 2u);
}

TEST_F(PinsAndTeeBoxesTest, NoLineNoPin) {
  auto* pins = MakePins();
  // These lines were never initialized and hold no line. Pins accept that and stay empty, whereas
  // lines and tee boxes raise on an empty record.
  pins->Initialize(*MakeLines());
  EXPECT_EQ(pins->Count(), 0);
  EXPECT_EQ(pins->ActivePin(), nullptr);
}

TEST_F(PinsAndTeeBoxesTest, TeeSetsMapToTheirTeeBoxes) {
  HoleInfo hole;
  // Sets 1 and 2 share the first tee box. Lookups go by set ID, not by index, so set 3 leads to
  // item 1.
  hole.TeeLocations = {Tee({4, -6}, {1, 2}), Tee({9, 9}, {3})};
  auto* tees = MakeTeeBoxes();
  tees->Initialize(hole);
  ASSERT_EQ(tees->Count(), 2);
  EXPECT_EQ(tees->GetTeeSetPosition(1), tees->Item(0));
  EXPECT_EQ(tees->GetTeeSetPosition(2), tees->Item(0));
  EXPECT_EQ(tees->GetTeeSetPosition(3), tees->Item(1));
  engine::LogCapture capture;
  EXPECT_EQ(tees->GetTeeSetPosition(4), nullptr);
  EXPECT_TRUE(capture.Contains("Invalid tee set ID."));
  EXPECT_EQ(tees->Item(2), nullptr);
  EXPECT_TRUE(capture.Contains("Invalid teebox index."));

  auto v = Shared::ShaderGlobalsStore::Instance().GetVector(Shared::ShaderGlobalsUtil::TeePosition);
  // The record's two coordinates arrive as x and y with z = 0, unlike the placed points, where the
  // second one becomes z. The value is that of the first tee.
  EXPECT_EQ(Vector3(v.x, v.y, v.z), Vector3(4, -6, 0));
  EXPECT_THROW(tees->Initialize(hole), Shared::InvalidResourceException);
}

TEST_F(PinsAndTeeBoxesTest, TeeRecordsThatCannotMakeTeeBoxes) {
  struct Case {
    std::vector<TeeLocations> tees;
    const char* error;  // none: a duplicate tee set, raised by the map
  } cases[] = {
      {{}, "Cannot initialize TeeBoxes. Teebox points are missing."},
      {{Tee({0, 0}, {}), Tee({1, 1}, {})}, "Cannot initialize TeeBoxes. Teebox set positions are missing."},
      {{Tee({0, 0}, {1}), Tee({1, 1}, {1})}, nullptr},
  };
  // Each case gets a new component, because one that has been initialized refuses a second call.
  // An empty list and tees without sets have their own messages; a set ID used twice surfaces as
  // std::invalid_argument instead.
  for (const Case& c : cases) {
    HoleInfo hole;
    hole.TeeLocations = c.tees;
    try {
      MakeTeeBoxes()->Initialize(hole);
      ADD_FAILURE() << "no error";
    } catch (const Shared::InvalidResourceException& e) {
      ASSERT_NE(c.error, nullptr) << e.what();
      EXPECT_STREQ(e.what(), c.error);
    } catch (const std::invalid_argument&) {
      EXPECT_EQ(c.error, nullptr);
    }
  }
}

}  // namespace
}  // namespace Talvik::Test

#include "src/scenes/HoleLayout.h"

namespace Talvik::Test {
namespace {

TEST_F(PinsAndTeeBoxesTest, SceneLayoutBuildsAndPublishesTheLayout) {
  Scenes::HoleLayout layout = Scenes::BuildHoleLayout();
  // The providers must already return the new components before any Initialize has run.
  EXPECT_EQ(Features::HoleMap::Scripts::DoglegLinesProvider::Instance(), layout.doglegLines);
  EXPECT_EQ(Features::HoleMap::Scripts::TeeBoxesProvider::Instance(), layout.teeBoxes);
  // The provider hands out the interface, so the pointer is converted to the same base before the
  // comparison.
  EXPECT_EQ(PinsProvider::Instance(), static_cast<IPins*>(layout.pins));
  HoleInfo hole;
  hole.Doglegs = {Dogleg(0, {{0, 0}, {0, 50}})};
  hole.TeeLocations = {Tee({0, 0}, {1})};
  layout.doglegLines->Initialize(hole);
  layout.teeBoxes->Initialize(hole);
  layout.pins->Initialize(*layout.doglegLines);
  EXPECT_EQ(layout.pins->Count(), 1);
  EXPECT_EQ(layout.teeBoxes->Count(), 1);
}

}  // namespace
}  // namespace Talvik::Test
