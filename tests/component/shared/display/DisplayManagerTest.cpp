/*
 * Tests how the display manager turns connected displays, screen size, safe area and settings into
 * camera assignments and an announced configuration. The fixture resets the static display, screen
 * and settings state, subscribes to the update event and keeps each configuration with its frame
 * number; Start() then builds a small scene and fetches the manager. The manager polls on every
 * fifth frame and applies a change three frames later, so many tests place a change at a chosen
 * frame and run enough frames for the settle to end. An empty update list is itself a result: it
 * shows that nothing counted as a change.
 */
#include <gtest/gtest.h>

#include "component/shared/display/DisplayScene.h"
#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/host/SystemInfo.h"
#include "engine/input/Display.h"
#include "engine/input/Screen.h"
#include "src/shared/display/DisplayManager.h"
#include "src/shared/display/DisplaySettings.h"
#include "src/shared/host/Cameras.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "engine/render/Shader.h"
#include "src/shared/ui/UITraits.h"

namespace Talvik::Shared {
namespace {

// Sets the system size only; the rendering size is left for the manager to choose.
engine::Display External(int w, int h) {
  engine::Display d;
  d.systemWidth = w;
  d.systemHeight = h;
  return d;
}

class DisplayManagerTest : public Test::ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    // Set after the base set-up so that it stands. An upright 1080 by 2400 screen at 400 dots an
    // inch is the starting point for the tests.
    engine::Screen::SetSize(1080, 2400, 400);
    engine::Display::Reset();
    DisplaySettings::SetExternalDisplayMirrorMode(false);
    DisplaySettings::SetRequestedExternalDisplayScreenSize(ScreenSize());
    // Subscribed before any scene starts, so a configuration announced during start-up would be
    // recorded too.
    token = DisplayManager::OnDisplayConfigUpdated().Add([this](const DisplayConfig& c) {
      updates.push_back(c);
      updateFrames.push_back(engine::Time::frameCount());
    });
  }
  void TearDown() override {
    // Removed first: the event is static and its handler points at this fixture, so a late
    // announcement must not reach it.
    DisplayManager::OnDisplayConfigUpdated().Remove(token);
    ComponentTest::TearDown();
    engine::Display::Reset();
    engine::Screen::Reset();
    engine::SystemInfo::Reset();
    DisplaySettings::SetExternalDisplayMirrorMode(false);
    DisplaySettings::SetRequestedExternalDisplayScreenSize(ScreenSize());
  }

  // Starts a scene with or without the cameras object. The cameras are built before the manager,
  // which reads them when it is created. A failed assertion in here leaves only this helper, not
  // the calling test.
  void Start(bool withCameras = true, bool hdOnTheK73 = false) {
    // The flags are captured by value because the registered builder is kept and may run after
    // this call has returned.
    engine::SceneManager::RegisterScene("Displays", [withCameras, hdOnTheK73](engine::Scene&) {
      if (withCameras) ::Talvik::Test::BuildCamerasObject();
      if (!hdOnTheK73) {
        ::Talvik::Test::BuildDisplayManager();
        return;
      }
      auto* object = engine::GameObject::Create("DisplayManager");
      object->SetActive(false);
      object->AddComponent<DisplayManager>()->_K73UseHdForSingleDisplay = true;  // scene data, before it wakes
      object->SetActive(true);
    });
    ASSERT_TRUE(engine::Runtime::Start("Displays"));
    manager = DisplayManager::Instance();
    ASSERT_NE(manager, nullptr);
  }
  // Both accessors go through the provider on each call, so they can be used only when the scene
  // was started with cameras and while those exist.
  engine::Camera* MainCamera() { return CamerasProvider::Instance()->MainCamera(); }
  engine::Camera* SecondaryCamera() { return CamerasProvider::Instance()->SecondaryCamera(); }

  DisplayManager* manager = nullptr;
  // Filled together by the handler: entry i of the frame list is the frame on which update i
  // arrived.
  std::vector<DisplayConfig> updates;
  std::vector<int> updateFrames;
  engine::EventToken token;
};

TEST_F(DisplayManagerTest, OneDisplayAtStartUsesTheMainCameraAndAnnouncesNothing) {
  Start();
  // Twenty frames take in four polls, so a state wrongly seen as a change would have been
  // announced by now.
  Frames(20);
  EXPECT_EQ(manager->ActiveDisplays(), 1);
  EXPECT_EQ(MainCamera()->targetDisplay, 0);
  EXPECT_TRUE(MainCamera()->enabled());
  EXPECT_FALSE(SecondaryCamera()->enabled());
  EXPECT_TRUE(updates.empty());
  ASSERT_TRUE(manager->CurrentDisplayConfig());
  EXPECT_FALSE(manager->CurrentDisplayConfig()->HasSecondaryDisplay);
  EXPECT_FALSE(manager->CurrentDisplayConfig()->SecondaryDisplayProperties);
}

