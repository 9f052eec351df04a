/*
 * Drives whole frames and checks how Runtime orders its phases, the hooks placed in them and the
 * fixed steps. Engine callbacks and hooks write into one shared Recorder journal, so comparing
 * that list with an expected one proves the order across both. The fixture keeps the tokens of
 * added hooks and removes them after the test body, while Stepper supplies the engine's side:
 * start, fixed steps and a routine. The remaining tests cover hooks that change the hook list,
 * throw, or call back into Frame.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/Log.h"

namespace engine::test {
namespace {

using Journal = std::vector<std::string>;

class PhaseTest : public CoreTest {
 protected:
  void TearDown() override {
    // Some hooks capture locals of the test body by reference, and those are gone by now, so no
    // frame may run before this loop is done.
    for (int token : _tokens) Runtime::RemovePhaseHook(token);
    CoreTest::TearDown();
  }
  // The hook owns its label, so callers may pass temporaries. Hooks of equal priority keep the
  // order of these calls.
  void Hook(Runtime::Phase phase, std::string label, int priority = 0) {
    _tokens.push_back(Runtime::AddPhaseHook(
        phase, [label = std::move(label)] { Recorder::Journal().push_back(label); }, priority));
  }
  std::vector<int> _tokens;
};

class Stepper : public Recorder {
 public:
  using Recorder::Recorder;
  std::vector<float> fixedDeltas;

 protected:
  void FixedUpdate() override {
    Note("FixedUpdate");
    // Inside a fixed step deltaTime reads the step length and not the frame's delta, which
    // FixedStepsCatchUpAtMostAThirdOfASecond relies on.
    fixedDeltas.push_back(Time::deltaTime());
  }
  // Waits before its first note, so starting it writes nothing. Started in frame 1, it first notes
  // "Routine" in frame 2.
  Routine Tick() {
    while (true) {
      co_await NextFrame();
      Note("Routine");
    }
  }
  void Start() override {
    Note("Start");
    StartCoroutine(Tick());
  }
};

TEST_F(PhaseTest, PhasesRunInTheirOrderWithTheEnginesWorkFirst) {
  using P = Runtime::Phase;
  const std::pair<P, const char*> phases[] = {
      {P::HostMessages, "HostMessages"}, {P::Start, "Start"},           {P::FixedUpdate, "FixedUpdate"},
      {P::Update, "Update"},             {P::Routines, "Routines"},     {P::LateUpdate, "LateUpdate"},
      {P::CameraRig, "CameraRig"},       {P::UILayout, "UILayout"},     {P::PreRender, "PreRender"},
      {P::Render, "Render"},             {P::PostRender, "PostRender"}, {P::EndOfFrame, "EndOfFrame"},
      {P::Destroy, "Destroy"},           {P::SceneLoad, "SceneLoad"}};
  // Added in reverse, so only the phase order can put them right.
  for (auto it = std::rbegin(phases); it != std::rend(phases); ++it) Hook(it->first, std::string("hook.") + it->second);
  GameObject::Create("s")->AddComponent<Stepper>("s");
  // Drops the Awake and OnEnable notes made while the component was added, so the journal starts
  // with the first frame.
  Recorder::Journal().clear();
  // A delta of 0.02 gives exactly one fixed step a frame. Each frame then leaves 18 entries, 14
  // hooks and 4 from the Stepper: s.Start appears in the first frame and s.Routine in the second.
  Frames(2, 0.02f);
  Journal expected = {"hook.HostMessages", "s.Start",       "hook.Start",      "s.FixedUpdate", "hook.FixedUpdate",
                      "s.Update",          "hook.Update",   "hook.Routines",   "s.LateUpdate",  "hook.LateUpdate",
                      "hook.CameraRig",    "hook.UILayout", "hook.PreRender",  "hook.Render",   "hook.PostRender",
                      "hook.EndOfFrame",   "hook.Destroy",  "hook.SceneLoad",  "hook.HostMessages", "hook.Start",
                      "s.FixedUpdate",     "hook.FixedUpdate", "s.Update",     "hook.Update",   "s.Routine",
                      "hook.Routines",     "s.LateUpdate",  "hook.LateUpdate", "hook.CameraRig", "hook.UILayout",
                      "hook.PreRender",    "hook.Render",   "hook.PostRender", "hook.EndOfFrame", "hook.Destroy",
                      "hook.SceneLoad"};
  EXPECT_EQ(Recorder::Journal(), expected);
}

// Lower priority runs first: -5, then the two zeros as added, then 10.
TEST_F(PhaseTest, HooksRunByPriorityThenInTheOrderAdded) {
  Hook(Runtime::Phase::Render, "late", 10);
  Hook(Runtime::Phase::Render, "first-zero");
  Hook(Runtime::Phase::Render, "early", -5);
  Hook(Runtime::Phase::Render, "second-zero");
  Frames(1);
  EXPECT_EQ(Recorder::Journal(), (Journal{"early", "first-zero", "second-zero", "late"}));
}

TEST_F(PhaseTest, HooksAddedOrRemovedDuringTheirPhaseTakeEffectNextRun) {
  int removedToken = 0;
  _tokens.push_back(Runtime::AddPhaseHook(Runtime::Phase::Update, [&] {
    Recorder::Journal().push_back("a");
    // Runs in the first frame only. "removed" is next in line in that same phase, yet it leaves no
    // entry, so a removal already counts for the run in progress. "added" waits for frame 2, which
    // gives a, then a, added.
    if (removedToken) {
      Runtime::RemovePhaseHook(removedToken);
      // Without this the second frame would enter the branch again and add another hook.
      removedToken = 0;
      Hook(Runtime::Phase::Update, "added");
    }
  }));
  removedToken = Runtime::AddPhaseHook(Runtime::Phase::Update, [] { Recorder::Journal().push_back("removed"); });
  Frames(2);
  EXPECT_EQ(Recorder::Journal(), (Journal{"a", "a", "added"}));
}

TEST_F(PhaseTest, FixedStepsCatchUpAtMostAThirdOfASecond) {
  struct Case {
    float dt;
    int frames;
    int steps;
  };
  const Case cases[] = {
      {0.02f, 3, 3},        // one step a frame
      {0.01f, 4, 2},        // every other frame
      {0.05f, 2, 5},        // 2, then 3 with the carried 0.01
      {1.0f, 1, 16},        // capped at 1/3 s: 16 steps of 0.02
      {0.0f, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dt);
    // Each case needs a fresh start, as time carried over from the case before would change its
    // step count.
    Reset();
    auto* s = GameObject::Create("s")->AddComponent<Stepper>("s");
    Frames(c.frames, c.dt);
    EXPECT_EQ(static_cast<int>(s->fixedDeltas.size()), c.steps);
    // The step stays 0.02 whatever the frame's delta is, even for the capped frame of 1.0.
    for (float d : s->fixedDeltas) EXPECT_FLOAT_EQ(d, 0.02f);
  }
  // No Reset is needed first, because the last case ran on a zero delta and left nothing carried.
  // Four frames of 0.02 at half speed add up to 0.04, which is two steps.
  Time::SetTimeScale(0.5f);
  auto* slow = GameObject::Create("slow")->AddComponent<Stepper>("slow");
  Frames(4, 0.02f);
  EXPECT_EQ(slow->fixedDeltas.size(), 2u);  // scaled time drives the steps
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.01f);  // outside a fixed step the frame's own delta
}

// The Update hook calls Frame while a frame is running. Were the call let through, the hook would
// run again inside itself and maxDepth would pass 1. The frame count of 1 shows that the refused
// call does not count as a frame.
TEST_F(PhaseTest, AFrameInsideAFrameIsRefused) {
  int depth = 0, maxDepth = 0;
  _tokens.push_back(Runtime::AddPhaseHook(Runtime::Phase::Update, [&] {
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    Runtime::Frame(0.02f);
    --depth;
  }));
  LogCapture capture;
  Frames(1);
  EXPECT_EQ(maxDepth, 1);
  EXPECT_EQ(Time::frameCount(), 1);
  EXPECT_TRUE(capture.ContainsSubstring("called from inside a frame"));
  EXPECT_FALSE(Runtime::InFrame());
}

// Both hooks have priority 0, so the throwing one runs first and "after" proves that the rest of
// the phase still runs.
TEST_F(PhaseTest, AnEscapingHookIsLoggedAndTheFrameGoesOn) {
  _tokens.push_back(Runtime::AddPhaseHook(Runtime::Phase::PreRender, [] { throw std::runtime_error("boom"); }));
  Hook(Runtime::Phase::PreRender, "after");
  LogCapture capture;
  Frames(1);
  EXPECT_TRUE(capture.ContainsSubstring("boom"));
  EXPECT_EQ(Recorder::Journal(), (Journal{"after"}));
}

}  // namespace
}  // namespace engine::test
