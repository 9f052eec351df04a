/*
 * Checks the path of work between the main thread and the workers. Submit runs a callable on a
 * worker and returns a future, which carries the result or the exception. Post queues a callable
 * for the main thread, and a frame or DrainMainThread runs that queue. Shutdown finishes the
 * submitted work, and the next Submit starts the workers again.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "CoreFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Workers.h"

namespace engine::test {
namespace {

class WorkersTest : public CoreTest {};

TEST_F(WorkersTest, SubmittedWorkRunsOffTheMainThreadAndCarriesResultsAndErrors) {
  EXPECT_GE(Workers::Count(), 1u);
  std::vector<std::future<int>> results;
  for (int i = 0; i < 64; ++i) results.push_back(Workers::Submit([i] { return i * i; }));
  auto where = Workers::Submit([] { return std::this_thread::get_id(); });
  for (int i = 0; i < 64; ++i) EXPECT_EQ(results[static_cast<std::size_t>(i)].get(), i * i);
  EXPECT_NE(where.get(), std::this_thread::get_id());
  auto failing = Workers::Submit([]() -> int { throw std::runtime_error("bad entry"); });
  EXPECT_THROW(failing.get(), std::runtime_error);
}

TEST_F(WorkersTest, PostedResultsComeBackOnTheMainThreadInTheFrame) {
  std::vector<std::string> order;
  GameObject* target = GameObject::Create("target");
  // The callback holds a Ref and tests get() before use, since the object could be gone by the
  // time the frame runs it.
  Ref<GameObject> ref(target);
  // A worker decodes, then hands the result to the main thread to apply to an object.
  Workers::Submit([ref, &order] {
    Workers::Post([ref, &order] {
      order.push_back("applied");
      if (GameObject* go = ref.get()) go->SetName("decoded");
    });
  }).get();
  // The get() above has waited for the worker, so its Post is already queued here and the count
  // below is exactly one.
  int hook = Runtime::AddPhaseHook(Runtime::Phase::Start, [&] { order.push_back("start phase"); });
  EXPECT_EQ(Workers::PendingMainThread(), 1u);
  Frames(1);
  Runtime::RemovePhaseHook(hook);
  EXPECT_EQ(order, (std::vector<std::string>{"applied", "start phase"}));
  EXPECT_EQ(target->name(), "decoded");

  // An escaping error is logged and the rest of the queue still runs.
  int ran = 0;
  Workers::Post([] { throw std::runtime_error("late result"); });
  Workers::Post([&] { ++ran; });
  LogCapture capture;
  // The count covers both callables, including the one that threw.
  EXPECT_EQ(Workers::DrainMainThread(), 2u);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(capture.ContainsSubstring("late result"));
}

TEST_F(WorkersTest, ShutdownFinishesQueuedWorkAndTheNextSubmitStartsAgain) {
  // Atomic, because several workers may increment it at the same time.
  std::atomic<int> done{0};
  for (int i = 0; i < 100; ++i)
    Workers::Submit([&] {
      std::this_thread::sleep_for(std::chrono::microseconds(50));
      ++done;
    });
  Workers::Shutdown();
  EXPECT_EQ(done.load(), 100);
  EXPECT_EQ(Workers::Submit([] { return 7; }).get(), 7);
}

#ifndef NDEBUG
TEST_F(WorkersTest, DebugBuildsRefuseEngineObjectsMadeOffTheMainThread) {
  // The threadsafe style runs the death test in a freshly started process instead of a plain fork,
  // which matters once other threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        GameObject::Create("main");  // this thread is the main one
        std::thread([] { GameObject::Create("worker"); }).join();
      },
      "main thread only");
}
#endif

}  // namespace
}  // namespace engine::test
