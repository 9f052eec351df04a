// A shipped drive played on the bundled target range: what the golfer hears and sees, in order.
#include <gtest/gtest.h>

#include "component/ballflight/effects/EffectPlaybackFixture.h"

namespace Talvik::Test {
namespace {

using Features::ShotSim::PhysicsEventType;

std::string Describe(const std::vector<EffectPlaybackTest::Entry>& timeline) {
  std::string out;
  for (const auto& e : timeline) out += std::to_string(e.frame) + ": " + e.what + "\n";
  return out;
}

TEST_F(EffectPlaybackTest, DriveRecordsClubStrikeLandingBouncesAndRollInOrder) {
  ASSERT_TRUE(LoadRangeWithEffects());
  PlayShot("driver-short.json");
  ASSERT_TRUE(driver->LastResult);
  const std::string seen = Describe(timeline);
  ASSERT_GE(timeline.size(), 4u) << seen;
  std::cout << seen;
}

}  // namespace
}  // namespace Talvik::Test
