/*
 * Runs panels through real frames and checks where they stand, when their callbacks come and
 * whether the canvas is on. The fixture starts a scene, builds a canvas and hands out configured
 * panels; the tests then call show and hide and advance time in fixed steps, usually 0.02 s.
 * IsHidden changes as soon as a call is made, while the canvas goes off only at the end of a timed
 * hide. The last test covers the progress tracker, which needs no panel.
 */
#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/fx/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/shared/ui/AnimatedPanel.h"
#include "src/shared/ui/UIAnimatedPanelBehavior.h"

namespace Talvik::Shared {
namespace {

using engine::Vector2;
using Side = AnimatedPanel::SideToHide;

// A 1000 x 2000 canvas holding one 200 x 100 panel anchored at its left edge's middle.
class AnimatedPanelTest : public Test::ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    // Tweens advance with the frames, so without this hook the panels would not slide.
    engine::Tweens::InstallFrameHook();
    engine::SceneManager::RegisterScene("Panels", [](engine::Scene&) { engine::GameObject::Create("Root"); });
    ASSERT_TRUE(engine::Runtime::Start("Panels"));
    auto* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvas = canvasObject->GetComponent<engine::Canvas>();
    canvasRect = canvasObject->GetComponent<engine::RectTransform>();
    // Adds a rect only if the canvas object has none yet.
    if (!canvasRect) canvasRect = canvasObject->AddComponent<engine::RectTransform>();
    canvasRect->SetSizeDelta(Vector2(1000, 2000));
  }
  void TearDown() override {
    // Tweens still running refer to panels of this test, so they are dropped before the base takes
    // the scene down.
    engine::Tweens::Clear();
    ComponentTest::TearDown();
  }

  // Builds a panel under the shared canvas, shown at x = 40. The pivot sits on its left edge, so
  // hiding it to the left means x = -200, its own width beyond the canvas edge.
  AnimatedPanel* MakePanel(Side enter, Side exit, bool fade = false, bool hideOnAwake = true) {
    auto* object = engine::GameObject::Create("Panel", canvasRect);
    // Kept inactive until the fields below are filled, because the panel reads them, _hideOnAwake
    // among them, when it wakes.
    object->SetActive(false);
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (!rect) rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin(Vector2(0, 0.5f));
    rect->SetAnchorMax(Vector2(0, 0.5f));
    rect->SetPivot(Vector2(0, 0.5f));
    rect->SetSizeDelta(Vector2(200, 100));
    rect->SetAnchoredPosition(Vector2(40, 0));
    auto* group = object->AddComponent<engine::CanvasGroup>();
    auto* panel = object->AddComponent<AnimatedPanel>();
    panel->_rectTransform = rect;
    panel->_canvasGroup = group;
    panel->_canvasRectTransform = canvasRect;
    panel->_startingHiddenSide = enter;
    panel->_endingHiddenSide = exit;
    panel->_animateAlpha = fade;
    panel->_hideOnAwake = hideOnAwake;
    object->SetActive(true);
    return panel;
  }
  static Vector2 Position(AnimatedPanel* p) { return p->_rectTransform->anchoredPosition(); }

  engine::Canvas* canvas = nullptr;
  // Parent of the panels and the rect they measure their hidden positions against.
  engine::RectTransform* canvasRect = nullptr;
};

