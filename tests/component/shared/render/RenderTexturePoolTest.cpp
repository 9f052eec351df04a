// Render textures handed out, returned and handed out again by key, last returned first, and
// hand-out tokens that keep a late return from pooling a texture someone else holds.
#include "src/shared/render/RenderTexturePool.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace Talvik::Test {
namespace {

using Shared::RenderTexturePool;
using engine::RenderTextureFormat;

class RenderTexturePoolTest : public ::testing::Test {
 protected:
  // The pool is static and outlives each test, so it is emptied before and after. Logging is
  // switched off first in TearDown to keep it out of later tests.
  void SetUp() override { RenderTexturePool::Reset(); }
  void TearDown() override {
    RenderTexturePool::SetLoggingEnabled(false);
    RenderTexturePool::Reset();
  }
  static RenderTexturePool::Handout Get(const char* name, int depth = 16, bool mips = false) {
    return RenderTexturePool::Get(name, 64, depth, mips, RenderTextureFormat::ARGB32);
  }
  // Must describe the same size and format as Get() above, otherwise PooledCount would look at
  // another stack.
  static RenderTexturePool::RTKey Key(int depth, bool mips = false) {
    return {64, 64, depth, mips, RenderTextureFormat::ARGB32};
  }
};

TEST_F(RenderTexturePoolTest, SameKeyReusesTheLastReturnedFirstAndRenamesIt) {
  auto a = Get("A"), b = Get("B");
  EXPECT_NE(a.texture, b.texture);
  EXPECT_TRUE(a.texture->IsCreated());
  EXPECT_TRUE(a.texture->memorylessDepth());
  RenderTexturePool::ReturnToPool(a, false);
  RenderTexturePool::ReturnToPool(b, false);
  // B went back last and lies on top, so the next request gets its texture and the one after gets
  // A's.
  EXPECT_EQ(RenderTexturePool::PooledCount(Key(16)), 2u);
  auto c = Get("C"), d = Get("D");
  EXPECT_EQ(c.texture, b.texture);
  EXPECT_EQ(d.texture, a.texture);
  EXPECT_EQ(c.texture->name(), "C");
}

TEST_F(RenderTexturePoolTest, KeysDifferingInDepthOrMipsUseTheirOwnStacks) {
  // Flat and mips share depth 0 and differ only in mipmaps, which is enough to keep them apart.
  auto deep = Get("Deep", 16), flat = Get("Flat", 0), mips = Get("Mips", 0, true);
  RenderTexturePool::ReturnAllActiveTextures();
  EXPECT_EQ(RenderTexturePool::ActiveCount(), 0u);
  EXPECT_EQ(RenderTexturePool::PooledCount(Key(16)), 1u);
  EXPECT_EQ(RenderTexturePool::PooledCount(Key(0)), 1u);
  EXPECT_EQ(RenderTexturePool::PooledCount(Key(0, true)), 1u);
  EXPECT_EQ(Get("Again", 0).texture, flat.texture);
  EXPECT_EQ(Key(16).ToString(), "64x64 d:16 f:ARGB32 mips:False");
}

TEST_F(RenderTexturePoolTest, ReturnsTwiceOrWithDeleteOrWithAStaleTokenNeverPoolTwice) {
  auto a = Get("A");
  RenderTexturePool::ReturnToPool(a, false);
  // The first return ended this hand-out, so the second finds nothing to return and the count
  // stays at 1.
  RenderTexturePool::ReturnToPool(a, false);
  EXPECT_EQ(RenderTexturePool::PooledCount(Key(16)), 1u);

  // Takes A's texture out of the pool, so deleting it leaves the stack empty.
  auto gone = Get("Gone");
  RenderTexturePool::ReturnToPool(gone, true);
  EXPECT_FALSE(gone.texture->IsCreated());
  EXPECT_EQ(RenderTexturePool::PooledCount(Key(16)), 0u);
  EXPECT_NE(Get("Fresh").texture, gone.texture);
  // An empty hand-out is accepted and does nothing.
  RenderTexturePool::ReturnToPool({}, false);
}

TEST_F(RenderTexturePoolTest, ALateReturnAfterAHoleLoadCannotPoolTheTextureItsNewHolderUses) {
  auto oldHolder = Get("ShadowTextureFar");
  RenderTexturePool::ReturnAllActiveTextures();  // the next hole load takes it back
  // Same texture as before but a new token, which is what separates the two holders.
  auto newHolder = Get("ShadowTextureNear");
  ASSERT_EQ(newHolder.texture, oldHolder.texture);
  RenderTexturePool::ReturnToPool(oldHolder, false);  // the old holder is destroyed late
  // The late return is ignored, so the new holder's texture stays active and the request at the
  // end gets a different one.
  EXPECT_EQ(RenderTexturePool::ActiveCount(), 1u);
  EXPECT_EQ(RenderTexturePool::PooledCount(Key(16)), 0u);
  EXPECT_NE(Get("Other").texture, newHolder.texture);
}

TEST_F(RenderTexturePoolTest, StatusLinesOnlyWhenLoggingIsOn) {
  engine::LogCapture capture;
  // Leaves one texture in the pool while logging is off, so that B's request below is a reuse and
  // its line can name A.
  auto a = Get("A");
  RenderTexturePool::ReturnAllActiveTextures();
  EXPECT_TRUE(capture.Texts().empty());
  RenderTexturePool::SetLoggingEnabled(true);
  auto b = Get("B");
  RenderTexturePool::ReturnAllActiveTextures();
  // An emptied stack still counts, hence 0 pooled in 1 stacks.
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"[RTPool] Reused RT 64 d:16 f:ARGB32 from A for B | 0 pooled in 1 stacks, and 1 active",
                                                      "Clearing 1 active RTs for reuse",
                                                      "Released B | 1 pooled in 1 stacks, and 0 active"}));
}

}  // namespace
}  // namespace Talvik::Test
