#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "src/shared/ui/UIAnimatedPanelBehavior.h"
#include "src/shared/ui/UIColorModeResponder.h"

namespace Talvik::GameModes {

// The row of buttons over the 3D hole while a range practice plays: menu, the camera button
// (3D view or map), last-shot options, a putting toggle and a move-in-tee-box toggle. It only
// reports presses and shows the state it is told; the game modes own the reactions. Its
// animated panel (the one set in the scene, else the one on its own object) slides it in and out.
class HoleOptionsBar : public Shared::UIAnimatedPanelBehavior {
  TALVIK_TYPE("Talvik.GameModes.HoleOptionsBar")
 public:
  using Responder = engine::Ref<Shared::ImageUIColorModeResponder>;

  // Scene data.
  engine::Ref<engine::GameObject> _menuButton;
  engine::Ref<engine::GameObject> _cameraButton;
  engine::Ref<engine::GameObject> _golferIcon;  // on the camera button while it is selected
  Responder _cameraButtonColorModeResponder;
  Responder _cameraButtonIconColorModeResponder;  // of its normal icon
  engine::Ref<engine::GameObject> _lastHitOptionsButtonMainCanvas;
  engine::Ref<engine::GameObject> _toggleIsPuttingButton;
  engine::Ref<engine::GameObject> _chipIcon;  // on the putting toggle while putting
  Responder _toggleIsPuttingButtonColorModeResponder;
  Responder _toggleIsPuttingButtonIconColorModeResponder;
  engine::Ref<engine::GameObject> _toggleMoveTeePositionButton;
  engine::Ref<engine::GameObject> _confirmIcon;  // on the move toggle while the player is moved
  Responder _toggleMoveTeePositionColorModeResponder;
  Responder _toggleMoveTeePositionIconColorModeResponder;
  engine::Ref<engine::RectTransform> _lowerButtonContainer;  // holds the camera (map) button
  engine::Ref<engine::RectTransform> _upperButtonContainer;
  engine::Ref<engine::RectTransform> _buttonGroup;
  engine::Ref<engine::Button> _mapButton;
  engine::Ref<engine::CanvasGroup> _lowerCanvas;
  bool _isDistanceOrTargetRange = false;  // hides the menu button
  bool _isK73DualDisplay = false;         // hides the menu button
  bool _showCameraButton = true;

  engine::Event<> OnMenuButtonPressed;
  engine::Event<> OnCameraButtonSelectionToggled;
  engine::Event<> OnLastHitOptionsButtonPressed;
  engine::Event<> OnToggleIsPuttingButtonPressed;
  engine::Event<> OnMovePlayerInTeeboxPressed;

  bool CameraButtonSelected() const { return _cameraButtonSelected; }

  // Bound to the buttons. The camera button only asks: the mode answers with SetCameraButtonSelected.
  void OnMenuButtonClicked();
  void OnCameraButtonClicked();
  void OnLastHitOptionsButtonClicked();
  void OnToggleIsPuttingButtonClicked();
  void OnMovePlayerInTeeboxClicked();

  void SetCameraButtonSelected(bool enabled);
  void SetTogglePuttingButton(bool nowPutting);
  // True: the normal state; false: the player is being moved (lower buttons and menu hidden).
  void SetAdjustPlayerInTeeboxIcon(bool enabled);
  void ShowLastShotOptionsButton(bool show);
  void ShowToggleIsPuttingButton(bool show);
  void ShowToggleMoveTeePositionButton(bool show);
  // Shows or hides the bar's animated panel at once.
  void SetCameraButtonActive(bool value);
  // Moves the lower container right by `padding` world units from where it is (calls add up),
  // with world z 0; nothing while the bar's panel is hidden.
  void SetMapButtonLeftPadding(int padding);
  // Drops the subscribers of the menu and camera events; the other three keep theirs.
  void ClearActions();

  bool ShouldShowMenuButton() const { return !_isK73DualDisplay && !_isDistanceOrTargetRange; }
  bool ShouldShowLowerButtonContainer() const;
  bool ShouldShowUpperButtonContainer() const { return false; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken _displayToken;
  bool _cameraButtonSelected = false;
};

}  // namespace Talvik::GameModes