TEST_F(AnimatedPanelTest, HiddenOnItsFirstFrameThenSlidesInAndOutOnTime) {
  AnimatedPanel* panel = MakePanel(Side::Left, Side::Left);
  Frames(1);
  // Hiding on wake also switches the canvas off, and the panel is parked far above the canvas for
  // the time being.
  EXPECT_TRUE(panel->IsHidden);
  EXPECT_FALSE(canvas->enabled());
  EXPECT_EQ(Position(panel), Vector2(0, 10000));  // no hidden position computed yet

  bool shown = false;
  // The start position is worked out in this call, so the panel already stands at the edge before
  // the next frame.
  panel->ShowPanel(0.5f, [&] { shown = true; });
  EXPECT_TRUE(canvas->enabled());
  EXPECT_EQ(Position(panel), Vector2(-200, 0));  // just beyond the left edge
  Frames(15, 0.02f);                              // 0.3 s
  EXPECT_FALSE(shown);
  EXPECT_GT(Position(panel).x, -200);
  EXPECT_LT(Position(panel).x, 40);
  // Together 30 frames make 0.6 s, past the 0.5 s of the slide.
  Frames(15, 0.02f);
  EXPECT_TRUE(shown);
  EXPECT_NEAR(Position(panel).x, 40, 1e-3);

  bool hidden = false;
  panel->HidePanel(0.5f, [&] { hidden = true; });
  EXPECT_TRUE(panel->IsHidden);
  EXPECT_TRUE(canvas->enabled());  // off only when the slide has ended
  Frames(30, 0.02f);
  EXPECT_TRUE(hidden);
  EXPECT_FALSE(canvas->enabled());
  EXPECT_NEAR(Position(panel).x, -200, 1e-3);
}

// The two calls differ at zero time: a hide ends inside the call, whereas a show reports its end
// on a later frame. Callers cannot count on a show callback having run when ShowPanel returns.
TEST_F(AnimatedPanelTest, ZeroTimeHideCallsBackBeforeReturningAndZeroTimeShowOnALaterFrame) {
  AnimatedPanel* panel = MakePanel(Side::Up, Side::Down);
  Frames(1);
  int hideEnds = 0, showEnds = 0;
  panel->HidePanel(0, [&] { ++hideEnds; });
  EXPECT_EQ(hideEnds, 1);
  panel->ShowPanel(0, [&] { ++showEnds; });
  EXPECT_EQ(showEnds, 0);
  Frames(1);
  EXPECT_EQ(showEnds, 1);
}

// The show starts 0.1 s into a hide of 0.4 s. The hide is not cancelled: it waits out its time and
// calls back, but finds the panel shown again and must leave the canvas, alpha and raycasts on.
TEST_F(AnimatedPanelTest, AShowDuringAHideWaitKeepsTheCanvasOnAndTheHideStillCallsBack) {
  AnimatedPanel* panel = MakePanel(Side::Left, Side::Left, true);
  Frames(1);
  panel->ShowPanel(0);
  Frames(1);
  bool hideEnded = false, hiddenAtEnd = true;
  panel->HidePanel(0.4f, [&] {
    hideEnded = true;
    // Read inside the callback to prove that the later show had already taken effect when the hide
    // ended.
    hiddenAtEnd = panel->IsHidden;
  });
  Frames(5, 0.02f);
  panel->ShowPanel(0.1f);
  // 0.6 s, enough for the remaining 0.3 s of the hide and for the whole show.
  Frames(30, 0.02f);
  EXPECT_TRUE(hideEnded);
  EXPECT_FALSE(hiddenAtEnd);
  EXPECT_TRUE(canvas->enabled());
  EXPECT_FLOAT_EQ(panel->_canvasGroup->alpha(), 1.0f);
  EXPECT_TRUE(panel->_canvasGroup->blocksRaycasts);
}

// The hide begins after the duration less the animation time: 3.0 - 0.4 = 2.6 s, plus 0.4 s of
// hiding, ends at 3.0 s. With 0.5 - 1.0 the wait is negative and counts as none, so only the 1.0 s
// hide remains.
TEST_F(AnimatedPanelTest, ShowThenHideTiming) {
  struct Case {
    float animation, duration, endAfter;
  };
  // The defaults; and a duration shorter than the animation (the first wait is negative).
  for (Case c : {Case{0.4f, 3.0f, 3.0f}, Case{1.0f, 0.5f, 1.0f}}) {
    SCOPED_TRACE(c.duration);
    AnimatedPanel* panel = MakePanel(Side::Left, Side::Right);
    Frames(1);
    float start = engine::Time::time(), endedAt = -1;
    panel->ShowThenHidePanel(c.animation, c.duration, [&] { endedAt = engine::Time::time() - start; });
    EXPECT_FALSE(panel->IsHidden);
    Frames(250, 0.02f);
    // The end falls on a frame, so the tolerance leaves room for two steps of 0.02 s.
    EXPECT_NEAR(endedAt, c.endAfter, 0.05f);
    EXPECT_TRUE(panel->IsHidden);
    EXPECT_FALSE(canvas->enabled());
    // Removed at once, so the next case has the canvas to itself.
    engine::Object::DestroyImmediate(panel->gameObject());
  }
}

