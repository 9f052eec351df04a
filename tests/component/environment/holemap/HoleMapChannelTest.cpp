/*
 * Checks that the channel's three load events reach only their own listeners, that a token takes a
 * listener off again, and that a TaskCompletionSource keeps the first result it is given.
 */
#include "src/environment/holemap/HoleMapChannelSO.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/environment/holemap/HoleMapExtension.h"

namespace Talvik::Test {
namespace {

using Features::HoleMap::HoleMapChannelSO;
using Features::HoleMap::TaskCompletionSource;

TEST(HoleMapChannelTest, RaisesReachOnlyTheirOwnListenersAndNoneIsHarmless) {
  HoleMapChannelSO channel;
  channel.RaiseOnLoadHoleMapFinished();  // nobody listens: nothing happens
  std::vector<std::string> heard;
  channel.OnLoadHoleMapStarted.Add([&] { heard.push_back("started"); });
  auto token = channel.OnLoadHoleMapFailed.Add([&] { heard.push_back("failed"); });
  // A listener added during a raise does not disturb it.
  channel.OnLoadHoleMapFinished.Add([&] {
    heard.push_back("finished");
    // Finished is raised only once, so "late" would be heard only if the running raise picked up
    // listeners added meanwhile.
    channel.OnLoadHoleMapFinished.Add([&] { heard.push_back("late"); });
  });
  channel.RaiseOnLoadHoleMapStarted();
  channel.RaiseOnLoadHoleMapFinished();
  channel.OnLoadHoleMapFailed.Remove(token);
  channel.RaiseOnLoadHoleMapFailed();
  EXPECT_EQ(heard, (std::vector<std::string>{"started", "finished"}));
}

TEST(HoleMapChannelTest, ACompletionWithFalseStillCounts) {
  TaskCompletionSource signal;
  EXPECT_FALSE(signal.IsCompleted());
  // The argument is the result to carry, while the return value tells whether this call completed
  // the signal; the second call returns false and changes nothing.
  EXPECT_TRUE(signal.TrySetResult(false));
  EXPECT_TRUE(signal.IsCompleted());
  EXPECT_FALSE(signal.TrySetResult(true));
  EXPECT_EQ(signal.Result(), false);
}

}  // namespace
}  // namespace Talvik::Test
