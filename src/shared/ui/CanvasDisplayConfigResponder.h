#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Canvas.h"
#include "src/shared/display/DisplayConfig.h"
#include "src/shared/ui/AnimatedPanel.h"

namespace Talvik::Shared {

// Moves a canvas to the second display, or hides it, by whether a second display is in use.
class CanvasDisplayConfigResponder : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.CanvasDisplayConfigResponder")
 public:
  enum class DisplayShowOption { ShowOnSecondDisplay = 0, HideForSingleDisplay = 1, HideForDualDisplay = 2 };
  static constexpr int DisplayOne = 0;
  static constexpr int DisplayTwo = 1;

  // Scene data.
  DisplayShowOption _displayShowOption = DisplayShowOption::ShowOnSecondDisplay;
  engine::Ref<AnimatedPanel> _animatedPanel;

  DisplayShowOption DisplayOption() const { return _displayShowOption; }
  void UpdateForDisplayConfig(const DisplayConfig& displayConfig);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetShown(bool shown);

  engine::Ref<engine::Canvas> _canvas;
  engine::EventToken _token;
};

}  // namespace Talvik::Shared