// Two mistakes at once: the canvas rect has no Canvas, and only the starting side is set. Both are
// logged, and showing the panel must still reach its callback.
TEST_F(AnimatedPanelTest, SetupErrorsAreLoggedAndThePanelStillWorks) {
  engine::LogCapture capture;
  auto* object = engine::GameObject::Create("Orphan");
  object->SetActive(false);
  auto* rect = object->AddComponent<engine::RectTransform>();
  auto* panel = object->AddComponent<AnimatedPanel>();
  panel->_rectTransform = rect;
  panel->_canvasRectTransform = rect;  // no canvas there
  panel->_startingHiddenSide = Side::Up;
  object->SetActive(true);
  Frames(1);
  EXPECT_TRUE(capture.Contains("AnimatedPanel for Orphan has _disableCanvasOnHide set to true, but _canvasRectTransform does not have a Canvas component."));
  EXPECT_TRUE(capture.Contains("AnimatedPanel for Orphan: StartingHiddenSide or EndingHiddenSide is set but not both"));
  bool ended = false;
  panel->ShowPanel(0, [&] { ended = true; });
  Frames(1);
  EXPECT_TRUE(ended);
}

// The behaviour is added without any settings, so the times checked here are its defaults: 0.4 s
// to show and 3.0 s for show and hide together.
TEST_F(AnimatedPanelTest, BehaviourDefaultsAndStoppingAPendingShow) {
  AnimatedPanel* panel = MakePanel(Side::Left, Side::Left);
  auto* behaviour = panel->gameObject()->AddComponent<UIAnimatedPanelBehavior>();
  Frames(1);
  float start = engine::Time::time(), shownAt = -1, goneAt = -1;
  behaviour->ShowPanel([&] { shownAt = engine::Time::time() - start; });
  Frames(30, 0.02f);
  EXPECT_NEAR(shownAt, 0.4f, 0.03f);  // the default animation length

  start = engine::Time::time();
  behaviour->ShowThenHidePanel([&] { goneAt = engine::Time::time() - start; });
  Frames(200, 0.02f);
  EXPECT_NEAR(goneAt, 3.0f, 0.05f);

  bool dropped = true;
  behaviour->ShowPanel([&] { dropped = false; });
  behaviour->StopAllCoroutinesAndHide();
  // 0.8 s is twice the default show time, so a callback that had survived the stop would have come
  // by now.
  Frames(40, 0.02f);
  EXPECT_TRUE(dropped);
  EXPECT_TRUE(panel->IsHidden);
  EXPECT_FALSE(canvas->enabled());
}

// Progress is elapsed time over the length and is not capped: 0.5 / 2 = 0.25, 1.0 / 2 = 0.5, then
// 2.05 / 2 = 1.025. The frame that passes the end reports twice, which makes four reports from
// three frames.
TEST_F(AnimatedPanelTest, ProgressIsReportedEachFrameAndTheLastValueTwice) {
  auto* object = engine::GameObject::Create("Tracker");
  auto* tracker = object->AddComponent<ProgressTracker>();
  Frames(1, 0.5f);
  std::vector<float> reports;
  tracker->StartTracking(2, [&](float p) { reports.push_back(p); });
  tracker->StartTracking(5, [&](float) { ADD_FAILURE() << "a second tracking is ignored"; });
  Frames(2, 0.5f);
  Frames(1, 1.05f);
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_FLOAT_EQ(reports[0], 0.25f);
  EXPECT_FLOAT_EQ(reports[1], 0.5f);
  EXPECT_NEAR(reports[2], 1.025f, 1e-4);
  EXPECT_EQ(reports[3], reports[2]);
  EXPECT_FALSE(tracker->IsTracking);
}

}  // namespace
}  // namespace Talvik::Shared
