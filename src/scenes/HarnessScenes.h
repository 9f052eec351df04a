#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

namespace Talvik::Features::Ball {
class GolfBallManager;
}
namespace Talvik::Features::Cameras::Test {
class CameraTestController;
}

namespace Talvik::Scenes {

inline constexpr const char* CameraTestSceneName = "CameraTestScene";
inline constexpr const char* GestureTestSceneName = "GestureTestScene";
inline constexpr const char* SceneContentTestSceneName = "SceneContentTestScene";

// Reads out the camera test scene for a script, as the editor's scene view would show it:
// "Report" logs where the free camera, the dogleg camera, the ground ray's target and the
// movement probe's result stand, the hazard-drop outcome and the live camera; "Move NAME X,Y,Z"
// moves a scene object (the editor's move tool); "Watch NAME" makes that virtual camera live.
// It puts the ball on the stand-in hole's tee when the scene starts.
class CameraHarnessDriver final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Scenes.CameraHarnessDriver")
 public:
  // The first tee of the stand-in archive, where the ball rests.
  static constexpr engine::Vector3 TeePosition{0, 5.6f, 0};

  // Scene data.
  engine::Ref<Features::Ball::GolfBallManager> balls;
  engine::Ref<Features::Cameras::Test::CameraTestController> controller;

  void Report();
  void Move(const std::string& argument);
  void Watch(const std::string& name);

  const engine::MessageTable* Messages() const override;

 protected:
  void Start() override;
};

// "Report" logs the gesture read-out's text, one line per line of the display.
class GestureHarnessDriver final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Scenes.GestureHarnessDriver")
 public:
  // Scene data.
  engine::Ref<engine::Text> _display;

  void Report();
  const engine::MessageTable* Messages() const override;
};

// Registers the test harness scenes: "CameraTestScene" (a developer hole with the free camera,
// the ground ray, the hazard-drop and player-movement probes and the dogleg camera),
// "GestureTestScene" (the gesture read-out) and "SceneContentTestScene" (the scene listing,
// the shot-line cache self-test and the inert editor start components).
void RegisterHarnessScenes();

}  // namespace Talvik::Scenes
