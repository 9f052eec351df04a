/*
 * Checks how a device's model and memory turn into a performance tier and a memory budget, and
 * which engine settings a tier brings with it. Tier, budget and simulated device are static state,
 * so a test describes the device before it calls the utility, and the fixture resets both classes
 * afterwards. The last two tests only pass arguments to lookups and compare what comes back.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/host/SystemInfo.h"
#include "engine/render/LODGroup.h"
#include "src/shared/display/DisplayManager.h"
#include "src/shared/display/PerformanceTierUtil.h"

namespace Talvik::Shared {
namespace {

using T = PerformanceTier;

class PerformanceTierTest : public ::testing::Test {
 protected:
  // The start-up test expects Unknown before it picks a tier, so a tier left over from another
  // test would break it.
  void TearDown() override {
    PerformanceTierUtil::Reset();
    engine::SystemInfo::Reset();
  }
  static void Device(const char* model, int memory, const char* os = "Android OS 14 / API-34") {
    engine::SystemInfo::Set(model, memory, 8, 2400, os);
  }
};

TEST_F(PerformanceTierTest, MemoryBudgetFloors) {
  // The sizes sit on both sides of the boundary: 4095 is Low, exactly 4096 is Medium and 4097 is
  // already High.
  const std::pair<int, MemoryBudget> cases[] = {
      {4095, MemoryBudget::Low}, {4096, MemoryBudget::Medium}, {4097, MemoryBudget::High}, {0, MemoryBudget::Low}};
  for (auto [mb, want] : cases) {
    Device("Pixel", mb);
    PerformanceTierUtil::InitializeMemoryBudget();
    EXPECT_EQ(PerformanceTierUtil::MemoryBudget(), want) << mb;
  }
}

TEST_F(PerformanceTierTest, StartUpPicksTheLaunchMonitorTierThereAndHighElsewhere) {
  EXPECT_EQ(PerformanceTierUtil::ActivePerformanceTier(), T::Unknown);
  Device("K73", 4096);
  // Starting from 30 and 1 proves that picking the tier writes the 60 and 1.2 expected below.
  engine::Time::SetTargetFrameRate(30);
  engine::LODGroup::lodBias = 1;
  // The Low passed in is overruled by the device: K73 here, High for the Pixel 8 further down.
  PerformanceTierUtil::SetDevicePerformanceTier(T::Low);
  EXPECT_EQ(PerformanceTierUtil::ActivePerformanceTier(), T::K73);
  EXPECT_EQ(PerformanceTierUtil::MemoryBudget(), MemoryBudget::Medium);
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
  EXPECT_FLOAT_EQ(engine::LODGroup::lodBias, 1.2f);
  EXPECT_FLOAT_EQ(DisplayManager::ResolutionMultiplier(), 1.0f);
  Device("Pixel 8", 12000);
  PerformanceTierUtil::SetDevicePerformanceTier(T::Low);
  EXPECT_EQ(PerformanceTierUtil::ActivePerformanceTier(), T::High);
  EXPECT_EQ(PerformanceTierUtil::GetAndroidPerformanceTier(), T::High);
}

TEST_F(PerformanceTierTest, DeveloperCycleAndTheSettingsEachTierReturns) {
  PerformanceTierUtil::SetActivePerformanceTier(T::K73);
  // Settings are compared by address, so each tier must keep returning the same instance.
  const PerformanceTierSettings* k73 = &PerformanceTierUtil::ActivePerformanceSettings();
  std::vector<T> seen;
  std::vector<const PerformanceTierSettings*> settings;
  // Four steps close the cycle: K73 leads to Medium, then Low, High and Medium again, and K73 is
  // not revisited.
  for (int i = 0; i < 4; ++i) {
    PerformanceTierUtil::DeveloperIteratePerformanceTier();
    seen.push_back(PerformanceTierUtil::ActivePerformanceTier());
    settings.push_back(&PerformanceTierUtil::ActivePerformanceSettings());
  }
  EXPECT_EQ(seen, (std::vector<T>{T::Medium, T::Low, T::High, T::Medium}));
  // Four separate instances even though their values are equal.
  EXPECT_NE(settings[0], settings[1]);
  EXPECT_NE(settings[1], settings[2]);
  EXPECT_NE(settings[2], k73);
  EXPECT_EQ(settings[0], settings[3]);
  // Unknown shares the medium instance, which the first step stored in settings[0].
  PerformanceTierUtil::SetActivePerformanceTier(T::Unknown);
  EXPECT_EQ(&PerformanceTierUtil::ActivePerformanceSettings(), settings[0]);  // the medium settings
}

TEST_F(PerformanceTierTest, DeviceIdentifiersAndOperatingSystemText) {
  EXPECT_EQ(PerformanceTierUtil::GetIOSPerformanceTier("iPhone15,2"), T::High);
  EXPECT_EQ(PerformanceTierUtil::GetIOSPerformanceTier("iPad14,11"), T::Medium);
  EXPECT_EQ(PerformanceTierUtil::GetIOSPerformanceTier("iPod9,1"), T::Low);
  EXPECT_EQ(PerformanceTierUtil::GetIOSPerformanceTier("iphone15,2"), T::High);  // unknown (case-sensitive)
  EXPECT_EQ(PerformanceTierUtil::GetIOSPerformanceTier("iPhone1,1 "), T::High);  // compared whole
  EXPECT_EQ(PerformanceTierUtil::GetAndroidVersion("Android OS 14 / API-34 (UP1A)"), 14);
  EXPECT_EQ(PerformanceTierUtil::GetAndroidVersion("Linux 6.1"), 0);
  EXPECT_EQ(PerformanceTierUtil::GetAndroidVersion("Android OS 99999999999"), 0);  // does not fit
}

TEST_F(PerformanceTierTest, TierMembershipTables) {
  // Each pair lowers one argument by one to find its minimum: High fails when 8 becomes 7, Medium
  // when 30 becomes 29.
  EXPECT_TRUE(PerformanceTierUtil::CheckForTierMembership(T::High, 33, 10, 8, 0));
  EXPECT_FALSE(PerformanceTierUtil::CheckForTierMembership(T::High, 33, 10, 7, 0));
  EXPECT_TRUE(PerformanceTierUtil::CheckForTierMembership(T::Medium, 30, 5, 4, 0));
  EXPECT_FALSE(PerformanceTierUtil::CheckForTierMembership(T::Medium, 29, 5, 4, 0));
  EXPECT_TRUE(PerformanceTierUtil::CheckForTierMembership(T::Unknown, 0, 0, 0, 0));
  EXPECT_FALSE(PerformanceTierUtil::CheckForTierMembership(T::K73, 99, 99, 99, 99));  // not in the tables
}

}  // namespace
}  // namespace Talvik::Shared
