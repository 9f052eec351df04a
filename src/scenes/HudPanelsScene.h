#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MessageTable.h"
#include "engine/camrig/VirtualCamera.h"
#include "src/environment/holemap/HoleMap.h"
#include "src/modes/hud/IntroPanels.h"
#include "src/modes/hud/PostHitOptionsScreenGroup.h"
#include "src/modes/hud/PowerWindVideoPanels.h"
#include "src/modes/training/PostShotDistancesPanel.h"
#include "src/modes/training/PostShotMultiplayerPinPanels.h"
#include "src/modes/training/ShotModeText.h"

namespace Talvik::Scenes {

inline constexpr const char* HudPanelsSceneName = "HudPanelsScene";

// A test harness, not a mode of the product: the sample distance range with every in-hole and
// post-shot panel laid out on its canvases, all hidden until a host message asks for one in a
// fixed state (nothing in the range modes shows these panels). The harness object "HudPanels"
// takes "Show" with one of the state names below; each state hides the others first and logs
// "HUD harness: showing NAME".
class HudPanelsHarness final : public engine::Behaviour, public GameModes::Hud::IPostHitOptionsDelegate {
  TALVIK_TYPE("Talvik.Scenes.HudPanelsHarness")
 public:
  // "Distances": the ball's distance and the flag's at the screen corner, flag in view, with the
  // chip banner. "DistancesOffScreen": the camera turned left, the flag label stacked on the
  // ball's with its arrow. "PostHitOptions": the options with a 6 s auto-continue ring.
  // "Intro": course and hole introductions and the skip button. "Power": the rough's penalty.
  // "Wind": a (3, 0, 4) m/s wind. "VideoReplay": the replay buttons on every display.
  // "MapEllipses": the map picture. "None": nothing.
  static constexpr const char* StateNames[] = {"Distances", "DistancesOffScreen", "PostHitOptions", "Intro", "Power",
                                               "Wind", "VideoReplay", "MapEllipses", "None"};

  // Scene data.
  Features::HoleMap::HoleMap* holeMap = nullptr;
  std::shared_ptr<Features::HoleMap::HoleMapChannelSO> holeMapChannel;
  std::string holeUrl = "assets://DistanceRange/Sample/Hole01.zip";
  engine::Ref<engine::VirtualCamera> camera;
  engine::Ref<engine::Transform> ball;
  engine::Ref<GameModes::PostShotDistancesPanel> distances;
  engine::Ref<GameModes::GolfSim::ShotModeText> shotModeText;
  engine::Ref<GameModes::Hud::PostHitOptionsScreenGroup> postHitOptions;
  engine::Ref<GameModes::Hud::CourseIntroPanelGroup> courseIntro;
  engine::Ref<GameModes::Hud::HoleIntroPanelGroup> holeIntro;
  engine::Ref<GameModes::Hud::SkipButtonGroup> skipButton;
  engine::Ref<GameModes::Hud::PowerPanel> power;
  engine::Ref<GameModes::Hud::WindPanel> wind;
  engine::Ref<GameModes::Hud::VideoReplayPanelGroup> videoReplay;
  // Shows the map picture; none until the map overlays' part fills it in.
  std::function<void()> showMapPicture;

  void Show(const std::string& state);
  const engine::MessageTable* Messages() const override;

  // Where the harness puts the ball and the flag once the hole has loaded.
  engine::Vector3 BallPosition() const { return _ballPosition; }
  engine::Vector3 FlagPosition() const { return _flagPosition; }
  engine::Vector3 TeePosition() const { return _teePosition; }

  // The responder of the post-hit options: logs each answer.
  void OnMetricsSelected() override;
  void OnReplaySelected() override;
  void OnContinueSelected(GameModes::Hud::OnPostHitOptionsDismissed onDismissed) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnHoleLoaded();
  void HideAll();
  void LookFromBehindBall(float turnDegrees);

  engine::Vector3 _teePosition, _ballPosition, _flagPosition;
  bool _loaded = false;
  engine::EventToken _loadToken;
};

// The map picture's share of the harness: builds what the "MapEllipses" state needs into the
// scene being built and returns the function that shows it (empty: the scene has no map picture
// and the state logs so).
std::function<void()> BuildHudPanelsMapPicture(HudPanelsHarness& harness,
                                               const std::shared_ptr<Features::HoleMap::HoleMapChannelSO>& holeChannel);

// Registers the "HudPanelsScene" harness.
void RegisterHudPanelsScene();

}  // namespace Talvik::Scenes