TEST_F(DisplayManagerTest, ConnectingAndDisconnectingAnExternalDisplayIsAnnouncedOnceEachAfterSettling) {
  Start();
  // Leaves the change between two polls: it is seen three frames from here and applied three after
  // that. The rest of the twenty frames would show up a second announcement.
  Frames(7);
  engine::Display::SetConnected({External(2560, 1440)});
  Frames(20);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updateFrames[0] % 5, 3);  // seen on a fifth frame, applied three frames later
  const DisplayConfig& c = updates[0];
  EXPECT_TRUE(c.HasSecondaryDisplay);
  EXPECT_FALSE(DisplayConfigExtensions::IsPerpsectiveOnPrimaryDisplay(c));
  ASSERT_TRUE(DisplayConfigExtensions::PerspectiveDisplayProperties(c));
  EXPECT_TRUE(DisplayConfigExtensions::PerspectiveDisplayProperties(c)->IsExternalDisplay);
  EXPECT_EQ(DisplayConfigExtensions::PerspectiveDisplayProperties(c)->Camera.get(), MainCamera());
  EXPECT_EQ(DisplayConfigExtensions::NonPerspectiveDisplayProperties(c)->Camera.get(), SecondaryCamera());
  // The main camera moves to the external display, and the secondary camera takes over the
  // built-in screen it has left.
  EXPECT_EQ(MainCamera()->targetDisplay, 1);
  EXPECT_EQ(SecondaryCamera()->targetDisplay, 0);
  EXPECT_TRUE(SecondaryCamera()->enabled());
  // Height is capped at 1080 and the width follows: 2560 * 1080 / 1440 = 1920.
  EXPECT_EQ(engine::Display::Get(1)->renderingWidth, 1920);
  EXPECT_EQ(engine::Display::Get(1)->renderingHeight, 1080);

  // An empty list leaves just the built-in display, so the cameras return to their starting
  // arrangement.
  engine::Display::SetConnected({});
  Frames(20);
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_FALSE(updates[1].HasSecondaryDisplay);
  EXPECT_EQ(manager->ActiveDisplays(), 1);
  EXPECT_EQ(MainCamera()->targetDisplay, 0);
  EXPECT_FALSE(SecondaryCamera()->enabled());
}

TEST_F(DisplayManagerTest, AChangeIsAppliedOnlyOnceItHoldsStill) {
  Start();
  Frames(9);  // the next frame polls
  engine::Display::SetConnected({External(1920, 1080)});
  // The first of these frames polls and sees 1920 by 1080; the second falls within the settle.
  Frames(2);
  engine::Display::SetConnected({External(1280, 720)});  // still moving while settling
  Frames(20);
  ASSERT_EQ(updates.size(), 1u);
  // The size in force at the end of the settle is announced, and the one that started it never is.
  EXPECT_EQ(updates[0].SecondaryDisplayProperties->DisplayWidth, 1280);
}

TEST_F(DisplayManagerTest, MirrorModeDescribesOneDisplay) {
  // Display and mirror mode are set before the start, so they form the initial state and are not a
  // change to announce.
  engine::Display::SetConnected({External(1920, 1080)});
  DisplaySettings::SetExternalDisplayMirrorMode(true);
  Start();
  Frames(20);
  EXPECT_EQ(DisplayManager::DisplayCount(), 1);
  EXPECT_EQ(manager->ActiveDisplays(), 1);
  ASSERT_TRUE(manager->CurrentDisplayConfig());
  EXPECT_TRUE(manager->CurrentDisplayConfig()->MirrorMode);
  EXPECT_FALSE(manager->CurrentDisplayConfig()->SecondaryDisplayProperties);
  // The display is still connected, yet index 1 has no properties, in line with the count of one.
  EXPECT_FALSE(manager->GetDisplayProperties(1));
  EXPECT_TRUE(updates.empty());
}

