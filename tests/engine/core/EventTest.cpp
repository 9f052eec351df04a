/*
 * Fixes the rules of Event that callers rely on: handlers run in the order they were added,
 * duplicates included, and each raise works on the list as it stood when it began. Handlers may
 * therefore add, remove or raise from inside a call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
namespace {

TEST(EventTest, HandlersRunInSubscriptionOrderAndMayBeAddedTwice) {
  Event<int> event;
  std::vector<std::string> calls;
  auto handler = [&](int v) { calls.push_back("h" + std::to_string(v)); };
  event += handler;
  event += [&](int v) { calls.push_back("g" + std::to_string(v)); };
  event += handler;
  event.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"h1", "g1", "h1"}));
}

TEST(EventTest, RaiseUsesASnapshotTakenAtRaiseTime) {
  Event<> event;
  std::vector<std::string> calls;
  // Declared before the first handler because that lambda captures it by reference; it is filled
  // in below, before the raise.
  EventToken second;
  EventToken first = event.Add([&] {
    calls.push_back("first");
    event.Remove(second);                               // still runs in this raise
    event.Add([&] { calls.push_back("added"); });      // only in later raises
  });
  second = event.Add([&] { calls.push_back("second"); });
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  event.Remove(first);
  event.Raise();
  // Both original handlers are gone by now, and "added" was subscribed once, during the first
  // raise.
  EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST(EventTest, NestedRaisesAndListenerQueries) {
  Event<int> event;
  int depth = 0;
  int calls = 0;
  event.Add([&](int n) {
    ++calls;
    // Raise(5) calls Raise(4), which calls Raise(3); there depth reaches 3 and the recursion
    // stops, giving 3 calls.
    if (n > 0 && ++depth < 3) event.Raise(n - 1);
  });
  EXPECT_TRUE(event.HasListeners());
  event.Raise(5);
  EXPECT_EQ(calls, 3);
  event.Clear();
  EXPECT_FALSE(event.HasListeners());
  event.Raise(1);  // no listeners: nothing happens
  // Removing a token that was never handed out does nothing.
  event.Remove(EventToken{});
}

}  // namespace
}  // namespace engine
