/*
 * Checks the decoding of point clouds into feature records, first on plain point arrays and then
 * through Draco entries in an archive. A record is three points (position, euler angles, then
 * scale, id and code) or six when gradients and a normal follow. The caller states which layout
 * applies, because the points themselves do not tell. A point count that does not divide evenly is
 * refused with an exception, and the archive path adds the entry's name to the text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "component/environment/features/FeatureFixture.h"
#include "engine/core/Log.h"
#include "src/environment/features/DracoFoliageLoader.h"
#include "src/shared/util/ExceptionText.h"
#include "src/shared/util/InvalidResourceException.h"

namespace Talvik::Test {
namespace {

using engine::Vector3;
using Features::HoleMap::DracoFoliageLoader;
using Features::HoleMap::FeatureParams;

// Decodes one record with a fixed position and no rotation, so that only the third point varies
// between cases.
FeatureParams DecodeCode(Vector3 third) {
  const Vector3 points[3] = {{1, 2, 3}, {0, 0, 0}, third};
  return DracoFoliageLoader::DecodeOne(points, false);
}

TEST(FeaturePointCloudTest, ThirdPointCarriesScaleIdTierAndShadow) {
  struct Case {
    Vector3 third;
    float scale;
    int id, tier;
    float shadow;
  };
  // The scale is stored times -100, so -250 gives 2.5. Id and code are rounded to whole numbers:
  // 47.2 becomes 47, which is 2 * 16 + 15, tier 2 with shadow 15/15. 256 + 47 = 303 loses its
  // upper bits and reads as 47 again.
  const Case cases[] = {
      {{-250, 6.49f, 47.2f}, 2.5f, 6, 2, 1.0f},  // code 47: tier 2, full shadow
      {{-100, 6.5f, 37}, 1.0f, 7, 2, 5.0f / 15},  // an id of 6.5 rounds up
      {{-100, 1, 3}, 1.0f, 1, 3, 1.0f},           // below 16 the code is the tier
      {{-100, 1, 15}, 1.0f, 1, 15, 1.0f},
      {{-100, 1, 31}, 1.0f, 1, 1, 1.0f},
      {{-100, 1, 16}, 1.0f, 1, 1, 0.0f},
      {{-100, 1, 256 + 47}, 1.0f, 1, 2, 1.0f},    // only the low eight bits count
  };
  for (const Case& c : cases) {
    const FeatureParams f = DecodeCode(c.third);
    EXPECT_FLOAT_EQ(f.Scale, c.scale) << c.third.z;
    EXPECT_EQ(f.ID, c.id) << c.third.y;
    EXPECT_EQ(f.Tier, c.tier) << c.third.z;
    EXPECT_FLOAT_EQ(f.ShadowIntensity, c.shadow) << c.third.z;
    EXPECT_EQ(f.Position, (Vector3{1, 2, 3}));
    EXPECT_FALSE(f.BlendingFeatures);
  }
}

TEST(FeaturePointCloudTest, EulerPointTurnsTheOtherWayInZXYOrder) {
  // The middle point holds degrees about x, y and z.
  const Vector3 quarter[3] = {{}, {0, 90, 0}, {-100, 1, 1}};
  const Vector3 turned = DracoFoliageLoader::DecodeOne(quarter, false).Rotation * Vector3{0, 0, 1};
  EXPECT_NEAR(turned.x, -1.0f, 1e-5f);  // -90 degrees about up: forward goes to -x
  EXPECT_NEAR(turned.z, 0.0f, 1e-5f);

  // Z first, then X, then Y: a point on +x turned 90 about z then 90 about x.
  const Vector3 mixed[3] = {{}, {-90, 0, -90}, {-100, 1, 1}};
  // The stored angles are negative, so decoding turns them into +90 each. The point goes from +x
  // to +y about z, then from +y to +z about x; the other order would leave it at +y.
  const Vector3 p = DracoFoliageLoader::DecodeOne(mixed, false).Rotation * Vector3{1, 0, 0};
  const Vector3 expected = engine::Quaternion::AngleAxis(90, {1, 0, 0}) * (engine::Quaternion::AngleAxis(90, {0, 0, 1}) * Vector3{1, 0, 0});
  EXPECT_NEAR(p.x, expected.x, 1e-5f);
  EXPECT_NEAR(p.y, expected.y, 1e-5f);
  EXPECT_NEAR(p.z, expected.z, 1e-5f);
}

TEST(FeaturePointCloudTest, RecordSizesAndCounts) {
  std::vector<Vector3> seven(7, Vector3{-100, 1, 1});
  try {
    // Decode has to throw here; if it returns, the FAIL below ends the test.
    DracoFoliageLoader::Decode(seven, false);
    FAIL() << "seven points are no whole three-point records";
  } catch (const Shared::InvalidResourceException& e) {
    EXPECT_STREQ(e.what(), "Invalid Draco file.");
  }
  // Zero points are a whole number of records, so empty input gives an empty list and no
  // exception.
  EXPECT_TRUE(DracoFoliageLoader::Decode({}, false).empty());

  // Gradient vectors are stored times 100 with their components reversed: {10, 20, 30} decodes to
  // {0.3, 0.2, 0.1}.
  std::vector<Vector3> six = {{1, 0, 2}, {}, {-100, 3, 1}, {10, 20, 30}, {1, 2, 3}, {0, 100, 0}};
  const auto records = DracoFoliageLoader::Decode(six, true);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(records[0].BlendingFeatures);
  EXPECT_NEAR(records[0].GradientR.x, 0.3f, 1e-6f);
  EXPECT_NEAR(records[0].GradientR.y, 0.2f, 1e-6f);
  EXPECT_NEAR(records[0].GradientR.z, 0.1f, 1e-6f);
  EXPECT_EQ(records[0].SurfaceNormal, (Vector3{0, 1, 0}));
  // The same six points also pass as two three-point records, so a wrong flag is not noticed by
  // the count check.
  EXPECT_EQ(DracoFoliageLoader::Decode(six, false).size(), 2u);
}

TEST(FeaturePointCloudTest, ArchiveEntriesDecodeInPointOrderAndBadCountsNameTheEntry) {
  const std::vector<fixtures::PackedFeature> trees = {{3, 47, {10, 5, 20}, {0, 90, 0}, 2.5f},
                                                      {4, 2, {-3, 1, 7}, {}, 1.0f}};
  const std::vector<fixtures::PackedFeature> rocks = {{5, 1, {1, 1, 1}, {}, 1.0f, {0.1f, 0.2f, 0.3f}, {}, {0, 1, 0}}};
  // Two records make six points; without the last, five remain.
  auto badPoints = fixtures::PackFeatures(trees, false);
  badPoints.pop_back();
  auto zip = fixtures::FeatureArchive({{"Tree.drc", fixtures::CloudEntry(fixtures::PackFeatures(trees, false))},
                                       {"ExpandedRock.drc", fixtures::CloudEntry(fixtures::PackFeatures(rocks, true))},
                                       {"Foliage.drc", fixtures::CloudEntry(badPoints)}});
  DracoFoliageLoader loader;
  const auto read = loader.LoadFeatureParams(*zip, "Tree.drc", false);
  ASSERT_EQ(read.size(), 2u);
  // Ids compare exactly because decoding rounds them, while positions and scales are given a
  // tolerance.
  EXPECT_EQ(read[0].ID, 3);
  EXPECT_NEAR(read[0].Position.x, 10.0f, 1e-4f);
  EXPECT_NEAR(read[0].Scale, 2.5f, 1e-5f);
  EXPECT_EQ(read[1].ID, 4);
  EXPECT_EQ(read[1].Tier, 2);

  const auto blended = loader.LoadFeatureParams(*zip, "ExpandedRock.drc", true);
  ASSERT_EQ(blended.size(), 1u);
  EXPECT_NEAR(blended[0].GradientR.z, 0.3f, 1e-5f);

  EXPECT_TRUE(loader.LoadFeatureParams(*zip, "Rock.drc", false).empty());  // absent: nothing, quietly

  try {
    loader.LoadFeatureParams(*zip, "Foliage.drc", false);
    FAIL() << "five points are no whole records";
  } catch (const Shared::InvalidResourceException& e) {
    // The text has to name the entry as well as the cause, so that a log line shows which part of
    // the archive is bad.
    const std::string text = Shared::ExceptionText(e);
    EXPECT_NE(text.find("Foliage.drc"), std::string::npos) << text;
    EXPECT_NE(text.find("Invalid Draco file."), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace Talvik::Test
