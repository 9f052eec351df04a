#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "src/shared/display/DisplayConfig.h"
#include "src/shared/ui/UIAnimatedPanelBehavior.h"
#include "src/shared/util/Singleton.h"

namespace Talvik::Features::UI {

// Covers the view while a hole loads; may be routed to the external display.
class SplashScreen : public Shared::UIAnimatedPanelBehavior {
  TALVIK_TYPE("Talvik.Features.UI.SplashScreen")
 public:
  // Scene data.
  float _showTransitionDuration = 1.5f;
  float _hideTransitionDuration = 0.5f;
  engine::Ref<engine::GameObject> _imagesParent;
  engine::Ref<engine::Image> _backgroundImage;
  bool _externalDisplay = false;

  float ShowTransitionDuration() const { return _showTransitionDuration; }
  // onEnd is used only when showing.
  void SetVisible(bool visible, bool fade, Callback onEnd = {});

 protected:
  // Its animator comes from scene data: none of the base's look-ups.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RouteToDisplay(const Shared::DisplayConfig& config);
  engine::EventToken _displayToken;
};

// The scene's one owner of the splash screens, with an opening-hole splash shown only for
// the first hole since the app started.
class SplashScreenManager : public Shared::Singleton<SplashScreenManager> {
  TALVIK_TYPE("Talvik.Features.UI.SplashScreenManager")
 public:
  std::vector<engine::Ref<SplashScreen>> _splashScreens;
  engine::Ref<SplashScreen> _openingHoleSplashScreen;

  static bool FirstHole() { return _firstHole; }
  // A new process run (tests).
  static void ResetFirstHole() { _firstHole = true; }

  float ShowTransitionDuration() const;
  void ShowSplashScreen(bool fade, SplashScreen::Callback onEnd = {});
  void HideSplashScreen(bool fade);

 private:
  static inline bool _firstHole = true;
};

// Tells a short click from a long press on its UI element.
class ButtonClickRecognizer : public engine::Behaviour,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler,
                              public engine::IPointerExitHandler {
  TALVIK_TYPE("Talvik.Features.UI.ButtonClickRecognizer")
 public:
  static constexpr float LongClickThreshold = 1.0f;
  static constexpr float MoveThreshold = 10.0f;

  engine::Event<> OnShortClick;
  engine::Event<> OnLongClick;

  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  void OnPointerExit(const engine::PointerEventData& e) override;

 protected:
  void Update() override;

 private:
  float _pointerDownTime = 0;
  bool _isPointerDown = false;
  bool _longClickTriggered = false;
  engine::Vector2 _pointerDownPosition;
  bool _movedTooFar = false;
};

}  // namespace Talvik::Features::UI