TEST_F(DisplayManagerTest, ExternalRenderingSizeFromTheRequestAndTheDisplay) {
  struct Case {
    int displayW, displayH, requestW, requestH, wantW, wantH;
  };
  // In these rows a request counts only when both its numbers are above zero. Otherwise the
  // display's own size is used, scaled down if it has more than 1080 lines: 3840 * 1080 / 2160 =
  // 1920.
  const Case cases[] = {
      {1920, 1080, 1280, 720, 1280, 720},   // the request wins
      {1920, 1080, 0, 720, 1920, 1080},     // no width: the display's own size
      {1920, 1080, 1280, 0, 1920, 1080},    // no height: nothing to take an aspect from
      {1920, 1080, 1280, -4, 1920, 1080},
      {3840, 2160, 0, 0, 1920, 1080},       // capped at 1080 lines, aspect kept
      {2560, 1440, 0, 0, 1920, 1080},
      {1280, 720, 0, 0, 1280, 720},
      {1000, 0, 0, 0, 1000, 0},             // a display reporting no height does not divide by it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.displayW) + "x" + std::to_string(c.displayH) + " asked " + std::to_string(c.requestW) +
                 "x" + std::to_string(c.requestH));
    ScreenSize requested;
    requested.width = c.requestW;
    requested.height = c.requestH;
    DisplaySettings::SetRequestedExternalDisplayScreenSize(requested);
    engine::Display::SetConnected({External(c.displayW, c.displayH)});
    Start();
    EXPECT_EQ(manager->ActiveDisplays(), 2);
    EXPECT_EQ(engine::Display::Get(1)->renderingWidth, c.wantW);
    EXPECT_EQ(engine::Display::Get(1)->renderingHeight, c.wantH);
    // Every case needs a new manager, since the size is checked straight after the start. The old
    // runtime and displays go first, then the base set-up runs again.
    Reset();
    engine::Display::Reset();
    // Calls the base version on purpose: this fixture's own SetUp would subscribe a second handler
    // and overwrite the token needed to remove the first.
    ComponentTest::SetUp();
    engine::Screen::SetSize(1080, 2400, 400);
  }
}

TEST_F(DisplayManagerTest, RotatingTheScreenIsAnnounced) {
  Start();
  Frames(6);
  // Swapping the sides makes the width the longer one, hence landscape. The next poll is four
  // frames away, so fifteen frames are ample for it and the settle.
  engine::Screen::SetSize(2400, 1080, 400);
  Frames(15);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].PrimaryDisplayProperties->ViewOrientation, Orientation::Landscape);
}

TEST_F(DisplayManagerTest, ASafeAreaMessageAnnouncesTheNewInsetsOnce) {
  Start();
  Frames(6);
  // Until the host sends a safe area, the insets come from the platform's rectangle and are not
  // marked native.
  EXPECT_FALSE(manager->GetPrimaryDisplayInsets().IsNative);
  UITraits::UpdateSafeArea(R"({"Top": 80, "Bottom": 30, "Left": 0, "Right": 0})");
  Frames(10);
  ASSERT_EQ(updates.size(), 1u);
  Insets insets = manager->GetPrimaryDisplayInsets();
  EXPECT_TRUE(insets.IsNative);
  EXPECT_EQ(insets.Top, 80);
  EXPECT_EQ(insets.Bottom, 30);
}

TEST_F(DisplayManagerTest, InsetsFromThePlatformSafeRectangle) {
  Start();
  Insets full = manager->GetPrimaryDisplayInsets();
  EXPECT_EQ(full.Top + full.Bottom + full.Left + full.Right, 0);
  EXPECT_FALSE(full.IsNative);
  ASSERT_TRUE(engine::Screen::SetSafeArea(engine::Rect(10, 40, 1050, 2300)));
  // Read with no frame in between, so the insets are worked out on the call. Right is 1080 - 10 -
  // 1050 = 20, and top is 2400 - 40 - 2300 = 60, as the rectangle is measured from the bottom
  // left.
  Insets notch = manager->GetPrimaryDisplayInsets();
  EXPECT_EQ(notch.Left, 10);
  EXPECT_EQ(notch.Right, 20);
  EXPECT_EQ(notch.Bottom, 40);
  EXPECT_EQ(notch.Top, 60);
}

TEST_F(DisplayManagerTest, MissingCamerasAreReportedAndNothingIsEverAnnounced) {
  engine::LogCapture capture;
  Start(false);
  // Gives the manager a real change to notice, so the empty update list below is due to the
  // missing cameras.
  engine::Display::SetConnected({External(1920, 1080)});
  Frames(20);
  EXPECT_TRUE(capture.Contains("Can't find cameras. Make sure to load it in PlatformComponents before the DisplayManager."));
  EXPECT_FALSE(manager->GetDisplayConfig());
  EXPECT_TRUE(updates.empty());
}

