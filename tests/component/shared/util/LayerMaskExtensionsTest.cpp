/*
 * Checks the bit arithmetic of layer masks: a layer number picks one bit of a signed 32-bit value,
 * and edits return a new mask while the source stays as it was.
 */
#include "src/shared/util/LayerMaskExtensions.h"

#include <gtest/gtest.h>

namespace {

TEST(LayerMaskExtensionsTest, ContainsTestsOneBit) {
  const engine::LayerMask mask(1 << 8);
  EXPECT_TRUE(LayerMaskExtensions::Contains(mask, 8));
  EXPECT_FALSE(LayerMaskExtensions::Contains(mask, 9));
  EXPECT_FALSE(LayerMaskExtensions::Contains(mask, 0));
  // The layer number wraps at 32.
  EXPECT_TRUE(LayerMaskExtensions::Contains(mask, 40));
  EXPECT_TRUE(LayerMaskExtensions::Contains(engine::LayerMask(-1), 31));
  // Layer -1 wraps to 31, the sign bit, so the test for a set bit has to hold for a negative mask
  // value too.
  EXPECT_TRUE(LayerMaskExtensions::Contains(engine::LayerMask(static_cast<std::int32_t>(0x80000000u)), -1));
}

TEST(LayerMaskExtensionsTest, AddAndRemoveEditOnlyTheirBit) {
  const engine::LayerMask mask(1 << 8);
  EXPECT_EQ(LayerMaskExtensions::Add(mask, 8).value, 1 << 8);
  EXPECT_EQ(LayerMaskExtensions::Add(mask, 3).value, (1 << 8) | (1 << 3));
  // Bit 31 joined with bit 8 (0x100) gives 0x80000100, a negative number once stored as a signed
  // int.
  EXPECT_EQ(LayerMaskExtensions::Add(mask, 31).value, static_cast<std::int32_t>(0x80000100u));
  EXPECT_EQ(LayerMaskExtensions::Remove(mask, 8).value, 0);
  EXPECT_EQ(LayerMaskExtensions::Remove(mask, 9).value, 1 << 8);
  EXPECT_EQ(LayerMaskExtensions::Remove(engine::LayerMask(-1), 31).value, 0x7FFFFFFF);
}

}  // namespace
