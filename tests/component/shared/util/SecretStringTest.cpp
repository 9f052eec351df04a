/*
 * Checks that SecretString tells an absent secret from an empty one, and that moving, taking or
 * wiping leaves the source absent with an empty view.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "src/shared/util/SecretString.h"

namespace Talvik::Test {
namespace {

using Shared::SecretString;

TEST(SecretStringTest, AbsentIsNotEmptyAndEveryHandOverLeavesTheSourceAbsent) {
  EXPECT_FALSE(SecretString().HasValue());
  SecretString empty{std::string()};
  EXPECT_TRUE(empty.HasValue());
  EXPECT_EQ(empty.View(), "");

  std::optional<std::string> answer = "pass-1234";
  SecretString secret(std::move(answer));
  // Moving from a std::optional leaves it engaged, so the constructor has to reset it itself.
  EXPECT_FALSE(answer.has_value());
  EXPECT_EQ(secret.View(), "pass-1234");

  SecretString moved(std::move(secret));
  EXPECT_FALSE(secret.HasValue());
  EXPECT_EQ(secret.View(), "");
  EXPECT_EQ(moved.View(), "pass-1234");

  SecretString assigned;
  assigned = std::move(moved);
  EXPECT_FALSE(moved.HasValue());
  std::optional<std::string> taken = assigned.Take();
  EXPECT_EQ(taken, "pass-1234");
  EXPECT_FALSE(assigned.HasValue());
  EXPECT_FALSE(assigned.Take().has_value());

  // 200 characters do not fit the in-object buffer of the common std::string implementations, so
  // this text lies on the heap.
  SecretString longText(std::string(200, 'k'));
  longText.Wipe();
  EXPECT_FALSE(longText.HasValue());
  EXPECT_EQ(longText.View(), "");
}

}  // namespace
}  // namespace Talvik::Test