TEST_F(DisplayManagerTest, CamerasLostWhileSettlingEndTheSettleWithoutACrash) {
  Start();
  Frames(9);
  engine::Display::SetConnected({External(1920, 1080)});
  Frames(1);  // polled: settling
  // Destroyed at once, between the poll and the frame that would apply the change. The manager
  // must look at the camera again at that point and give up without announcing.
  engine::Object::DestroyImmediate(MainCamera()->gameObject());
  Frames(20);
  EXPECT_TRUE(updates.empty());
}

TEST_F(DisplayManagerTest, PollingResumesWhenTheManagerIsReenabledMidSettle) {
  Start();
  Frames(9);
  engine::Display::SetConnected({External(1920, 1080)});
  Frames(1);
  // Switching off and on interrupts the settle. A manager that still believed itself settling
  // would not poll again, and the list would stay empty; exactly one update shows the change was
  // neither lost nor doubled.
  manager->SetEnabled(false);
  manager->SetEnabled(true);
  Frames(20);
  EXPECT_EQ(updates.size(), 1u);
}

TEST_F(DisplayManagerTest, DeviceTests) {
  Start();
  // 2400 / 1080 is about 2.22, longer than 16:9 at 1.78, which makes the screen compact.
  engine::Screen::SetSize(1080, 2400, 400);
  EXPECT_EQ(manager->GetDisplayProperties(0)->DisplayType, DisplayType::Compact);
  engine::Screen::SetSize(1080, 1920, 400);
  EXPECT_EQ(manager->GetDisplayProperties(0)->DisplayType, DisplayType::Standard);  // exactly 16:9
  // The diagonal of 1080 by 1920 is about 2203 pixels, and 2203 / 400 is 5.5.
  EXPECT_FALSE(manager->IsPrimaryDisplayOnTablet());                               // 5.5 inches
  engine::Screen::SetSize(1080, 1920, 0);
  EXPECT_TRUE(manager->IsPrimaryDisplayOnTablet());  // no density: infinite diagonal
  // The density is still zero from the step above, so the model name alone turns the tablet answer
  // around.
  engine::SystemInfo::Set("K73-A", 4096, 8, 2000, "Android OS 12");
  EXPECT_EQ(manager->GetDisplayProperties(0)->DisplayType, DisplayType::K73);
  EXPECT_FALSE(manager->IsPrimaryDisplayOnTablet());
  engine::SystemInfo::Set("k73", 4096, 8, 2000, "Android OS 12");
  EXPECT_NE(manager->GetDisplayProperties(0)->DisplayType, DisplayType::K73);  // case-sensitive
}

TEST_F(DisplayManagerTest, RenderingScaleAnnouncesOnlyAChange) {
  Start();
  int raised = 0;
  auto t = DisplayManager::OnRenderingScaleChanged().Add([&] { ++raised; });
  // The scale is 1 already, so this call raises nothing and only the next one counts.
  manager->SetRenderingScale(1.0f);
  manager->SetRenderingScale(0.5f);
  DisplayManager::OnRenderingScaleChanged().Remove(t);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(MainCamera()->allowDynamicResolution);
  EXPECT_EQ(engine::Display::dynamicWidthScale(), 0.5f);
}

// The launch monitor's screen alone at its HD size turns its mip bias on in the shaders; an
// external display turns it off, and it comes back with the screen alone again.
TEST_F(DisplayManagerTest, TheK73HdSizeSwitchesTheMipBiasGlobal) {
  // The global is static, so it is switched off here to make the first check depend on the
  // manager, and again at the end for later tests.
  ShaderGlobalsUtil::SetK73MipBiasEnabled(false);
  engine::SystemInfo::Set("K73-A", 4096, 8, 2000, "Android OS 12");
  Start(true, true);
  Frames(20);
  // Reads the value in both places, because it is written to the store first and reaches the
  // shaders with a frame.
  auto bias = [] {
    return std::pair{ShaderGlobalsStore::Instance().GetFloat(ShaderGlobalsUtil::K73MipBias),
                     engine::Shader::GetGlobalFloat("K73MipBiasActive")};
  };
  EXPECT_EQ(engine::Display::Get(0)->renderingWidth, 1920);
  EXPECT_EQ(bias(), (std::pair{1.0f, 1.0f})) << "in the store and, after a frame, in the shaders";
  engine::Display::SetConnected({External(2560, 1440)});
  Frames(20);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(bias(), (std::pair{0.0f, 0.0f}));
  engine::Display::SetConnected({});
  Frames(20);
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_EQ(bias(), (std::pair{1.0f, 1.0f}));
  ShaderGlobalsUtil::SetK73MipBiasEnabled(false);
}

}  // namespace
}  // namespace Talvik::Shared
