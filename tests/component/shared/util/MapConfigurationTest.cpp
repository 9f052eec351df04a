/*
 * Checks how a value is chosen for a course and a biome from tables keyed by shared id assets. A
 * look-up passes a plain course number or biome name, which is matched against what the key assets
 * hold: the course table answers first, then the biome table, then the default. Tables are filled
 * either through Add or by writing the serialized pair list and calling OnAfterDeserialize.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "src/shared/util/CourseConfiguration.h"
#include "src/shared/util/MapConfiguration.h"

namespace Talvik::Test {
namespace {

// Id assets as the look-ups see them: one exposes a property, the other a field.
class TestCourseMapId {
 public:
  explicit TestCourseMapId(int id) : _id(id) {}
  int CourseId() const { return _id; }

 private:
  int _id;
};

struct TestBiomeMapId {
  std::string BiomeName;
};

using CourseKey = std::shared_ptr<const TestCourseMapId>;
using BiomeKey = std::shared_ptr<const TestBiomeMapId>;

// The look-up code must read the id through CourseId() on one key type and through the BiomeName
// member on the other.
struct ImpactConfiguration : Shared::MapConfiguration<std::string, CourseKey, BiomeKey> {};
struct OverrideConfiguration : Shared::CourseConfiguration<std::string, CourseKey> {};

class MapConfigurationTest : public ::testing::Test {
 protected:
  CourseKey course7 = std::make_shared<const TestCourseMapId>(7);
  // Same number as course7 but a separate object, so as a pointer key it is distinct.
  CourseKey otherCourse7 = std::make_shared<const TestCourseMapId>(7);
  CourseKey course9 = std::make_shared<const TestCourseMapId>(9);
  BiomeKey desert = std::make_shared<const TestBiomeMapId>(TestBiomeMapId{"Desert"});
  BiomeKey lowerDesert = std::make_shared<const TestBiomeMapId>(TestBiomeMapId{"desert"});
};

TEST_F(MapConfigurationTest, CourseBeforeBiomeBeforeDefault) {
  engine::LogCapture capture;
  ImpactConfiguration config;
  config.SetDefault("default");
  config.BiomeMappingsTable().Add(desert, "desert");
  EXPECT_EQ(config.GetConfiguration(7, "Desert"), "desert");
  config.CourseMappingsTable().Add(course7, "course 7");
  EXPECT_EQ(config.GetConfiguration(7, "Desert"), "course 7");
  // Course 8 has no entry, so the search falls through to the biome; with an unknown biome as well
  // it ends at the default.
  EXPECT_EQ(config.GetConfiguration(8, "Desert"), "desert");
  EXPECT_EQ(config.GetConfiguration(8, "Forest"), "default");
  // Falling back is a normal outcome and must not write to the log.
  EXPECT_TRUE(capture.Texts().empty());
}

TEST_F(MapConfigurationTest, BiomeNamesMatchExactly) {
  ImpactConfiguration config;
  config.SetDefault("default");
  config.BiomeMappingsTable().Add(lowerDesert, "lower");
  EXPECT_EQ(config.GetConfiguration(7, "Desert"), "default");
  EXPECT_EQ(config.GetConfiguration(7, "desert"), "lower");
  EXPECT_EQ(config.GetConfiguration(7, ""), "default");
}

// Id assets are keys by identity: two with the same course id are two entries, and the
// one listed first answers.
TEST_F(MapConfigurationTest, TheFirstListedOfEqualCourseIdsWins) {
  OverrideConfiguration config;
  auto& table = config.CourseMappingsTable();
  table.keyValuePairs = {{course9, "nine"}, {otherCourse7, "listed first"}, {course7, "listed second"}};
  // Writing the pair list does not go through Add, so this call has to follow before the table is
  // read.
  table.OnAfterDeserialize();
  EXPECT_EQ(table.Count(), 3u);
  EXPECT_EQ(config.GetConfiguration(7), "listed first");
  EXPECT_EQ(config.GetConfiguration(9), "nine");
  EXPECT_EQ(config.GetConfiguration(1), "");  // the default may be absent

  ImpactConfiguration map;
  // The two assets swap places compared with the table above. Together the cases show that list
  // order decides, and not the object or its address.
  map.CourseMappingsTable().keyValuePairs = {{course7, "listed first"}, {otherCourse7, "listed second"}};
  map.CourseMappingsTable().OnAfterDeserialize();
  EXPECT_EQ(map.GetConfiguration(7, "x"), "listed first");
}

}  // namespace
}  // namespace Talvik::Test
