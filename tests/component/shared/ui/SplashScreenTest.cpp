/*
 * Checks which splash screens show and how they leave at the first and at later holes, and how a
 * button tells a short click from a long one. The first-hole flag, the tweens and the input state
 * are static, so the fixture clears them around each test. Fades and press times advance only as
 * frames are stepped, so each frame count times its step of 0.02 s is the time that passes.
 */
#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/fx/Tweens.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Touches.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/shared/ui/SplashScreen.h"

namespace Talvik::Features::UI {
namespace {

using engine::Vector2;

class SplashScreenTest : public Test::ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    // Without this hook no frame would advance the fades.
    engine::Tweens::InstallFrameHook();
    engine::InputSystem::Clear();
    SplashScreenManager::ResetFirstHole();
    engine::SceneManager::RegisterScene("Splash", [](engine::Scene&) { engine::GameObject::Create("Root"); });
    ASSERT_TRUE(engine::Runtime::Start("Splash"));
    // Opens an input frame in each runtime frame, so that touches fed by a test are taken up as
    // frames pass.
    engine::Runtime::AddPhaseHook(engine::Runtime::Phase::HostMessages, [] { engine::InputSystem::BeginFrame(); });
  }
  void TearDown() override {
    engine::Tweens::Clear();
    ComponentTest::TearDown();
    engine::InputSystem::Clear();
    SplashScreenManager::ResetFirstHole();
  }

  // A fading full-screen splash on its own canvas.
  SplashScreen* MakeSplash(const std::string& name) {
    auto* object = engine::GameObject::Create(name);
    object->SetActive(false);
    object->AddComponent<engine::Canvas>();
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (!rect) rect = object->AddComponent<engine::RectTransform>();
    auto* group = object->AddComponent<engine::CanvasGroup>();
    auto* panel = object->AddComponent<Shared::AnimatedPanel>();
    panel->_rectTransform = rect;
    panel->_canvasGroup = group;
    panel->_canvasRectTransform = rect;
    // Makes hiding a gradual fade, which lets a test tell a splash that fades from one that goes
    // at once.
    panel->_animateAlpha = true;
    auto* splash = object->AddComponent<SplashScreen>();
    splash->_animator = panel;
    object->SetActive(true);
    return splash;
  }
  // Looks at the canvas and not at the alpha, so a splash in the middle of its fade still counts
  // as shown.
  static bool Shown(SplashScreen* s) { return s->GetComponent<engine::Canvas>()->enabled(); }
};

TEST_F(SplashScreenTest, FirstHoleShowsTheOpeningSplashAndLaterHolesFadeOnlyTheOrdinaryOnes) {
  auto* manager = engine::GameObject::Create("Splashes")->AddComponent<SplashScreenManager>();
  std::vector<SplashScreen*> splashes{MakeSplash("A"), MakeSplash("B"), MakeSplash("C")};
  for (auto* s : splashes) manager->_splashScreens.push_back(s);
  SplashScreen* opening = MakeSplash("Opening");
  // The opening splash is held apart from the list of ordinary ones.
  manager->_openingHoleSplashScreen = opening;
  Frames(1);
  EXPECT_FALSE(Shown(opening));

  int ends = 0;
  // The -1 stays in place if the callback never runs, so the time check fails too.
  float start = engine::Time::time(), endAt = -1;
  manager->ShowSplashScreen(true, [&] {
    ++ends;
    endAt = engine::Time::time() - start;
  });
  EXPECT_TRUE(Shown(opening));
  // 100 frames of 0.02 s make 2 s, past the expected end at 1.5 s, so a second callback would be
  // counted as well. The tolerance of 0.03 s allows for about one frame.
  Frames(100, 0.02f);
  EXPECT_EQ(ends, 1);  // from the first splash only
  EXPECT_NEAR(endAt, 1.5f, 0.03f);

  // Hiding also ends the first hole, which changes what the next show and hide do.
  manager->HideSplashScreen(true);
  EXPECT_FALSE(SplashScreenManager::FirstHole());
  EXPECT_FALSE(Shown(splashes[0]));  // the first hole's ordinary splashes go at once
  EXPECT_TRUE(Shown(opening));       // the opening one fades
  // 30 frames make 0.6 s, enough for the fade to finish and the canvas to switch off.
  Frames(30, 0.02f);
  EXPECT_FALSE(Shown(opening));

  manager->ShowSplashScreen(false);
  Frames(1);
  EXPECT_TRUE(Shown(splashes[1]));
  EXPECT_FALSE(Shown(opening));  // never again this run
  manager->HideSplashScreen(true);
  EXPECT_TRUE(Shown(splashes[1]));  // later holes fade
  Frames(30, 0.02f);
  EXPECT_FALSE(Shown(splashes[1]));
}

TEST_F(SplashScreenTest, ClickRecognizerTellsShortFromLongFromMoved) {
  auto* r = engine::GameObject::Create("Button")->AddComponent<ButtonClickRecognizer>();
  int shortClicks = 0, longClicks = 0;
  r->OnShortClick.Add([&] { ++shortClicks; });
  r->OnLongClick.Add([&] { ++longClicks; });
  auto at = [](float x, float y) {
    engine::PointerEventData e;
    e.position = Vector2(x, y);
    return e;
  };

  r->OnPointerDown(at(100, 100));
  Frames(25, 0.02f);
  // Held for 0.5 s and released 4 units away: short enough and near enough for a short click.
  r->OnPointerUp(at(104, 100));
  EXPECT_EQ(shortClicks, 1);

  r->OnPointerDown(at(100, 100));
  // 52 frames make 1.04 s, past the long-click time. The release that follows must not add a short
  // click.
  Frames(52, 0.02f);
  EXPECT_EQ(longClicks, 1);  // while still held
  r->OnPointerUp(at(100, 100));
  EXPECT_EQ(shortClicks, 1);

  engine::Touches::Feed(0, engine::TouchPhase::Began, Vector2(100, 100));
  Frames(1);
  r->OnPointerDown(at(100, 100));
  // Only the touch moves, by 11 units, while the pointer events keep one position. The recognizer
  // must therefore follow the touch itself to drop a press that lasts 1.2 s.
  engine::Touches::Feed(0, engine::TouchPhase::Moved, Vector2(111, 100));
  Frames(60, 0.02f);
  r->OnPointerUp(at(100, 100));
  EXPECT_EQ(longClicks, 1);
  EXPECT_EQ(shortClicks, 1);
  // Ends the touch and lets it clear, so the mouse cases below are not judged by it.
  engine::Touches::Feed(0, engine::TouchPhase::Ended, Vector2(111, 100));
  Frames(2);

  r->OnPointerDown(at(100, 100));
  r->OnPointerUp(at(112, 100));  // a mouse released too far away
  r->OnPointerDown(at(100, 100));
  // Leaving the button cancels the press, even though the release is back at the starting point.
  r->OnPointerExit(at(300, 100));
  r->OnPointerUp(at(100, 100));
  // Another 1.2 s shows that no cancelled press is still waiting to become a long click.
  Frames(60, 0.02f);
  EXPECT_EQ(shortClicks, 1);
  EXPECT_EQ(longClicks, 1);
}

}  // namespace
}  // namespace Talvik::Features::UI
