#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "src/clubtrack/ClubTrackChart.h"

namespace engine {
class CameraBrain;
class GameObject;
}  // namespace engine

namespace Talvik::GameModes::ClubTrack {

class CameraControls;
class ITalvik3DChart;

// The chart switcher on the club-track scene's main camera: tells the host fragment the view
// is ready, shows one chart at a time with a camera blend and focuses it when the blend ends,
// and applies the top-down and zoom changes of the camera input.
class CameraSceneControl : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.ClubTrack.CameraSceneControl")
 public:
  enum class SceneName { DRIVE = 0, APPROACH = 1, CHIPPING = 2, PUTTING = 3 };
  TALVIK_NESTED_ENUM_NAMES(SceneName, DRIVE, APPROACH, CHIPPING, PUTTING)
  enum class KeysForTranslations { SHORT = 0, MEDIUM = 1, LONG = 2, PUTT = 3, PUTTS = 4 };
  static constexpr const char* FragmentClass = "com.talvik.unity.apps.golf.ClubTrackFragment";

  ClubTrackChart* DefaultScene() const { return _defaultScene.get(); }
  void SetDefaultScene(ClubTrackChart* chart) { _defaultScene = chart; }
  ClubTrackChart* DriveScene() const { return _driveScene.get(); }
  ClubTrackChart* ApproachScene() const { return _approachScene.get(); }
  ClubTrackChart* ChippingScene() const { return _chippingScene.get(); }
  ClubTrackChart* PuttingScene() const { return _puttingScene.get(); }
  SceneName sceneName() const { return _sceneNameEnum; }
  bool viewingTopdown() const { return _viewingTopdown; }

  void ChangeScene(const std::string& sceneName);
  void ToggleTopdown(bool value);
  void FieldOfViewChanged(float fieldOfView);
  bool CanZoom() const;

  // Scene data.
  engine::Ref<ClubTrackChart> _defaultScene;
  engine::Ref<ClubTrackChart> _driveScene, _approachScene, _chippingScene, _puttingScene;
  float _cameraTransitionSpeed = 0.7f;
  engine::Ref<engine::CameraBrain> _cameraBrain;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine DelayFocus(engine::Ref<engine::Behaviour> chart, engine::Ref<engine::GameObject> last);
  static void ShowView(ClubTrackChart& chart, bool topDown);

  SceneName _sceneNameEnum = SceneName::DRIVE;
  engine::Ref<CameraControls> _cameraControls;
  bool _viewingTopdown = false;
  float _previousBlendTime = -1;  // the rig outlives the scene: its blend is handed back
  engine::EventToken _topdownToken, _fovToken;
};

}  // namespace Talvik::GameModes::ClubTrack
