/*
 * Checks when routines resume within a frame, what ends them, and that an owner's routines do not
 * disturb those of others. Runner's routines append labels stamped with the current frame count,
 * so an expected list fixes both the order and the frame of every step. StartCoroutine runs a
 * routine up to its first wait, and the scheduler then resumes it in later frames, after Update
 * and before LateUpdate unless it waits for the end of the frame. RoutineScheduler::ActiveCount
 * shows whether ended routines are really gone.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/Log.h"

namespace engine::test {
namespace {

class RoutineTest : public CoreTest {};

struct Runner : Behaviour {
  std::vector<std::string> steps;
  Routine Counting(float seconds) {
    steps.push_back("first@" + std::to_string(Time::frameCount()));
    co_await WaitForSeconds(seconds);
    steps.push_back("after@" + std::to_string(Time::frameCount()));
  }
  // Notes before it waits, so the first tick belongs to the frame in which it was started.
  Routine EveryFrame() {
    while (true) {
      steps.push_back("tick@" + std::to_string(Time::frameCount()));
      co_await NextFrame();
    }
  }
  Routine Child() {
    co_await WaitFrames(2);
    steps.push_back("child done@" + std::to_string(Time::frameCount()));
  }
  // The child is started as a routine of its own, and the parent waits on its handle.
  Routine Parent() {
    co_await StartCoroutine(Child());
    steps.push_back("parent resumed@" + std::to_string(Time::frameCount()));
  }
  Routine EndOfFrame() {
    co_await WaitForEndOfFrame();
    steps.push_back("end@" + std::to_string(Time::frameCount()));
  }
  Routine Throws() {
    // Puts the error into a resumed step, so it arises in the scheduler and not inside
    // StartCoroutine.
    co_await NextFrame();
    throw std::runtime_error("routine failed");
  }
  // Marks the end of the ordinary updates, which lets a test tell whether a resume came before or
  // after them.
  void LateUpdate() override { steps.push_back("late@" + std::to_string(Time::frameCount())); }
};

TEST_F(RoutineTest, FirstStepRunsInsideStartCoroutine) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  r->StartCoroutine(r->Counting(1));
  // No frame has run, so the count is still 0 and the step can only have come from the call
  // itself.
  EXPECT_EQ(r->steps, (std::vector<std::string>{"first@0"}));
}

TEST_F(RoutineTest, ZeroSecondWaitResumesOnALaterFrame) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  // Moves the frame count to 1, and the clear below then drops the "late@1" this frame left.
  Frames(1);
  r->steps.clear();
  r->StartCoroutine(r->Counting(0));
  EXPECT_EQ(r->steps, (std::vector<std::string>{"first@1"}));
  Frames(1);
  // Resumed after Update, before LateUpdate.
  EXPECT_EQ(r->steps, (std::vector<std::string>{"first@1", "after@2", "late@2"}));
}

TEST_F(RoutineTest, SecondsFollowScaledTime) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  r->StartCoroutine(r->Counting(0.1f));
  // Set after the wait has begun, and it still stretches it: the wait follows the scaled clock as
  // it advances.
  Time::SetTimeScale(0.5f);
  Frames(9, 0.02f);  // 0.09 s of scaled time
  EXPECT_EQ(r->steps.size(), 10u);  // first + 9 late updates
  // These are frames 10 and 11, and the wait ends in the second of them.
  Frames(2, 0.02f);
  EXPECT_NE(std::find(r->steps.begin(), r->steps.end(), "after@11"), r->steps.end());
}

TEST_F(RoutineTest, RoutinesStopWhenTheirOwnerIsDisabledOrDestroyed) {
  GameObject* go = GameObject::Create("r");
  auto* r = go->AddComponent<Runner>();
  r->StartCoroutine(r->EveryFrame());
  Frames(2);
  EXPECT_EQ(RoutineScheduler::ActiveCount(), 1u);
  // The routine is gone at once, without waiting for a frame.
  r->SetEnabled(false);
  EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
  r->SetEnabled(true);
  r->StartCoroutine(r->EveryFrame());
  // Destruction is deferred, so a frame has to pass before the count is read.
  Object::Destroy(go);
  Frames(1);
  EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  GameObject* go = GameObject::Create("r");
  auto* r = go->AddComponent<Runner>();
  go->SetActive(false);
  LogCapture capture;
  Coroutine c = r->StartCoroutine(r->EveryFrame());
  // The caller still gets a usable handle, already done. The empty list shows that not even the
  // first step ran.
  EXPECT_TRUE(c.IsDone());
  EXPECT_TRUE(r->steps.empty());
  EXPECT_TRUE(capture.ContainsSubstring("is inactive"));
}

TEST_F(RoutineTest, ParentWaitingForAChildResumesInTheFrameTheChildEnds) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  Frames(1);
  r->steps.clear();
  r->StartCoroutine(r->Parent());
  Frames(2);
  // Started after frame 1, the child's two frames are 2 and 3. The parent resumes right behind it
  // in frame 3, before LateUpdate.
  std::vector<std::string> expected{"late@2", "child done@3", "parent resumed@3", "late@3"};
  EXPECT_EQ(r->steps, expected);
}

TEST_F(RoutineTest, EndOfFrameWaitResumesInTheSameFrameAfterLateUpdate) {
  // Starts the wait from Update, in the middle of a frame, so that the end of that same frame is
  // still ahead.
  struct Starter : Runner {
    void Update() override {
      if (Time::frameCount() == 1) StartCoroutine(EndOfFrame());
    }
  };
  auto* r = GameObject::Create("r")->AddComponent<Starter>();
  Frames(1);
  EXPECT_EQ(r->steps, (std::vector<std::string>{"late@1", "end@1"}));
}

TEST_F(RoutineTest, AnErrorInARoutineIsLoggedAndEndsOnlyThatRoutine) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  // Fails in frame 1. EveryFrame, started after it, must live on and is the one routine counted at
  // the end.
  r->StartCoroutine(r->Throws());
  r->StartCoroutine(r->EveryFrame());
  LogCapture capture;
  Frames(2);
  EXPECT_TRUE(capture.Contains("routine failed"));
  EXPECT_EQ(RoutineScheduler::ActiveCount(), 1u);
}

TEST_F(RoutineTest, StopCoroutineFromInsideItself) {
  struct SelfStopper : Behaviour {
    Coroutine self;
    int steps = 0;
    Routine Body() {
      while (true) {
        ++steps;
        // The first step runs inside StartCoroutine, before `self` is assigned, so the handle can
        // be used from step 2 on. That step runs on to its wait and is not resumed, which leaves
        // the count at 2.
        if (steps == 2) StopCoroutine(self);
        co_await NextFrame();
      }
    }
  };
  auto* s = GameObject::Create("s")->AddComponent<SelfStopper>();
  s->self = s->StartCoroutine(s->Body());
  Frames(3);
  EXPECT_EQ(s->steps, 2);
  EXPECT_TRUE(s->self.IsDone());
}

TEST_F(RoutineTest, StoppingOneOwnersRoutinesLeavesTheOthersRunning) {
  auto* a = GameObject::Create("a")->AddComponent<Runner>();
  auto* b = GameObject::Create("b")->AddComponent<Runner>();
  a->StartCoroutine(a->EveryFrame());
  a->StartCoroutine(a->Counting(10));
  b->StartCoroutine(b->EveryFrame());
  Frames(1);
  EXPECT_EQ(RoutineScheduler::ActiveCount(), 3u);
  // Ends both of a's routines, the endless one and the one with ten seconds to wait, and leaves
  // b's.
  a->StopAllCoroutines();
  EXPECT_EQ(RoutineScheduler::ActiveCount(), 1u);
  b->steps.clear();
  Frames(2);
  EXPECT_EQ(b->steps, (std::vector<std::string>{"tick@2", "late@2", "tick@3", "late@3"}));
  // Finished routines leave their owner's list: starting and ending many costs nothing later.
  for (int i = 0; i < 100; ++i) a->StartCoroutine(a->Counting(0));
  // One frame is enough to end all hundred zero waits, leaving just b's routine.
  Frames(1);
  EXPECT_EQ(RoutineScheduler::ActiveCount(), 1u);
  b->SetEnabled(false);
  EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
}

TEST_F(RoutineTest, StopAllFromInsideOneOfItsOwnRoutines) {
  struct Stopper : Behaviour {
    int after = 0;
    Routine Other() {
      while (true) {
        co_await NextFrame();
        ++after;
      }
    }
    Routine StopsAll() {
      co_await NextFrame();
      // Called from a running routine, whose state must not be freed under it. Other is stopped
      // before its first increment, so the total stays at the 1 added on the next line.
      StopAllCoroutines();
      ++after;  // the current step still ends; the routine is then freed
      co_await NextFrame();
      ++after;
    }
  };
  auto* s = GameObject::Create("s")->AddComponent<Stopper>();
  s->StartCoroutine(s->StopsAll());
  s->StartCoroutine(s->Other());
  Frames(3);
  EXPECT_EQ(s->after, 1);
  EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine::test
