#pragma once

#include <string>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/host/HostMessages.h"
#include "engine/input/InputSystem.h"
#include "src/scenes/Scenes.h"

namespace Talvik::Test {

// The whole component started as the host starts it, frames on a fixed 1/60 s clock.
class ClubTrackTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    Scenes::RegisterAll();
    // Input reaches the frame as the host's does: applied at the start of each frame.
    inputHook = engine::Runtime::AddPhaseHook(engine::Runtime::Phase::HostMessages, [] { engine::InputSystem::BeginFrame(); });
    ASSERT_TRUE(engine::Runtime::Start(Scenes::FirstSceneName));
    Frames(2);
  }
  void TearDown() override {
    engine::Runtime::RemovePhaseHook(inputHook);
    engine::InputSystem::Clear();
    ComponentTest::TearDown();
  }
  static void Send(const std::string& method, const std::string& arg = "") {
    engine::HostMessages::Enqueue("ClubTrack", method, arg);
  }
  // Starts the club-track scene and runs until the host has been told it loaded.
  void OpenClubTrack() {
    Send("StartClubTrack");
    for (int i = 0; i < 10 && !Posted("ClubTrackSceneDidLoad"); ++i) Frames(1);
    ASSERT_TRUE(Posted("ClubTrackSceneDidLoad"));
  }
  bool Posted(const std::string& name) const {
    for (const auto& n : host.Notifications())
      if (n == name) return true;
    return false;
  }
  int inputHook = 0;
  template <class T>
  static T* Find() {
    return engine::FindObjectOfType<T>();
  }
};

}  // namespace Talvik::Test
